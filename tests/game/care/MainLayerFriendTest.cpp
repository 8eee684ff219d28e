#include "game/care/MainLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/care/Fairies.h"
#include "game/care/FairyRules.h"
#include "game/care/FriendRules.h"
#include "game/care/GrumboMath.h"
#include "game/store/LevelModel.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/util/MenuItemImageEX.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The friend in the room: moving in, its button, walking, depth, touches and temper.
class MainLayerFriendTest : public pk::test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
    }
    void TearDown() override {
        pk::Random::reset();
        ScreenHarness::TearDown();
    }
    // A player past every tutorial at `level` with `forms` friend forms; the room is shown.
    void enterRoom(int level, int forms, int entry = MainLayer::kEntryNormal) {
        reachFriendForms(forms);
        std::unique_ptr<UserModel> user = loadUser();
        user->setExp(level > 1 ? LevelModel::findFirstByID(level - 1)->getMaxExp() + 1 : 0);
        user->setTutorial(1000);
        user->setStomach(80);
        user->setEatTime(static_cast<std::int64_t>(pk::Clock::now()));
        saveUser(*user);
        show(MainLayer::scene(entry));
        ASSERT_NE(room(), nullptr);
    }
    static MainLayer* room() { return screenLayer<MainLayer>(); }
    static pk::Sprite* friendSprite() { return room()->getFriendSprite(); }
    void pokeFriend() {
        runner().tap(friendSprite()->getPosition());
        step();
    }
    static const std::string kFriendButton;
};

const std::string MainLayerFriendTest::kFriendButton = "62/62";

TEST_F(MainLayerFriendTest, TheFirstFriendMovesInAtLevelEight) {
    enterRoom(7, 0);
    EXPECT_EQ(friendSprite(), nullptr);
    EXPECT_EQ(find(kFriendButton), nullptr);
    EXPECT_TRUE(UserFriendModel::findAll().empty());

    enterRoom(8, 0);
    ASSERT_NE(friendSprite(), nullptr);
    EXPECT_EQ(UserFriendModel::findAll().size(), 1u);
    EXPECT_EQ(room()->getFriendLevel(), 1);
    pk::Node* button = find(kFriendButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(find<MenuItemImageEX>(kFriendButton)->hasLongPress());
    EXPECT_EQ(button->getParent()->getPosition(),
              (pk::Point{640 - MainLayer::kFriendButtonInset, MainLayer::kFriendButtonY}));
    // The friend stands where Grumbo starts, with its size from the first picture.
    EXPECT_EQ(friendSprite()->getPosition(), room()->getGrumboSprite()->getPosition());
    EXPECT_GT(friendSprite()->getContentSize().width, 0);
}

TEST_F(MainLayerFriendTest, OneFormMovesInPerVisitWhenTheLevelIsAhead) {
    enterRoom(22, 1);
    EXPECT_EQ(UserFriendModel::findAll().size(), 2u);
    enterRoom(22, 0);
    EXPECT_EQ(UserFriendModel::findAll().size(), 3u);
    enterRoom(22, 0);
    EXPECT_EQ(UserFriendModel::findAll().size(), 3u);
    // The pictures follow the level: the third form.
    EXPECT_EQ(room()->getFriendAnimationIndex(), 3);
}

TEST_F(MainLayerFriendTest, TheFriendStartsWalkingAfterFourSeconds) {
    enterRoom(9, 1);
    const pk::Point start = friendSprite()->getPosition();
    runFor(FriendRules::kFirstWalkSeconds - 0.1);
    EXPECT_EQ(friendSprite()->getPosition(), start);
    // A walk up and to the right, lasting a second.
    pk::Random::scriptFractions({0.9f, 0.9f, 0.4f});
    runFor(0.7);
    const pk::Point walked = friendSprite()->getPosition();
    EXPECT_GT(walked.x, start.x);
    EXPECT_GT(walked.y, start.y);
}

TEST_F(MainLayerFriendTest, TheFriendIsDrawnInFrontWhenItsFeetAreLower) {
    enterRoom(9, 1);
    pk::Sprite* grumbo = room()->getGrumboSprite();
    friendSprite()->stopAllActions();
    friendSprite()->setPosition(300, 300);
    grumbo->setPosition(300, 500);
    room()->friendZorderSchedule();
    EXPECT_EQ(friendSprite()->getZOrder(), asInt(RoomZ::FriendInFront));
    EXPECT_EQ(grumbo->getZOrder(), asInt(RoomZ::FriendBehind));
    grumbo->setPosition(300, 200);
    room()->friendZorderSchedule();
    EXPECT_EQ(friendSprite()->getZOrder(), asInt(RoomZ::FriendBehind));
    EXPECT_EQ(grumbo->getZOrder(), asInt(RoomZ::FriendInFront));
    // During a meal Grumbo stays in front wherever he is.
    grumbo->setPosition(300, 500);
    room()->setEating(true);
    room()->friendZorderSchedule();
    EXPECT_EQ(friendSprite()->getZOrder(), asInt(RoomZ::FriendBehind));
    room()->setEating(false);
}

TEST_F(MainLayerFriendTest, TwentyTouchesInTenSecondsBringFairyFourThoughTheFriendGetsCross) {
    enterRoom(9, 1);
    for (int i = 0; i < 19; ++i) {
        friendSprite()->stopAllActions();
        pokeFriend();
    }
    EXPECT_EQ(room()->getFriendTouchCount(), 19);
    EXPECT_EQ(find(std::to_string(FairyRules::kTagOffset + 4)), nullptr);
    friendSprite()->stopAllActions();
    // A sulk from an earlier touch may be about to end; this one starts afresh.
    room()->deleteAngerAction();
    // This one also makes it cross. The friend stands where Grumbo does, so the touch pokes him
    // too: whatever draws first gets the same fraction.
    pk::Random::scriptFractions(std::vector<float>(10, 0.3f));
    pokeFriend();
    EXPECT_NE(room()->getChildByTag(FairyRules::kTagOffset + Fairies::kFriendPokes), nullptr);
    EXPECT_NE(UserFairyModel::findByFairyID(Fairies::kFriendPokes), nullptr);
    EXPECT_EQ(room()->getFriendTouchCount(), 0);
    ASSERT_NE(friendSprite()->getChildByTag(asInt(FriendTag::Anger)), nullptr);
}

TEST_F(MainLayerFriendTest, NineteenTouchesAPauseAndOneMoreDoNot) {
    enterRoom(9, 1);
    for (int i = 0; i < 19; ++i) {
        friendSprite()->stopAllActions();
        pokeFriend();
    }
    runFor(GrumboMath::kPokeResetSeconds + 0.1);
    friendSprite()->stopAllActions();
    pokeFriend();
    EXPECT_EQ(room()->getFriendTouchCount(), 1);
    EXPECT_EQ(UserFairyModel::findByFairyID(Fairies::kFriendPokes), nullptr);
}

TEST_F(MainLayerFriendTest, TheFriendIsCrossOnceAtATimeAndGetsOverIt) {
    enterRoom(9, 1);
    room()->frindAngerAction();
    room()->frindAngerAction();
    int marks = 0;
    for (pk::Node* child : friendSprite()->getChildren()) {
        marks += child->getTag() == asInt(FriendTag::Anger) ? 1 : 0;
    }
    EXPECT_EQ(marks, 1);
    runFor(FriendRules::kAngerFrames * FriendRules::kAngerFrameSeconds + 0.1);
    EXPECT_EQ(friendSprite()->getChildByTag(asInt(FriendTag::Anger)), nullptr);
}

TEST_F(MainLayerFriendTest, TheFriendButtonOpensTheFriendBookUnlessBusyOrBathing) {
    enterRoom(9, 1);
    room()->setBathing(true);
    ASSERT_TRUE(press(kFriendButton));
    EXPECT_EQ(screenName(), "MainLayer");
    EXPECT_FALSE(find<pk::MenuItem>("65/64")->isEnabled());
    room()->setBathing(false);
    ASSERT_TRUE(press(kFriendButton));
    step();
    EXPECT_EQ(screenName(), "FriendCompLayer");
}

TEST_F(MainLayerFriendTest, HoldingTheFriendButtonBringsFairy33WithElevenForms) {
    enterRoom(74, 11);
    ASSERT_TRUE(hold(kFriendButton, MenuItemImageEX::kLongPressSeconds));
    EXPECT_EQ(screenName(), "MainLayer");
    EXPECT_NE(room()->getChildByTag(FairyRules::kTagOffset + 33), nullptr);
    // With a friend in the room fairies fly between the friend's and Grumbo's depths.
    EXPECT_EQ(room()->getChildByTag(FairyRules::kTagOffset + 33)->getZOrder(), asInt(RoomZ::FairyWithFriend));
}

TEST_F(MainLayerFriendTest, AnEvolvingFriendShowsItsOldFormBesideGrumbo) {
    enterRoom(14, 1, MainLayer::kEntryEvolution);
    ASSERT_NE(friendSprite(), nullptr);
    EXPECT_EQ(friendSprite()->getPosition(), (pk::Point{320 + MainLayer::kEvolutionFriendFromCentre, 480}));
    EXPECT_EQ(room()->getFriendAnimationIndex(), 1);
    // No form moves in at setup: the show itself brings it.
    EXPECT_LE(UserFriendModel::findAll().size(), 2u);
    // Touches are ignored while it evolves.
    pokeFriend();
    EXPECT_EQ(room()->getFriendTouchCount(), 0);
}

} // namespace

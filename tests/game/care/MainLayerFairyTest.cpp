#include "game/care/MainLayer.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "game/care/Fairies.h"
#include "game/care/FairyRules.h"
#include "game/care/ShowFairyAlert.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/util/MenuItemImageEX.h"
#include "support/FailingDisk.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fairies of the room: long presses, shares, the fade and the fairies earned elsewhere.
class MainLayerFairyTest : public pk::test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
    }
    // A player past every tutorial with `forms` friend forms; the room is shown.
    void enterRoom(int forms) {
        reachFriendForms(forms);
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(1000);
        user->setStomach(80);
        user->setEatTime(static_cast<std::int64_t>(pk::Clock::now()));
        saveUser(*user);
        show(MainLayer::scene(MainLayer::kEntryNormal));
    }
    static MainLayer* room() { return screenLayer<MainLayer>(); }
    static pk::Node* fairy(int id) { return room()->getChildByTag(FairyRules::kTagOffset + id); }
    static bool met(int id) { return UserFairyModel::findByFairyID(id) != nullptr; }
    static int alertsShown() {
        int alerts = 0;
        for (pk::Node* child : room()->getChildren()) {
            alerts += dynamic_cast<ShowFairyAlert*>(child) ? 1 : 0;
        }
        return alerts;
    }
};

TEST_F(MainLayerFairyTest, TheFoodButtonHeldTwoSecondsBringsItsFairyAndNotBefore) {
    enterRoom(3);
    ASSERT_TRUE(hold("63/50", 1.9));
    EXPECT_EQ(fairy(16), nullptr);
    EXPECT_FALSE(met(16));
    room()->closeFoodMenu();

    ASSERT_TRUE(hold("63/50", 2.0));
    ASSERT_NE(fairy(16), nullptr);
    EXPECT_EQ(fairy(16)->getZOrder(), asInt(RoomZ::Grumbo) + 1);
    EXPECT_TRUE(met(16));
    EXPECT_FALSE(UserFairyModel::findByFairyID(16)->getAchieve());
    EXPECT_EQ(textOf(std::to_string(asInt(FairyAlertTag::Balloon)) + "/" +
                     std::to_string(asInt(FairyAlertTag::Text))),
              ShowFairyAlert::kText);
    // No menu opened: the long press used up the press.
    EXPECT_EQ(room()->getFoodMenuModalLayer(), nullptr);

    // Held again while it is still there: still the one fairy.
    ASSERT_TRUE(hold("63/50", 2.0));
    EXPECT_EQ(room()->fairiesOnScreen().size(), 1u);
    EXPECT_EQ(UserFairyModel::findAll().size(), 1u);
}

TEST_F(MainLayerFairyTest, AFairyAskingForMoreFormsDoesNotCome) {
    enterRoom(2);
    ASSERT_TRUE(hold("63/50", 2.0));
    EXPECT_EQ(fairy(16), nullptr);
    EXPECT_FALSE(met(16));
    EXPECT_EQ(alertsShown(), 0);
}

TEST_F(MainLayerFairyTest, EveryRoomButtonCallsItsFairy) {
    enterRoom(8);
    const struct {
        const char* path;
        int fairy;
    } cases[] = {{"63/52", 17}, {"63/53", 21}, {"63/54", 22}, {"56/55", 23}, {"58/57", 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(hold(c.path, MenuItemImageEX::kLongPressSeconds));
        EXPECT_NE(fairy(c.fairy), nullptr);
        EXPECT_TRUE(met(c.fairy));
    }
    // Inside the food menu the eat button calls fairy 26; the clean menu's bath button asks for
    // twelve forms, more than eight.
    ASSERT_TRUE(press("63/50"));
    ASSERT_TRUE(hold("2000/51", MenuItemImageEX::kLongPressSeconds));
    EXPECT_NE(fairy(26), nullptr);
    ASSERT_TRUE(press("63/52"));
    ASSERT_TRUE(hold("2000/59", MenuItemImageEX::kLongPressSeconds));
    EXPECT_EQ(fairy(36), nullptr);
    EXPECT_FALSE(met(36));
    // The corner menus themselves have no fairy.
    const std::size_t before = UserFairyModel::findAll().size();
    for (int tag : {asInt(RoomTag::ShareMenu), asInt(RoomTag::WallMenu)}) {
        room()->menuLongPressAction(room()->getChildByTag(tag));
    }
    EXPECT_EQ(UserFairyModel::findAll().size(), before);
}

TEST_F(MainLayerFairyTest, AFairyFadesSevenSecondsAfterTheLastOneCame) {
    enterRoom(3);
    room()->showFairy(16, false);
    runFor(5);
    room()->showFairy(17, false);
    EXPECT_EQ(alertsShown(), 0);
    // The second fairy gave both their full seven seconds again.
    runFor(FairyRules::kFadeDelaySeconds - 0.1);
    EXPECT_EQ(fairy(16)->getOpacity(), 255);
    runFor(0.2);
    EXPECT_LT(fairy(16)->getOpacity(), 255);
    EXPECT_EQ(fairy(16)->getOpacity(), fairy(17)->getOpacity());
    runFor(51 * FairyRules::kFadeSeconds + 0.2);
    EXPECT_EQ(fairy(16), nullptr);
    EXPECT_EQ(fairy(17), nullptr);
    EXPECT_TRUE(room()->fairiesOnScreen().empty());
    // Gone from the room, still in the book.
    EXPECT_TRUE(met(16));
    EXPECT_TRUE(met(17));
}

TEST_F(MainLayerFairyTest, FairiesEarnedElsewhereComeAtTheNextSetupWithOneAlert) {
    enterRoom(1);
    // Earned away from the room, as the jump game or the login bonus do.
    ASSERT_TRUE(ShowFairyAlert::addFairy(7, true));
    ASSERT_TRUE(ShowFairyAlert::addFairy(8, true));
    // Refused: it asks for more forms; it is not stored.
    EXPECT_FALSE(ShowFairyAlert::addFairy(6, true));
    show(pk::Scene::create());
    show(MainLayer::scene(MainLayer::kEntryNormal));
    EXPECT_NE(fairy(7), nullptr);
    EXPECT_NE(fairy(8), nullptr);
    EXPECT_EQ(fairy(6), nullptr);
    EXPECT_EQ(alertsShown(), 1);
    EXPECT_TRUE(UserFairyModel::findAchieved().empty());
    // Shown once: the next visit finds nothing new.
    show(MainLayer::scene(MainLayer::kEntryNormal));
    EXPECT_EQ(fairy(7), nullptr);
}

// A fairy the disk refuses is not met: it neither shows nor alerts, and it comes once the disk
// works. One earned elsewhere waits in the store for a setup that can clear it.
TEST_F(MainLayerFairyTest, AFairyTheDiskRefusesDoesNotCome) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    enterRoom(8);
    const struct {
        const char* button;
        int fairy;
    } cases[] = {{"63/50", 16}, {"63/52", 17}, {"63/53", 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        disk.fill();
        ASSERT_TRUE(hold(c.button, MenuItemImageEX::kLongPressSeconds));
        EXPECT_EQ(fairy(c.fairy), nullptr);
        EXPECT_EQ(alertsShown(), 0);
        EXPECT_FALSE(met(c.fairy));
        disk.mend();
        room()->closeFoodMenu();
        ASSERT_TRUE(hold(c.button, MenuItemImageEX::kLongPressSeconds));
        EXPECT_NE(fairy(c.fairy), nullptr);
        EXPECT_TRUE(met(c.fairy));
        room()->closeFoodMenu();
        runFor(ShowFairyAlert::kAlertSeconds + 0.1);
    }

    disk.fill();
    EXPECT_FALSE(ShowFairyAlert::addFairy(7, true)) << "earned elsewhere, refused";
    EXPECT_FALSE(met(7));
    disk.mend();
    ASSERT_TRUE(ShowFairyAlert::addFairy(7, true));
    disk.fill();
    show(MainLayer::scene(MainLayer::kEntryNormal));
    EXPECT_EQ(fairy(7), nullptr);
    disk.mend();
    EXPECT_EQ(UserFairyModel::findAchieved().size(), 1u) << "still waiting";
    show(MainLayer::scene(MainLayer::kEntryNormal));
    EXPECT_NE(fairy(7), nullptr);
    EXPECT_EQ(alertsShown(), 1);
    EXPECT_TRUE(UserFairyModel::findAchieved().empty());
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(MainLayerFairyTest, ARoomShareBringsTheTwitterOrLineFairy) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        enterRoom(2);
        ASSERT_TRUE(press("56/55"));
        ASSERT_TRUE(answerDialog(RoomRules::kDialogShare, button));
        EXPECT_NE(fairy(button == 1 ? Fairies::kRoomTwitter : Fairies::kRoomLine), nullptr);
    }
    // The evolution's share (LINE 1, Twitter 2) brings the hint instead.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        enterRoom(2);
        room()->dialogButtonClickedCallback(RoomRules::kDialogEvolutionShare, button);
        runFor(kDeferredSeconds);
        EXPECT_EQ(fairy(Fairies::kRoomTwitter), nullptr);
        EXPECT_EQ(fairy(Fairies::kRoomLine), nullptr);
    }
}

} // namespace

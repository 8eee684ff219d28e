/*
 * Checks the friend book's paging, its cards and its way back, using the same slots and tags as
 * the player's touches reach. Friends come from the catalogue, and reachFriend() adds the player's
 * own record, which turns a cover into a picture with a name. The page count follows the number of
 * friends in the catalogue, not the number reached. Where the back button leads depends on how the
 * book was opened: from the other menu it returns there, and opened directly it goes to the room.
 */
#include "game/books/FriendCompLayer.h"

#include "engine/scene/Sprite.h"
#include "game/books/BookTags.h"
#include "game/books/FriendDetailsLayer.h"
#include "game/books/OtherLayer.h"
#include "game/store/FriendModel.h"
#include "support/BookHarness.h"

#include <gtest/gtest.h>

namespace {

class FriendCompLayerTest : public pk::test::BookHarness {};

TEST_F(FriendCompLayerTest, ElevenFriendsFillThreePagesThatWrapAround) {
    show(FriendCompLayer::scene());
    // Eleven friends at four to a page fill 4 + 4 + 3 slots, hence three pages.
    EXPECT_EQ(pageLabel(), "1/3");
    // No friend has been reached yet, so the four slots of the first page hold covers.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(find(slot(asInt(BookBaseTag::FriendCover), i)), nullptr);
    }
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::BackPage))));
    EXPECT_EQ(pageLabel(), "3/3");
    // Friends 9 to 11, then the empty slot.
    EXPECT_NE(find(slot(asInt(BookBaseTag::FriendCover), 2)), nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::FriendCover), 3)), nullptr);
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::NextPage))));
    EXPECT_EQ(pageLabel(), "1/3");
}

TEST_F(FriendCompLayerTest, FifteenFriendsEndOnTheFourthPage) {
    // Four rows on top of the eleven make fifteen: three full pages and three friends on the
    // fourth. The loop's id just counts the rounds and is not written to the row.
    for (int id = 12; id <= 15; ++id) {
        std::unique_ptr<FriendModel> form = FriendModel::create();
        form->setName("石");
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*form);
    }
    show(FriendCompLayer::scene());
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::BackPage))));
    EXPECT_EQ(pageLabel(), "4/4");
    EXPECT_NE(find(slot(asInt(BookBaseTag::FriendCover), 2)), nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::FriendCover), 3)), nullptr);
}

TEST_F(FriendCompLayerTest, AReachedFriendOpensItsCardOnce) {
    reachFriend(1);
    // Reached and already read, so slot 1 shows no badge, in contrast to friend 1 in slot 0.
    reachFriend(2, true);
    show(FriendCompLayer::scene());
    EXPECT_EQ(textOf(slot(asInt(BookBaseTag::Name), 0)), "小圆石");
    EXPECT_NE(find(slot(asInt(BookBaseTag::NewBadge), 0)), nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::NewBadge), 1)), nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::FriendCover), 0)), nullptr);

    ASSERT_TRUE(press(slot(asInt(BookBaseTag::Picture), 0)));
    const std::string card = std::to_string(asInt(BookBaseTag::Card));
    EXPECT_EQ(textOf(card + "/" + std::to_string(asInt(FriendCardTag::Name))), "小圆石");
    // The flag is read back from the store, so the opening has been saved and not just drawn.
    EXPECT_TRUE(UserFriendModel::findByFriendID(1)->getRead());
    EXPECT_EQ(find(slot(asInt(BookBaseTag::NewBadge), 0)), nullptr);
    // Its action is playing on the card.
    runFor(1);
    auto* picture = find<pk::Sprite>(card + "/" + std::to_string(asInt(FriendCardTag::Picture)));
    ASSERT_NE(picture, nullptr);
    // A width above zero after a second of running shows that the picture holds a real frame and
    // is not an empty sprite.
    EXPECT_GT(picture->getContentSize().width, 0);
}

TEST_F(FriendCompLayerTest, OpenedFromTheOtherMenuItLeadsBackThere) {
    show(OtherLayer::scene());
    ASSERT_TRUE(press(std::to_string(asInt(OtherMenuTag::ButtonMenu)) + "/" +
                      std::to_string(asInt(OtherMenuTag::BooksButton))));
    step();
    FriendCompLayer* friends = book<FriendCompLayer>();
    ASSERT_NE(friends, nullptr);
    // The menu has to set this on the book it opens; without it the back button would lead to the
    // room, as in the next case.
    EXPECT_EQ(friends->getBackScene(), kBackSceneOther);
    ASSERT_TRUE(press(std::to_string(asInt(BookBaseTag::BackMenu)) + "/" +
                      std::to_string(asInt(BookBaseTag::BackButton))));
    step();
    EXPECT_EQ(screenName(), "OtherLayer");
}

TEST_F(FriendCompLayerTest, TheBackButtonLeadsToTheRoom) {
    // No way back is set here, so this covers the default.
    show(FriendCompLayer::scene());
    ASSERT_TRUE(press(std::to_string(asInt(BookBaseTag::BackMenu)) + "/" +
                      std::to_string(asInt(BookBaseTag::BackButton))));
    step();
    EXPECT_EQ(screenName(), "MainLayer");
}

} // namespace

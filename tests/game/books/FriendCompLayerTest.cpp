/*
 * Runs the friend book on screen, from its paging and slots to the card and the way back. The
 * number of pages follows the friend rows in the store, while each slot's look follows what the
 * player has reached. Rows are therefore written before the scene is shown. The last two tests
 * cover the back button, whose target depends on where the book was opened from.
 */
#include "game/books/FriendCompLayer.h"

#include "engine/scene/Sprite.h"
#include "game/books/FriendDetailsLayer.h"
#include "game/books/OtherLayer.h"
#include "game/store/FriendModel.h"
#include "support/BookHarness.h"

#include <gtest/gtest.h>

namespace {

using Book = BaseCompLayer;

class FriendCompLayerTest : public pk::test::BookHarness {};

// Eleven friends give 11 / 4 + 1 = 3 pages, and page index 2 starts at friend 2 * 4 + 1 = 9.
// Friends not reached still fill their slots with covers.
TEST_F(FriendCompLayerTest, ElevenFriendsFillThreePagesThatWrapAround) {
    show(FriendCompLayer::scene());
    EXPECT_EQ(pageLabel(), "1/3");
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(find(slot(Book::kTagFriendCover, i)), nullptr);
    }
    ASSERT_TRUE(press(pageButton(Book::kTagBackPage)));
    EXPECT_EQ(pageLabel(), "3/3");
    // Friends 9 to 11, then the empty slot.
    EXPECT_NE(find(slot(Book::kTagFriendCover, 2)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagFriendCover, 3)), nullptr);
    ASSERT_TRUE(press(pageButton(Book::kTagNextPage)));
    EXPECT_EQ(pageLabel(), "1/3");
}

// Fifteen friends give 15 / 4 + 1 = 4 pages; the last holds 13 to 15 and one empty slot. This
// shows that the book counts the stored rows and isn't fixed to eleven friends.
TEST_F(FriendCompLayerTest, FifteenFriendsEndOnTheFourthPage) {
    // The counter only sets how many rows are added: the form gets a name but no ID from here.
    for (int id = 12; id <= 15; ++id) {
        std::unique_ptr<FriendModel> form = FriendModel::create();
        form->setName("石");
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*form);
    }
    show(FriendCompLayer::scene());
    ASSERT_TRUE(press(pageButton(Book::kTagBackPage)));
    EXPECT_EQ(pageLabel(), "4/4");
    EXPECT_NE(find(slot(Book::kTagFriendCover, 2)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagFriendCover, 3)), nullptr);
}

// Friend 1 is reached but unread and friend 2 already read, so the badge appears in slot 0 alone.
// A reached friend has a picture in place of the cover, and pressing it opens the card, stores the
// read flag and removes the badge.
TEST_F(FriendCompLayerTest, AReachedFriendOpensItsCardOnce) {
    reachFriend(1);
    reachFriend(2, true);
    show(FriendCompLayer::scene());
    EXPECT_EQ(textOf(slot(Book::kTagName, 0)), "小圆石");
    EXPECT_NE(find(slot(Book::kTagNewBadge, 0)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagNewBadge, 1)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagFriendCover, 0)), nullptr);

    ASSERT_TRUE(press(slot(Book::kTagPicture, 0)));
    const std::string card = std::to_string(Book::kTagCard);
    EXPECT_EQ(textOf(card + "/" + std::to_string(FriendDetailsLayer::kTagName)), "小圆石");
    EXPECT_TRUE(UserFriendModel::findByFriendID(1)->getRead());
    EXPECT_EQ(find(slot(Book::kTagNewBadge, 0)), nullptr);
    // Its action is playing on the card.
    runFor(1);
    auto* picture = find<pk::Sprite>(card + "/" + std::to_string(FriendDetailsLayer::kTagPicture));
    ASSERT_NE(picture, nullptr);
    // A width above zero after a second of running shows that the action has given the sprite a
    // real frame.
    EXPECT_GT(picture->getContentSize().width, 0);
}

// The other menu has to pass itself on as the back target; without that the book would return to
// the room, as the next test shows.
TEST_F(FriendCompLayerTest, OpenedFromTheOtherMenuItLeadsBackThere) {
    show(OtherLayer::scene());
    ASSERT_TRUE(press(std::to_string(OtherLayer::kTagButtonMenu) + "/" +
                      std::to_string(OtherLayer::kTagBooksButton)));
    step();
    FriendCompLayer* friends = book<FriendCompLayer>();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getBackScene(), kBackSceneOther);
    ASSERT_TRUE(press(std::to_string(Book::kTagBackMenu) + "/" + std::to_string(Book::kTagBackButton)));
    step();
    EXPECT_EQ(screenName(), "OtherLayer");
}

TEST_F(FriendCompLayerTest, TheBackButtonLeadsToTheRoom) {
    show(FriendCompLayer::scene());
    ASSERT_TRUE(press(std::to_string(Book::kTagBackMenu) + "/" + std::to_string(Book::kTagBackButton)));
    step();
    EXPECT_EQ(screenName(), "MainLayer");
}

} // namespace

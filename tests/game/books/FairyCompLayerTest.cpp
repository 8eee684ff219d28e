/*
 * Drives the fairy book as a player would: it stores which fairies were met, shows the scene,
 * presses nodes by tag path and reads the tree back. A slot holds either a cover or a picture,
 * depending on the stored row, and opening a picture marks that row read and puts a card on top.
 * What is stored has to be in place before the scene is shown in these tests, because the slots
 * are looked up right after it.
 */
#include "game/books/FairyCompLayer.h"

#include "game/books/BookCard.h"
#include "game/books/FairyDetailsLayer.h"
#include "game/books/FriendCompLayer.h"
#include "game/store/FairyModel.h"
#include "support/BookHarness.h"

#include <gtest/gtest.h>

namespace {

using Book = BaseCompLayer;

class FairyCompLayerTest : public pk::test::BookHarness {};

// With 42 fairies and four slots a page, 42 / 4 rounds up to 11 pages, and the last one starts at
// 10 * 4 + 1 = 41. Its slots 2 and 3 are left without nodes.
TEST_F(FairyCompLayerTest, ElevenPagesWrapAroundAndTheLastHoldsTheLastTwo) {
    show(FairyCompLayer::scene());
    EXPECT_EQ(pageLabel(), "1/11");
    ASSERT_TRUE(press(pageButton(Book::kTagBackPage)));
    EXPECT_EQ(pageLabel(), "11/11");
    EXPECT_EQ(book<FairyCompLayer>()->getPage(), 10);
    // Fairies 41 and 42: both covers are rare ones with their conditions, and no third slot.
    EXPECT_EQ(textOf(slot(Book::kTagCondition, 0)), "好友进化１４次以上出现");
    EXPECT_NE(find(slot(Book::kTagFairyCover, 1)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagCondition, 2)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagFairyCover, 2)), nullptr);
    ASSERT_TRUE(press(pageButton(Book::kTagNextPage)));
    EXPECT_EQ(pageLabel(), "1/11");
    ASSERT_TRUE(press(pageButton(Book::kTagNextPage)));
    EXPECT_EQ(pageLabel(), "2/11");
}

// Slot 2 of the first page is fairy 3. The cover has no button to press, so the test taps its
// position and expects no card.
TEST_F(FairyCompLayerTest, AFairyNotMetShowsItsConditionAndCannotBeOpened) {
    show(FairyCompLayer::scene());
    EXPECT_EQ(textOf(slot(Book::kTagCondition, 2)), "好友进化１次以上出现");
    pk::Node* cover = find(slot(Book::kTagFairyCover, 2));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(find(slot(Book::kTagPicture, 2)), nullptr);
    tapAt(cover->getPosition());
    EXPECT_EQ(find(std::to_string(Book::kTagCard)), nullptr);
}

// Fairy 3 is met but unread and fairy 4 already read, so only slot 2 starts with a badge. Opening
// must clear the badge twice over: on the page already shown, and in the stored row.
TEST_F(FairyCompLayerTest, OpeningAMetFairyShowsItsCardAndClearsTheBadgeForGood) {
    meetFairy(3);
    meetFairy(4, true);
    show(FairyCompLayer::scene());
    EXPECT_EQ(textOf(slot(Book::kTagName, 2)), "戳戳妖精");
    EXPECT_NE(find(slot(Book::kTagNewBadge, 2)), nullptr);
    EXPECT_EQ(find(slot(Book::kTagNewBadge, 3)), nullptr);
    // The hint stays under a met fairy too.
    EXPECT_EQ(textOf(slot(Book::kTagCondition, 2)), "好友进化１次以上出现");

    ASSERT_TRUE(press(slot(Book::kTagPicture, 2)));
    EXPECT_EQ(find(slot(Book::kTagNewBadge, 2)), nullptr);
    EXPECT_TRUE(UserFairyModel::findByFairyID(3)->getRead());
    const std::string card = std::to_string(Book::kTagCard);
    ASSERT_NE(find(card), nullptr);
    EXPECT_EQ(textOf(card + "/" + std::to_string(FairyDetailsLayer::kTagName)), "戳戳妖精");
    EXPECT_EQ(textOf(card + "/" + std::to_string(FairyDetailsLayer::kTagExplanation)),
              FairyModel::findFirstByID(3)->getExplanation());

    // The card takes every touch: the page buttons below stay where they are.
    ASSERT_TRUE(press(pageButton(Book::kTagNextPage)));
    // The press itself succeeds, so the unchanged label is what proves that the card kept the
    // touch from the page button.
    EXPECT_EQ(pageLabel(), "1/11");
    ASSERT_TRUE(press(card + "/" + std::to_string(BookCard::kTagCloseButton)));
    step();
    EXPECT_EQ(find(card), nullptr);

    // A newly built scene reads the stored row again, which tells a saved read flag from a badge
    // that was only removed from the old page.
    show(FairyCompLayer::scene());
    EXPECT_EQ(find(slot(Book::kTagNewBadge, 2)), nullptr);
    EXPECT_NE(find(slot(Book::kTagPicture, 2)), nullptr);
}

// The back target is handed from one book to the other. It is set to a value other than the friend
// book's usual way back to the room, so a lost hand-over would end on the wrong screen.
TEST_F(FairyCompLayerTest, SwitchingToTheFriendBookKeepsTheWayBack) {
    reachFriend(1);
    FairyCompLayer* fairies = FairyCompLayer::create();
    fairies->setBackScene(kBackSceneOther);
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(fairies);
    show(scene);
    // A friend not looked at yet marks the switch button.
    EXPECT_NE(find(std::to_string(Book::kTagSwitchBadge)), nullptr);
    ASSERT_TRUE(press(std::to_string(Book::kTagSwitchMenu) + "/" + std::to_string(Book::kTagSwitchButton)));
    // The new book arrives through a page turn; the extra 0.1 seconds lets that end before the
    // layer is looked up and its back button pressed.
    runFor(Book::kPageTurnSeconds + 0.1);
    FriendCompLayer* friends = book<FriendCompLayer>();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getBackScene(), kBackSceneOther);
    ASSERT_TRUE(press(std::to_string(Book::kTagBackMenu) + "/" + std::to_string(Book::kTagBackButton)));
    step();
    EXPECT_EQ(screenName(), "OtherLayer");
}

} // namespace

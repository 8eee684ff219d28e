/*
 * Plays the fairy book through what a player sees: a case fills the save, shows the scene, presses
 * buttons found by tag path, then reads labels and nodes back. A slot is named by a tag and a
 * zero-based place on the page, and a page holds four, so fairy 3 sits in slot 2 of the first
 * page. A fairy not met has a cover and a condition, while a met one has a picture and a name that
 * open its card. The save is filled before the scene is shown.
 */
#include "game/books/FairyCompLayer.h"

#include "game/books/BookCard.h"
#include "game/books/BookTags.h"
#include "game/books/FairyDetailsLayer.h"
#include "game/books/FriendCompLayer.h"
#include "game/store/FairyModel.h"
#include "support/BookHarness.h"

#include <gtest/gtest.h>

namespace {

using Book = BaseCompLayer;

class FairyCompLayerTest : public pk::test::BookHarness {};

TEST_F(FairyCompLayerTest, ElevenPagesWrapAroundAndTheLastHoldsTheLastTwo) {
    show(FairyCompLayer::scene());
    EXPECT_EQ(pageLabel(), "1/11");
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::BackPage))));
    EXPECT_EQ(pageLabel(), "11/11");
    // The layer counts pages from zero and the label from one, so going back from page 0 lands on
    // page 10, which reads "11/11".
    EXPECT_EQ(book<FairyCompLayer>()->getPage(), 10);
    // Fairies 41 and 42: both covers are rare ones with their conditions, and no third slot.
    EXPECT_EQ(textOf(slot(asInt(BookBaseTag::Condition), 0)), "好友进化１４次以上出现");
    EXPECT_NE(find(slot(asInt(BookBaseTag::FairyCover), 1)), nullptr);
    // Ten full pages of four take fairies 1 to 40, which leaves two for slots 0 and 1 here.
    EXPECT_EQ(find(slot(asInt(BookBaseTag::Condition), 2)), nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::FairyCover), 2)), nullptr);
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::NextPage))));
    EXPECT_EQ(pageLabel(), "1/11");
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::NextPage))));
    EXPECT_EQ(pageLabel(), "2/11");
}

TEST_F(FairyCompLayerTest, AFairyNotMetShowsItsConditionAndCannotBeOpened) {
    show(FairyCompLayer::scene());
    EXPECT_EQ(textOf(slot(asInt(BookBaseTag::Condition), 2)), "好友进化１次以上出现");
    pk::Node* cover = find(slot(asInt(BookBaseTag::FairyCover), 2));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::Picture), 2)), nullptr);
    // A tap on the cover's own position stands in for a press, and the missing card node below
    // shows that it opened nothing.
    tapAt(cover->getPosition());
    EXPECT_EQ(find(std::to_string(asInt(BookBaseTag::Card))), nullptr);
}

TEST_F(FairyCompLayerTest, OpeningAMetFairyShowsItsCardAndClearsTheBadgeForGood) {
    meetFairy(3);
    // The second argument marks the fairy as already read, so fairy 4 in slot 3 has no badge while
    // fairy 3 in slot 2 has one.
    meetFairy(4, true);
    show(FairyCompLayer::scene());
    EXPECT_EQ(textOf(slot(asInt(BookBaseTag::Name), 2)), "戳戳妖精");
    EXPECT_NE(find(slot(asInt(BookBaseTag::NewBadge), 2)), nullptr);
    EXPECT_EQ(find(slot(asInt(BookBaseTag::NewBadge), 3)), nullptr);
    // The hint stays under a met fairy too.
    EXPECT_EQ(textOf(slot(asInt(BookBaseTag::Condition), 2)), "好友进化１次以上出现");

    ASSERT_TRUE(press(slot(asInt(BookBaseTag::Picture), 2)));
    // The badge goes while the card is still open, and the read flag is already in the store by
    // then, not first when the card closes.
    EXPECT_EQ(find(slot(asInt(BookBaseTag::NewBadge), 2)), nullptr);
    EXPECT_TRUE(UserFairyModel::findByFairyID(3)->getRead());
    const std::string card = std::to_string(asInt(BookBaseTag::Card));
    ASSERT_NE(find(card), nullptr);
    EXPECT_EQ(textOf(card + "/" + std::to_string(asInt(FairyCardTag::Name))), "戳戳妖精");
    EXPECT_EQ(textOf(card + "/" + std::to_string(asInt(FairyCardTag::Explanation))),
              FairyModel::findFirstByID(3)->getExplanation());

    // The card takes every touch: the page buttons below stay where they are.
    ASSERT_TRUE(press(pageButton(asInt(BookBaseTag::NextPage))));
    // The press counts as delivered even though the card swallows it, so the unchanged label is
    // the real proof.
    EXPECT_EQ(pageLabel(), "1/11");
    ASSERT_TRUE(press(card + "/" + std::to_string(asInt(BookCardTag::CloseButton))));
    step();
    EXPECT_EQ(find(card), nullptr);

    // A second scene is built from the store, which tells a saved read flag apart from a badge
    // merely removed from the old scene.
    show(FairyCompLayer::scene());
    EXPECT_EQ(find(slot(asInt(BookBaseTag::NewBadge), 2)), nullptr);
    EXPECT_NE(find(slot(asInt(BookBaseTag::Picture), 2)), nullptr);
}

TEST_F(FairyCompLayerTest, SwitchingToTheFriendBookKeepsTheWayBack) {
    reachFriend(1);
    // Built by hand and not through scene(), so that the way back can be set before the layer is
    // shown.
    FairyCompLayer* fairies = FairyCompLayer::create();
    fairies->setBackScene(kBackSceneOther);
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(fairies);
    show(scene);
    // A friend not looked at yet marks the switch button.
    EXPECT_NE(find(std::to_string(asInt(BookBaseTag::SwitchBadge))), nullptr);
    ASSERT_TRUE(press(std::to_string(asInt(BookBaseTag::SwitchMenu)) + "/" +
                      std::to_string(asInt(BookBaseTag::SwitchButton))));
    // The switch plays a page turn; the extra 0.1 seconds carry the run past its end before the
    // friend book is looked for.
    runFor(Book::kPageTurnSeconds + 0.1);
    FriendCompLayer* friends = book<FriendCompLayer>();
    ASSERT_NE(friends, nullptr);
    // The value given to the fairy book has to be handed on here, since the back button below
    // picks its target by it.
    EXPECT_EQ(friends->getBackScene(), kBackSceneOther);
    ASSERT_TRUE(press(std::to_string(asInt(BookBaseTag::BackMenu)) + "/" +
                      std::to_string(asInt(BookBaseTag::BackButton))));
    step();
    EXPECT_EQ(screenName(), "OtherLayer");
}

} // namespace

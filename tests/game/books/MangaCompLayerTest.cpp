/*
 * Tests the story book: paging over the unlocked stories, the unread mark, and the trip into a
 * story and back. Pages hold four stories, and a page number given to scene() counts from zero and
 * wraps into the book. StoryProgress supplies the unlocked and read state, so it is set up after
 * the catalogue is seeded and before the scene is shown. The paths are literal tags: 60 is the
 * menu of stories, 70 holds the page buttons and 73 is the page label.
 */
#include "game/books/MangaCompLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "game/books/BookTags.h"
#include "game/books/StoryLayer.h"
#include "game/books/StoryProgress.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/StoryModel.h"
#include "game/store/UserStoryModel.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class MangaCompLayerTest : public pk::test::ScreenHarness {
protected:
    static MangaCompLayer* book() { return screenLayer<MangaCompLayer>(); }
    // A story's item is found by its number, whatever page it is on; below it, child 1 is the
    // title and child 2 the unread mark.
    static std::string item(int story) {
        return "60/" + std::to_string(asInt(MangaBookTag::StoryBase) + story);
    }
    static std::string pageLabel() {
        auto* label = find<pk::LabelAtlas>("73");
        return label ? label->getString() : "";
    }
    // The stories shown on the page, in order.
    static std::vector<int> shownStories() {
        std::vector<int> shown;
        if (pk::Node* menu = find("60")) {
            for (pk::Node* child : menu->getChildren()) {
                // Frames without a story stay in the menu but are hidden, so counting children
                // alone would report four on each page.
                if (child->isVisible()) {
                    shown.push_back(child->getTag() - asInt(MangaBookTag::StoryBase));
                }
            }
        }
        return shown;
    }
};

TEST_F(MangaCompLayerTest, FiveStoriesMakeTwoPagesThatWrapAround) {
    seedCatalogue();
    StoryProgress::unlockUpTo(5);
    show(MangaCompLayer::scene(0));
    EXPECT_EQ(pageLabel(), "1/2");
    EXPECT_EQ(shownStories(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(textOf(item(1) + "/1"), StoryModel::findFirstByID(1)->getTitle());

    // 151 turns forward and 150 turns back.
    ASSERT_TRUE(press("70/151"));
    EXPECT_EQ(pageLabel(), "2/2");
    EXPECT_EQ(shownStories(), (std::vector<int>{5})) << "one titled frame, three hidden";
    ASSERT_TRUE(press("70/151"));
    EXPECT_EQ(pageLabel(), "1/2") << "past the last page comes the first";
    ASSERT_TRUE(press("70/150"));
    EXPECT_EQ(pageLabel(), "2/2") << "before the first comes the last";
}

TEST_F(MangaCompLayerTest, AnEmptyBookStillHasOnePage) {
    seedCatalogue();
    // Seeding already unlocks the first story, so its row has to go before the book is really
    // empty.
    for (std::unique_ptr<UserStoryModel>& row : UserStoryModel::findAll()) {
        SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
    }
    ASSERT_EQ(StoryProgress::unlockedCount(), 0);
    // Page 3 is asked for on purpose: with no stories the count must still be one, and the number
    // has to wrap to the first page.
    show(MangaCompLayer::scene(3));
    EXPECT_EQ(pageLabel(), "1/1");
    EXPECT_TRUE(shownStories().empty());
    ASSERT_TRUE(press("70/151"));
    EXPECT_EQ(pageLabel(), "1/1");
}

TEST_F(MangaCompLayerTest, UnreadStoriesCarryTheMarkUntilOpenedAndTheStoryLeadsBackToItsPage) {
    seedCatalogue();
    StoryProgress::unlockUpTo(8);
    StoryProgress::markRead(5);
    // Page 1 is the second page, with stories 5 to 8, so the read story 5 and the unread story 7
    // are seen side by side.
    show(MangaCompLayer::scene(1));
    EXPECT_EQ(find(item(5) + "/2"), nullptr) << "a read story has no mark";
    ASSERT_NE(find(item(7) + "/2"), nullptr);

    ASSERT_TRUE(press(item(7)));
    runFor(0.1);
    ASSERT_EQ(screenName(), "StoryLayer");
    EXPECT_TRUE(StoryProgress::isRead(7)) << "marked read before it opens";
    // The story has four panels and a tap moves past one, so the fourth tap ends it and leads back
    // to the book.
    for (int panel = 0; panel < 4; ++panel) {
        runner().tap({320, 480});
        step();
    }
    runFor(0.1);
    ASSERT_EQ(screenName(), "MangaCompLayer");
    // The page comes from the story's number: story 7 gives (7 - 1) / 4 = 1.
    EXPECT_EQ(book()->getPage(), 1) << "stories 5 to 8";
    EXPECT_EQ(find(item(7) + "/2"), nullptr);
}

TEST_F(MangaCompLayerTest, ThePageNumberWrapsIntoTheBookAndBackLeavesIt) {
    seedCatalogue();
    StoryProgress::unlockUpTo(9);
    // Nine stories make three pages, and -1 wraps to the last of them, page 2, shown as "3/3".
    show(MangaCompLayer::scene(-1));
    EXPECT_EQ(pageLabel(), "3/3");
    EXPECT_FALSE(host().bannerShown());
    ASSERT_TRUE(press("71/72"));
    runFor(0.1);
    EXPECT_EQ(screenName(), "OtherLayer");
}

} // namespace

/*
 * Plays stories panel by panel with simulated taps and checks what is shown, which screen follows
 * and which stories get unlocked. A scene is built from a story number and a mode; the mode
 * decides where the fourth panel leads, whether quick taps are dropped and whether the banner
 * shows. Time moves only when a test runs the harness forward, so the gaps between taps are exact.
 */
#include "game/books/StoryLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/books/MangaCompLayer.h"
#include "game/books/StoryProgress.h"
#include "game/care/MainLayer.h"
#include "game/home/HomeLayer.h"
#include "game/store/StoryModel.h"
#include "game/store/UserStoryModel.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class StoryLayerTest : public pk::test::ScreenHarness {
protected:
    // Long enough for the tap guard: the guard test below shows a tap dropped at 0.65 s and
    // accepted at 0.8 s.
    static constexpr double kTapGap = 0.8;

    void tap() {
        runner().tap({320, 480});
        step();
    }
    // Reads the four panels, a tap each, far enough apart for the tap guard.
    void readToTheEnd() {
        // The story opens on panel 1, so three taps reach panel 4 and the fourth one leaves the
        // story.
        for (int panel = 0; panel < 4; ++panel) {
            tap();
            runFor(kTapGap);
        }
    }
};

TEST_F(StoryLayerTest, EachTapShowsTheNextPanelsPictureAndText) {
    seedCatalogue();
    show(StoryLayer::scene(7, 3));
    // The expected title and texts come from the catalogue itself, so a change of wording there
    // doesn't break the test.
    std::unique_ptr<StoryModel> story = StoryModel::findFirstByID(7);
    EXPECT_EQ(textOf("3"), story->getTitle());
    const char* texts[] = {story->getContent1(), story->getContent2(), story->getContent3(),
                           story->getContent4()};
    for (int panel = 1; panel <= 4; ++panel) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(screenLayer<StoryLayer>()->getPanel(), panel);
        EXPECT_EQ(textOf("5"), texts[panel - 1]);
        // Panels count from 1 and the story number is padded to three digits: story 7, panel 2
        // gives story_007_2_01.jpg.
        EXPECT_EQ(screenLayer<StoryLayer>()->getMangaImageName(7, panel),
                  "story_007_" + std::to_string(panel) + "_01.jpg");
        // A tap on the fourth panel would leave the story, and the checks after the loop still
        // need its layer.
        if (panel < 4) {
            tap();
            runFor(kTapGap);
        }
    }
    // Panels outside 1 to 4 give an empty name or text; 5 and 0 are the nearest ones on either
    // side.
    EXPECT_EQ(screenLayer<StoryLayer>()->getMangaImageName(7, 5), "");
    EXPECT_EQ(screenLayer<StoryLayer>()->getMangaText(7, 0), "");
}

TEST_F(StoryLayerTest, EveryModeEndsWhereItsTableSays) {
    seedCatalogue();
    StoryProgress::unlockUpTo(8);
    const struct {
        int mode;
        const char* screen;
        int entry; // the room's entry code, the book's page or the next story's mode
    } cases[] = {
        {0, "MangaCompLayer", 1}, {1, "StoryLayer", 2}, {2, "MainLayer", 9}, {3, "MainLayer", 10},
        {4, "StoryLayer", 5},     {5, "HomeLayer", 14}, {6, "MainLayer", 6}, {7, "MainLayer", 12},
        {8, "MainLayer", 13},     {9, "StoryLayer", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        show(StoryLayer::scene(7, c.mode));
        readToTheEnd();
        runFor(0.1);
        ASSERT_EQ(screenName(), c.screen);
        // screenLayer() gives null for a layer of another type, so the chain finds the one shown
        // and reads the number that type keeps.
        if (auto* room = screenLayer<MainLayer>()) {
            EXPECT_EQ(room->getEntry(), c.entry);
        } else if (auto* book = screenLayer<MangaCompLayer>()) {
            // Pages count from 0 with four stories each, so story 7 lies on (7 - 1) / 4 = 1.
            EXPECT_EQ(book->getPage(), c.entry) << "story 7 lies on the second page";
        } else if (auto* title = screenLayer<HomeLayer>()) {
            EXPECT_EQ(title->getFrom(), c.entry) << "the prologue ends on the title";
        } else if (auto* next = screenLayer<StoryLayer>()) {
            EXPECT_EQ(next->getStory(), c.mode == 9 ? 7 : 8) << "an unknown mode stays";
            EXPECT_EQ(next->getMode(), c.entry);
        }
    }
}

TEST_F(StoryLayerTest, TapsCloserThanTheGuardAdvanceOnePanelExceptInTheBook) {
    seedCatalogue();
    for (int mode : {3, 0}) {
        SCOPED_TRACE(mode);
        show(StoryLayer::scene(1, mode));
        tap();
        runFor(0.6);
        tap(); // 0.65 s after the first

        // The book counts both taps, from panel 1 to 3. Mode 3 drops the second one and stays on
        // panel 2.
        EXPECT_EQ(screenLayer<StoryLayer>()->getPanel(), mode == 0 ? 3 : 2);
        runFor(0.1);
        tap(); // 0.8 s after the first
        // The dropped tap must not restart the guard: this tap comes 0.8 s after the accepted one
        // but only 0.15 s after the dropped one, and it counts.
        EXPECT_EQ(screenLayer<StoryLayer>()->getPanel(), mode == 0 ? 4 : 3);
    }
}

TEST_F(StoryLayerTest, ThePrologueUnlocksItsStoriesOnceAndInOrder) {
    seedCatalogue();
    ASSERT_EQ(StoryProgress::unlockedCount(), 1) << "the seeding owns story 1";
    show(StoryLayer::scene(StoryProgress::unlockedCount(), 4));
    EXPECT_EQ(StoryProgress::unlockedCount(), 1) << "story 1 is not unlocked a second time";
    readToTheEnd();
    EXPECT_EQ(screenLayer<StoryLayer>()->getMode(), 5);
    // Mode 4 on story 1 leads to story 2 in mode 5, and showing that one unlocks it, so the count
    // goes from 1 to 2 without another tap.
    EXPECT_EQ(StoryProgress::unlockedCount(), 2);
    std::unique_ptr<UserStoryModel> second = UserStoryModel::findFirstByID(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getStoryID(), 2) << "row IDs stay the story numbers";
    EXPECT_FALSE(second->getReadFlag());
}

TEST_F(StoryLayerTest, OnlyTheBookShowsTheBanner) {
    seedCatalogue();
    show(StoryLayer::scene(1, 0));
    EXPECT_TRUE(host().bannerShown());
    // The book comes first so that the banner is up when mode 3 opens; the second check then
    // proves it was taken down.
    show(StoryLayer::scene(1, 3));
    EXPECT_FALSE(host().bannerShown());
}

TEST_F(StoryLayerTest, AStoryMissingFromTheCatalogueIsPassedOver) {
    seedCatalogue();
    EXPECT_EQ(StoryLayer::scene(121, 3), nullptr);
    // The last story in mode 1 has no next one: the viewer goes on to where that one would lead.
    show(StoryLayer::scene(120, 1));
    readToTheEnd();
    runFor(0.1);
    ASSERT_EQ(screenName(), "MainLayer");
    // Mode 1 would go on to story 121 in mode 2. That story doesn't exist, so the viewer lands
    // where mode 2 ends, in the room with entry code 9.
    EXPECT_EQ(screenLayer<MainLayer>()->getEntry(), 9);
}

} // namespace

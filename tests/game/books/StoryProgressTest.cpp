#include "game/books/StoryProgress.h"

#include "game/store/SQLiteWrapper.h"
#include "game/store/StoryModel.h"
#include "game/store/UserStoryModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> unlocked() {
    std::vector<int> ids;
    for (const std::unique_ptr<UserStoryModel>& row : UserStoryModel::findAll()) {
        ids.push_back(row->getStoryID());
    }
    return ids;
}

// Unlocking up to a story number takes every catalogue story up to it, wherever the catalogue's
// numbers leave gaps, and nothing past the catalogue's last story.
TEST(StoryProgressTest, UnlockUpToTakesTheCatalogueStoriesUpToTheNumber) {
    pk::test::TempStore store;
    StoryProgress::unlockUpTo(5);
    EXPECT_TRUE(unlocked().empty()) << "no catalogue yet";

    for (int id : {1, 2, 3, 4, 5, 8}) {
        auto story = StoryModel::create();
        story->setID(id);
        story->setTitle(("story " + std::to_string(id)).c_str());
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*story);
    }
    StoryProgress::unlockUpTo(3);
    EXPECT_EQ(unlocked(), (std::vector<int>{1, 2, 3}));
    StoryProgress::unlockUpTo(100);
    EXPECT_EQ(unlocked(), (std::vector<int>{1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(StoryProgress::unlockedCount(), 6);
    EXPECT_EQ(StoryProgress::catalogueCount(), 6);
}

} // namespace

/*
 * Checks that the fairy table, the seeded catalogue and the picture sheets on disk describe the
 * same fairies. The first test looks at the table alone, and the second compares it with the other
 * two, using the catalogue count as the shared upper limit.
 */
#include "game/care/Fairies.h"

#include "engine/io/FileUtils.h"
#include "game/care/FairyRules.h"
#include "game/store/FairyModel.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

class FairiesTest : public pk::test::ScreenHarness {
protected:
    // The path is built in two passes: the first puts the sheet's own format into the folder path,
    // the second fills in the number. With a format of "x%d", fairy 7 would give
    // "animation/yurukyara/x7.plist".
    static bool hasSheet(int id) {
        char name[64];
        std::snprintf(name, sizeof name, "animation/yurukyara/%s.plist", FairyRules::sheetFormat());
        char path[64];
        std::snprintf(path, sizeof path, name, id);
        return pk::FileUtils::sharedFileUtils()->isFileExist(
            pk::FileUtils::sharedFileUtils()->fullPathForFilename(path));
    }
};

TEST_F(FairiesTest, EveryFairyHasOneNumberAConditionAndAScreen) {
    std::set<int> ids;
    for (const Fairies::Entry& fairy : Fairies::kTable) {
        // The insertion reports false for a number already in the set, which exposes a duplicate.
        EXPECT_TRUE(ids.insert(fairy.id).second) << "fairy " << fairy.id << " is listed twice";
        EXPECT_GE(fairy.id, 1);
        EXPECT_LE(fairy.id, Fairies::kCatalogueCount) << fairy.id;
        EXPECT_NE(std::string(fairy.condition), "") << fairy.id;
        EXPECT_NE(std::string(fairy.screen), "") << fairy.id;
    }
}

// The table, the seeded catalogue and the generated art agree on which fairies exist.
TEST_F(FairiesTest, TheTableMatchesTheCatalogueAndTheArtSet) {
    seedCatalogue();
    EXPECT_EQ(FairyModel::findAll().size(), static_cast<std::size_t>(Fairies::kCatalogueCount));
    for (const Fairies::Entry& fairy : Fairies::kTable) {
        EXPECT_NE(FairyModel::findFirstByID(fairy.id), nullptr)
            << "fairy " << fairy.id << " is not in the catalogue";
    }
    for (int id = 1; id <= Fairies::kCatalogueCount; ++id) {
        EXPECT_TRUE(hasSheet(id)) << "no pictures of fairy " << id;
    }
    EXPECT_FALSE(hasSheet(Fairies::kCatalogueCount + 1)) << "the art set has more fairies than the catalogue";
}

} // namespace

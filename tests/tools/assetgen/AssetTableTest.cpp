/*
 * Checks that the asset table is sound in itself and that it covers the names the game asks for.
 * The tests index rows by bare name, because the game finds files through its search paths and not
 * by folder. Run-time names are rebuilt here from patterns and ranges, so a range that changes in
 * the game has to change here as well. The last test turns from the table to the generated files
 * on disk and needs them to be built first; it borrows the shared file, frame and texture caches
 * and puts the file settings back at its end.
 */
#include "tools/assetgen/AssetTable.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "support/MissingResourceLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace assetgen {
namespace {

// Surplus arguments are ignored by snprintf, so a pattern with one conversion can leave b and c at
// 0. Results longer than 127 characters would be cut off.
std::string format(const char* pattern, int a, int b = 0, int c = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Bare picture or frame name -> the row that provides it.
std::map<std::string, const Asset*> providers() {
    // The map holds addresses of rows, so it relies on assetTable() handing out one lasting table,
    // not a fresh copy at each call.
    std::map<std::string, const Asset*> names;
    for (const Asset& asset : assetTable()) {
        for (const std::string& name : providedNames(asset)) {
            names.emplace(name, &asset);
        }
    }
    return names;
}

TEST(AssetTableTest, EveryNameIsProvidedOnceAndFoundThroughTheGameSearchPaths) {
    std::set<std::string> folders;
    for (const std::string& path : GameApp::searchPathList()) {
        folders.insert(path.back() == '/' ? path.substr(0, path.size() - 1) : path);
    }
    folders.insert(""); // the resource root is searched last
    std::map<std::string, int> seen;
    for (const Asset& asset : assetTable()) {
        EXPECT_TRUE(folders.count(folderOf(asset.path))) << asset.path << " lies outside the search paths";
        for (const std::string& name : providedNames(asset)) {
            ++seen[name];
        }
        // A sheet's path has no extension, and the game asks for it as name.plist, so that name
        // has to be unique among the pictures and frames too.
        if (asset.kind == Asset::Kind::Sheet) {
            ++seen[asset.path.substr(asset.path.find_last_of('/') + 1) + ".plist"];
        }
    }
    // Look-ups go by bare name, so two rows of one name would hide each other.
    for (const auto& [name, count] : seen) {
        EXPECT_EQ(count, 1) << name;
    }
}

// Every picture shows what it is named; none is a card with its own name on it.
TEST(AssetTableTest, NoPictureIsAPlaceholderCard) {
    for (const Asset& asset : assetTable()) {
        EXPECT_FALSE(asset.kind == Asset::Kind::Picture && asset.art.style == Art::Style::Card) << asset.path;
        for (const Art& art : asset.frameArt) {
            EXPECT_NE(art.style, Art::Style::Card) << asset.path;
        }
    }
}

// The names the game builds at run time, expanded over the ranges it uses.
TEST(AssetTableTest, NamesBuiltFromFormatsAreAllThere) {
    std::map<std::string, const Asset*> names = providers();
    std::vector<std::string> wanted;
    struct Set {
        const char* name;
        int first, last;
    };
    const Set grumbo[] = {{"gr_walk", 1, 2},     {"gr_handup", 1, 12},  {"gr_normal", 1, 2},
                          {"gr_poripori", 1, 6}, {"gr_stretch", 1, 10}, {"gr_cleaning", 1, 2},
                          {"gr_hungry", 1, 3},   {"gr_fullSt", 1, 3},   {"gr_sit", 1, 5},
                          {"gr_eat", 0, 11},     {"gr_bow", 1, 7},      {"gr_bath", 1, 9}};
    // Builds stem, suffix and two-digit frame: gr_eat with hg0 and frame 0 gives
    // gr_eat_hg0_00_1.png. The stems add up to 73 frames, and bath frames 10 and 11 below make 75
    // for each of the seven suffixes, 525 in all.
    for (const char* suffix : {"hg0", "hg1", "hg2", "hg3", "hg4", "hg5", "last"}) {
        for (const Set& s : grumbo) {
            for (int f = s.first; f <= s.last; ++f) {
                wanted.push_back(std::string(s.name) + "_" + suffix + format("_%02d_1.png", f));
            }
        }
        wanted.push_back(std::string("gr_bath_") + suffix + "_10_1.png");
        wanted.push_back(std::string("gr_bath_") + suffix + "_11_1.png");
    }
    for (int f = 1; f <= 60; ++f) {
        wanted.push_back(format("gr_molt%02d_1.png", f));
    }
    for (int f = 1; f <= 5; ++f) {
        wanted.push_back(format("skin%02d_1.png", f));
        wanted.push_back(format("farm_earth%d_1.png", f));
    }
    for (int f = 1; f <= 3; ++f) {
        wanted.push_back(format("gr_disease_bow_%02d_1.png", f));
    }
    // Food kinds count from 0 but their frames from 1: 16 kinds with 4 frames make 64 names,
    // food_eat00_01_1.png to food_eat15_04_1.png.
    for (int k = 0; k < 16; ++k) {
        for (int f = 1; f <= 4; ++f) {
            wanted.push_back(format("food_eat%02d_%02d_1.png", k, f));
        }
    }
    // Frame counts per friend, the friend's number less 1 being the index: friend12 needs 19 ac2
    // frames and 12 ac1 frames. Both arrays need an entry for each of the 15 friends the loop
    // visits, or it would read past their end.
    const int bookFrames[] = {7, 5, 7, 2, 12, 13, 7, 9, 8, 13, 5, 19, 8, 9, 3};
    const int cardFrames[] = {4, 4, 4, 5, 9, 7, 7, 5, 8, 4, 7, 12, 12, 7, 7};
    for (int i = 1; i <= 15; ++i) {
        for (int f = 1; f <= bookFrames[i - 1]; ++f) {
            wanted.push_back(format("friend%02d_ac2_%02d_1.png", i, f));
        }
        for (int f = 1; f <= cardFrames[i - 1]; ++f) {
            wanted.push_back(format("friend%02d_ac1_%02d_1.png", i, f));
        }
        for (const char* state : {"normal", "eat", "walk"}) {
            wanted.push_back(format("friend%02d_", i) + state + "_01_1.png");
        }
        wanted.push_back(format("food_farm%02d_1.png", i));
        wanted.push_back(format("food_farm_Preview%02d_1.png", i));
    }
    // The numbers jump from 11 to 15; 12 to 14 are not expected.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}) {
        wanted.push_back(format("friends_count%d_1.png", n));
    }
    for (int id = 1; id <= 42; ++id) {
        for (int f = 1; f <= 3; ++f) {
            wanted.push_back(format("yurukyara%02d_%d_1.png", id, f));
        }
    }
    // Zero-padded to three digits for the story but not for the panel: story 2, panel 3 is
    // story_002_3_01.jpg.
    for (int s = 1; s <= 120; ++s) {
        for (int p = 1; p <= 4; ++p) {
            wanted.push_back(format("story_%03d_%d_01.jpg", s, p));
        }
    }
    for (int f = 1; f <= 34; ++f) {
        wanted.push_back(format("friend_evolutionEffect%02d_1.png", f));
    }
    for (int stage = 1; stage <= 4; ++stage) {
        wanted.push_back(format("farm_plant%d_%d_1.png", stage, 1));
        wanted.push_back(format("farm_plant%d_%d_1.png", stage, 2));
    }
    // Stages 5 and 6 put a variety letter after the stage, as in farm_plant5b_2_1.png. The char
    // travels through format's int parameter, which is what %c expects.
    for (int stage : {5, 6}) {
        for (char variety : {'a', 'b', 'c'}) {
            for (int f = 1; f <= 2; ++f) {
                wanted.push_back(format("farm_plant%d%c_%d_1.png", stage, variety, f));
            }
        }
    }
    for (int i = 1; i <= 12; ++i) {
        wanted.push_back(format("game_background_%02d.png", i));
    }
    for (int i = 1; i <= 9; ++i) {
        wanted.push_back(format("top_back%02d_1.jpg", i));
        wanted.push_back(format("loginbonus_frame_%d.png", i));
        wanted.push_back(format("loginbonus_grumbo_%d_%d.png", i, 1));
    }
    for (int g = 1; g <= 7; ++g) {
        wanted.push_back(format("loginbonus_luck_%d.png", g));
    }
    for (int i = 1; i <= 6; ++i) {
        wanted.push_back(format("main_trash_%d_1.png", i));
    }
    for (int i = 1; i <= 4; ++i) {
        wanted.push_back(format("game_enemy%d_%d.png", i, 1));
        wanted.push_back(format("game_enemy%d_%d.png", i, 2));
    }
    for (int i = 1; i <= 2; ++i) {
        for (const char* f :
             {"kirakira_%d.png", "kirakira_main%d.png", "main_broom_%d.png", "gokiburi_%d.png",
              "dwarf_ac1_%d_1.png", "friend_action%d_1.png", "halser_ac1_%d_1.png", "halser_ac2_%d_1.png",
              "game_howtouse_%d.png", "game_grumbo_manto%d.png"}) {
            wanted.push_back(format(f, i));
        }
        // Only the matching pairs gokiburi_1_1.png and gokiburi_2_2.png are asked for, not the
        // mixed ones.
        wanted.push_back(format("gokiburi_%d_%d.png", i, i));
    }
    wanted.push_back("halser_ac3_1_1.png");
    for (const std::string& name : wanted) {
        EXPECT_TRUE(names.count(name)) << name;
    }
}

TEST(AssetTableTest, SheetsAreTheFilesTheGameLoads) {
    std::map<std::string, const Asset*> sheets;
    for (const Asset& asset : assetTable()) {
        if (asset.kind == Asset::Kind::Sheet) {
            sheets.emplace(asset.path.substr(asset.path.find_last_of('/') + 1), &asset);
        }
    }
    std::vector<std::string> wanted = {"gr_molt", "skin", "gr_disease_bow", "action"};
    // The prefix is the first number here and the friend the second, so friend 12's sheets run
    // from friend1_12 to friend5_12, unlike the frame names, which start with the friend.
    for (int i = 1; i <= 15; ++i) {
        for (int prefix = 1; prefix <= 5; ++prefix) {
            wanted.push_back(format("friend%d_%02d", prefix, i));
        }
    }
    for (int k = 0; k < 16; ++k) {
        wanted.push_back(format("food%02d", k));
    }
    for (int id = 1; id <= 42; ++id) {
        wanted.push_back(format("yurukyara%02d", id));
    }
    for (const char* suffix : {"hg0", "hg1", "hg2", "hg3", "hg4", "hg5", "last"}) {
        for (const char* set :
             {"gr_walk", "gr_handup", "gr_normal", "gr_poripori", "gr_stretch", "gr_cleaning", "gr_hungry",
              "gr_fullSt", "gr_sit", "gr_eat", "gr_bow", "gr_bath"}) {
            wanted.push_back(std::string(set) + "_" + suffix);
        }
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(sheets.count(name)) << name;
    }
    // A food's sheet lists exactly its own eating frames.
    ASSERT_TRUE(sheets.count("food07"));
    for (const std::string& frame : sheets["food07"]->frames) {
        // rfind with position 0 can match only at the start, so this is a prefix test; a frame of
        // another food would give npos.
        EXPECT_EQ(frame.rfind("food_eat07_", 0), 0u) << frame;
    }
}

// Pictures that screens place together, at the points the screens use, must not run into each
// other or off the screen.
TEST(AssetTableTest, PicturesPlacedTogetherFitTheirPlaces) {
    std::map<std::string, const Asset*> names = providers();
    // The count is checked before names[name] is used, since [] would insert a null row for an
    // unknown name and the member access would then read through it.
    auto w = [&](const char* name) {
        EXPECT_TRUE(names.count(name)) << name;
        return names.count(name) ? double(names[name]->width) : 0.0;
    };
    auto h = [&](const char* name) { return names.count(name) ? double(names[name]->height) : 0.0; };
    struct Fit {
        const char* what;
        double used;  // the extent the pictures take
        double space; // the extent they have
    };
    // Where a picture is placed by its centre, half its extent counts towards the margin, and the
    // added 8 or 10 points are clearance. In a panel 400 points high, 0.3 leaves 120 below the
    // centre, so a menu button may be up to 224 high: 224 / 2 + 8 = 120. In the last row the
    // hearts' centre at 245 and the panel's at 576 leave 331 points for their two half heights.
    const Fit fits[] = {
        // The share screen's menu: three items 5 points apart across the 640-point screen.
        {"share buttons", w("game_twitter.png") + w("game_facebook.png") + w("game_line.png") + 10, 640},
        // The stomach gauge is centred at a quarter of its balloon's width.
        {"stomach gauge, left margin", w("common_gauge_4_2.png") / 2 + 10, 0.25 * w("main_balloon4.png")},
        // The food and clean menus sit at 0.3 of their panel's height.
        {"food menu, bottom margin", h("main_eat.png") / 2 + 8, 0.3 * h("main_content1.png")},
        {"farm button, bottom margin", h("main_farm.png") / 2 + 8, 0.3 * h("main_content1.png")},
        {"clean menu, bottom margin", h("main_bath.png") / 2 + 8, 0.3 * h("main_content2.png")},
        {"broom button, bottom margin", h("main_cleaning.png") / 2 + 8, 0.3 * h("main_content2.png")},
        // The ranking table is the panel less 60 points wide; each row is drawn from its cell's
        // bottom edge, so the picture is two 100-point cells high.
        {"ranking row width", w("game_ranking_line.png"), w("game_back2.png") - 60},
        {"ranking row height", h("game_ranking_line.png"), 200},
        // The room's offer wall is 80 points from the right edge, the coin plus 2.43 of its own width,
        // on the same row.
        {"offer wall beside the coin plus", (w("main_plus_03.png") + w("main_ads.png")) / 2,
         2.43 * w("main_plus_03.png") - 80},
        // The share screen's panel at 0.6 of the height stays above the heart strip at 0.25 + 5 points.
        {"share panel above the hearts", 0.25 * 960 + 5 + h("game_heart_on.png") / 2,
         0.6 * 960 - h("game_back2.png") / 2},
    };
    for (const Fit& fit : fits) {
        EXPECT_LE(fit.used, fit.space) << fit.what;
    }
}

// The generated set in the build tree: every row is on disk, every picture decodes and every
// sheet frame loads through the game's search paths, without one missing-resource line.
TEST(AssetTableTest, TheGeneratedResourcesHoldTheWholeTable) {
    const std::string root = PEBBLEKIN_RESOURCES;
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    // The file utilities are shared by the whole test program, so the old root is kept to be put
    // back at the end.
    std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(root + "/");
    files->setSearchPaths(GameApp::searchPathList());
    // Look-ups remembered under the previous root and search paths would otherwise answer for this
    // one.
    files->purgeCachedEntries();
    pk::test::MissingResourceLog missing;
    pk::SpriteFrameCache* frames = pk::SpriteFrameCache::sharedSpriteFrameCache();
    pk::TextureCache* textures = pk::TextureCache::sharedTextureCache();
    for (const Asset& asset : assetTable()) {
        // One pool per row, so autoreleased objects go before the next row instead of piling up
        // over the whole table.
        pk::AutoreleasePool pool;
        std::string name = asset.path.substr(asset.path.find_last_of('/') + 1);
        switch (asset.kind) {
        case Asset::Kind::Sheet:
            ASSERT_TRUE(frames->addSpriteFramesWithFile(name + ".plist")) << asset.path;
            for (const std::string& frame : asset.frames) {
                EXPECT_NE(frames->spriteFrameByName(frame), nullptr) << frame;
            }
            // Emptied for each sheet, so a frame can only be found if its own sheet supplied it.
            frames->removeSpriteFrames();
            break;
        case Asset::Kind::Picture:
        case Asset::Kind::CharMap: {
            pk::Texture2D* texture = textures->addImage(name);
            ASSERT_NE(texture, nullptr) << asset.path;
            // A character map's width is that of one cell, and the picture is the cells side by
            // side: 12 characters of width 20 make 240.
            EXPECT_EQ(texture->getImage().width(), asset.kind == Asset::Kind::Picture
                                                       ? asset.width
                                                       : asset.width * int(asset.characters.size()))
                << asset.path;
            break;
        }
        case Asset::Kind::Sound:
            EXPECT_FALSE(files->fullPathForFilename(name).empty()) << asset.path;
            break;
        }
        textures->removeAllTextures();
    }
    // The message is evaluated only when the check fails, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(missing.lines().empty()) << missing.lines().front();
    files->setSearchPaths({});
    files->setResourceRoot(oldRoot);
    files->purgeCachedEntries();
}

} // namespace
} // namespace assetgen

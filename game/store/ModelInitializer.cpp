/*
 * Fills the store with the data a new player starts from: a player record with fixed values, the
 * story, fairy, friend, food and level tables from plist files, and the first story, items and
 * food the player owns. initialize() runs the steps inside one batch, so their writes are kept or
 * dropped together. The steps that read files leave a table with rows alone and report a file
 * without usable rows through a shared counter, which initialize() tests before it commits. The
 * steps for owned things come last, since two of them look up story 1 and food 1.
 */
#include "game/store/ModelInitializer.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"
#include "game/store/FairyModel.h"
#include "game/store/FoodModel.h"
#include "game/store/FriendModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/StoryModel.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

using pk::Array;
using pk::Dictionary;
using pk::Value;

// initializeStoryModel() checks this many texts but stores contents 1 to 4 line by line, so a
// change here alters the check alone, not the rows.
constexpr int kStoryPanels = 4;

// Null counts as no scalar, so callers treat a missing value and a nested container alike.
bool isScalar(const Value* value) {
    return value && value->type() != Value::Type::Array && value->type() != Value::Type::Dictionary;
}

// strtol reads the leading number and ignores the rest: "12a" gives 12, and a text without a
// leading number gives 0.
int decimal(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// True when the table already holds seeded rows; logs that they are kept.
bool alreadySeeded(const SQLiteAbstractModel& prototype) {
    // The callers return at once on true and do not reach noteSeeded(), so a table that is kept
    // never counts as an unusable file.
    if (!SQLiteWrapper::sharedInstance()->hasRows(prototype)) {
        return false;
    }
    pk::Log::info("ModelInitializer: " + prototype.getTableName() + " already holds rows; kept as they are");
    return true;
}

void write(SQLiteAbstractModel& record) {
    SQLiteWrapper::sharedInstance()->insertReplaceModel(record);
}

// Seed files of this seeding that gave no usable row (missing, unreadable or empty of entries):
// the seeding is then rolled back whole, so the next launch tries again instead of living with an
// empty table for ever.
int g_unusableSeedFiles = 0;

// Only a count of 0 fails the seeding. A file with some skipped entries passes with the rows it
// did give.
void noteSeeded(const char* file, int rows) {
    if (rows == 0) {
        pk::Log::error(std::string("ModelInitializer: ") + file + " gave no usable rows");
        ++g_unusableSeedFiles;
    }
}

// Reads the entries of a keyed seed file and hands each complete one, in numeric key order, to
// `seed` as a map of its scalar texts. Entries that lack one of `keys` are skipped with a log line.
// Returns the entries handed on.
int forEachEntry(
    const char* file, const std::vector<const char*>& keys,
    const std::function<void(const std::string& key, const std::map<std::string, std::string>&)>& seed) {
    Dictionary* entries = pk::PlistReader::dictionaryWithContentsOfFile(file);
    if (!entries) {
        return 0; // the reader has logged why
    }
    int handed = 0;
    // The rows are written without an ID being set, so this order is the order in which they enter
    // the table.
    for (const std::string& key : ModelInitializer::sortedKeys(*entries)) {
        Dictionary* entry = entries->dictionaryForKey(key);
        if (!entry) {
            pk::Log::warning(std::string("ModelInitializer: ") + file + " entry \"" + key +
                             "\" is not a dictionary; skipped");
            continue;
        }
        std::map<std::string, std::string> texts;
        // The search stops at the first key that is missing, so the log line names one key even
        // when the entry lacks several.
        const char* missing = nullptr;
        for (const char* name : keys) {
            Value* value = entry->objectForKey(name);
            if (!isScalar(value)) {
                missing = name;
                break;
            }
            // Numbers and texts both arrive at the callbacks as text, which is why those convert
            // with decimal() or compare with "1".
            texts[name] = value->asString();
        }
        if (missing) {
            pk::Log::warning(std::string("ModelInitializer: ") + file + " entry \"" + key + "\" lacks \"" +
                             missing + "\"; skipped");
            continue;
        }
        // Runs only once every name in keys has its text, so the callbacks can use at() for the
        // names they asked for without it throwing.
        seed(key, texts);
        ++handed;
    }
    return handed;
}

} // namespace

// Returns true only when every step ran, no seed file was unusable and the commit succeeded. The
// order of the calls matters: the user story and user food steps look for rows that the story and
// food steps write.
bool ModelInitializer::initialize() {
    pk::AutoreleasePool pool; // the seed files' values go when seeding ends
    // Opened ahead of the first write so that it covers them all. Leaving the function without
    // commit() rolls the seeding back.
    SQLiteWrapper::BatchScope batch;
    // The counter outlives the call, so without this reset one failed attempt would make a later
    // one in the same run fail too.
    g_unusableSeedFiles = 0;
    initializeUserModel();
    initializeStoryModel();
    initializeFairyModel();
    initializeFriendModel();
    initializeFoodModel();
    initializeLevelModel();
    initializeUserStoryModel();
    initializeUserItemModel();
    initializeUserFoodModel();
    // Must come before commit(): the early return is what keeps the partly filled tables out of
    // the store.
    if (g_unusableSeedFiles > 0) {
        pk::Log::error("ModelInitializer: seeding rolled back; it is tried again at the next launch");
        return false;
    }
    bool committed = batch.commit();
    if (!committed) {
        pk::Log::error("ModelInitializer: seeding failed and was rolled back");
    }
    return committed;
}

// Sorts by number because text order would put "10" before "2". Row order, and with it the
// numbering of the stories, depends on this.
std::vector<std::string> ModelInitializer::sortedKeys(const Dictionary& entries) {
    auto number = [](const std::string& key) {
        long long value = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
        // The whole key must be a number. Any other key, such as "12a", or one too large for long
        // long counts as 0 and so sorts ahead of the positive ones.
        return error == std::errc() && end == key.data() + key.size() ? value : 0;
    };
    std::vector<std::pair<long long, std::string>> keyed;
    for (const std::string& key : entries.allKeys()) {
        keyed.emplace_back(number(key), key);
    }
    // Stable, so keys of equal number, such as "1" and "01" or several that are not numbers, stay
    // in the order allKeys() gave.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> keys;
    keys.reserve(keyed.size());
    for (auto& [value, key] : keyed) {
        keys.push_back(std::move(key));
    }
    return keys;
}

// Stories 1 to 3 give level 1, and 4, 5 and 6 give levels 2, 3 and 4. From 7 on, two stories share
// a level through integer division: 7 and 8 give 5, 9 and 10 give 6.
int ModelInitializer::storyLevel(int story) {
    if (story <= 3) {
        return 1;
    }
    if (story <= 6) {
        return story - 2;
    }
    return 5 + (story - 7) / 2;
}

// Unlike the steps that read files, this one also writes over an existing record: each field set
// below goes back to its starting value, while fields not named here stay as loaded.
void ModelInitializer::initializeUserModel() {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        // Every reader loads row 1, so the record goes there whatever else the table holds.
        user = UserModel::create();
        user->setID(1);
    }
    // Read once, so all five times below start out equal.
    const std::int64_t now = static_cast<std::int64_t>(pk::Clock::now());
    // Must stay the same text as ServerPayload::kPlaceholderUserID. With any other text
    // isRealUserID() would take it for a real ID, and restore() would then not adopt the one from
    // the server.
    user->setUserID("temporaryUUID");
    user->setExp(0);
    user->setCoin(1000);
    user->setStomach(0);
    user->setPhysical(1);
    user->setTrust(0);
    user->setTrustMinusTrashFlg(false);
    user->setNowStage(1);
    user->setTutorial(100);
    user->setGMozaicFlg(true);
    user->setHeartCount(3);
    user->setBathTime(now);
    user->setCleaningTime(now);
    user->setEatTime(now);
    user->setCareTime(now);
    user->setLastPlayTime(now);
    write(*user);
}

// Reads the file itself instead of through forEachEntry(), because an entry holds an array of
// texts and the number of stories is capped.
void ModelInitializer::initializeStoryModel() {
    if (alreadySeeded(StoryModel())) {
        return;
    }
    Dictionary* entries = pk::PlistReader::dictionaryWithContentsOfFile("story.plist");
    if (!entries) {
        noteSeeded("story.plist", 0);
        return;
    }
    int story = 0;
    for (const std::string& key : sortedKeys(*entries)) {
        // Counts the stories stored, not the entries read, so a skipped entry leaves room for a
        // later one.
        if (story == kStoryCount) {
            break;
        }
        Dictionary* entry = entries->dictionaryForKey(key);
        Value* title = entry ? entry->objectForKey("title") : nullptr;
        Array* panels = entry ? entry->arrayForKey("coment") : nullptr;
        // The order of the tests matters: panels is known to be non-null before count() is called,
        // and the loop below reads the array only when it is long enough.
        bool usable = isScalar(title) && panels && panels->count() >= kStoryPanels;
        for (int panel = 0; usable && panel < kStoryPanels; ++panel) {
            usable = isScalar(panels->objectAtIndex(panel));
        }
        if (!usable) {
            // Names the first thing found wrong. A missing, short or partly unusable array all
            // fall into the last case.
            pk::Log::warning("ModelInitializer: story.plist entry \"" + key + "\" lacks " +
                             (!entry             ? std::string("its dictionary")
                              : !isScalar(title) ? std::string("\"title\"")
                                                 : std::string("four \"coment\" texts")) +
                             "; skipped");
            continue;
        }
        // Stories are numbered by the rows actually stored, so row ID, level and pictures agree.
        ++story;
        // A skipped entry shifts the later ones down: if the third entry is unusable, the fourth
        // becomes story 3, gets level 1 and uses the pictures of story 3.
        StoryModel row;
        row.setLevel(storyLevel(story));
        row.setTitle(title->asString().c_str());
        row.setContent1(panels->objectAtIndex(0)->asString().c_str());
        row.setContent2(panels->objectAtIndex(1)->asString().c_str());
        row.setContent3(panels->objectAtIndex(2)->asString().c_str());
        row.setContent4(panels->objectAtIndex(3)->asString().c_str());
        // The first number is the story, padded to three digits, and the second the panel: story 7
        // gives "story_007_1_01.jpg" here.
        row.setImageName1(SQLiteAbstractModel::stringFromValue("story_%03d_%d_01.jpg", story, 1).c_str());
        row.setImageName2(SQLiteAbstractModel::stringFromValue("story_%03d_%d_01.jpg", story, 2).c_str());
        row.setImageName3(SQLiteAbstractModel::stringFromValue("story_%03d_%d_01.jpg", story, 3).c_str());
        row.setImageName4(SQLiteAbstractModel::stringFromValue("story_%03d_%d_01.jpg", story, 4).c_str());
        write(row);
    }
    noteSeeded("story.plist", story);
    // Too few stories only cause a warning; the seeding fails on this file only when it gave none.
    if (story < kStoryCount) {
        pk::Log::warning("ModelInitializer: story.plist gave " + std::to_string(story) + " of " +
                         std::to_string(kStoryCount) + " stories");
    }
}

void ModelInitializer::initializeFairyModel() {
    if (alreadySeeded(FairyModel())) {
        return;
    }
    // The key of an entry is not passed on to the row; it decides nothing but the order of
    // writing.
    int rows = forEachEntry("fairy.plist", {"name", "detail", "userLevel"},
                            [](const std::string&, const auto& texts) {
                                FairyModel row;
                                row.setName(texts.at("name").c_str());
                                row.setExplanation(texts.at("detail").c_str());
                                row.setUserLevel(decimal(texts.at("userLevel")));
                                write(row);
                            });
    noteSeeded("fairy.plist", rows);
}

void ModelInitializer::initializeFriendModel() {
    if (alreadySeeded(FriendModel())) {
        return;
    }
    int rows = forEachEntry("friend.plist", {"name", "userLevel", "storyID"},
                            [](const std::string&, const auto& texts) {
                                FriendModel row;
                                row.setName(texts.at("name").c_str());
                                row.setUserLevel(decimal(texts.at("userLevel")));
                                row.setStoryID(decimal(texts.at("storyID")));
                                write(row);
                            });
    noteSeeded("friend.plist", rows);
}

void ModelInitializer::initializeFoodModel() {
    if (alreadySeeded(FoodModel())) {
        return;
    }
    int rows = forEachEntry("food.plist", {"name", "userLevel", "available"},
                            [](const std::string&, const auto& texts) {
                                FoodModel row;
                                row.setName(texts.at("name").c_str());
                                row.setUserLevel(decimal(texts.at("userLevel")));
                                // Only the exact text "1" makes a food available. Any other
                                // scalar, "01" included, stores it as not available.
                                row.setAvailable(texts.at("available") == "1");
                                write(row);
                            });
    noteSeeded("food.plist", rows);
}

// The file holds one array under "maxExp" instead of keyed entries, so forEachEntry() does not
// fit. The position in the array stands for the level.
void ModelInitializer::initializeLevelModel() {
    if (alreadySeeded(LevelModel())) {
        return;
    }
    Dictionary* file = pk::PlistReader::dictionaryWithContentsOfFile("level.plist");
    if (!file) {
        noteSeeded("level.plist", 0);
        return;
    }
    Array* maxExps = file->arrayForKey("maxExp");
    if (!maxExps) {
        pk::Log::warning("ModelInitializer: level.plist lacks the \"maxExp\" array; no levels seeded");
        noteSeeded("level.plist", 0);
        return;
    }
    // Takes the length of the array, since the loop writes a row for every element. An empty array
    // counts as unusable.
    noteSeeded("level.plist", static_cast<int>(maxExps->count()));
    for (std::size_t i = 0; i < maxExps->count(); ++i) {
        Value* value = maxExps->objectAtIndex(i);
        LevelModel row;
        // Index 0 is level 1. An element that is no scalar still gets its row, with 0, so the
        // levels run on without a gap.
        row.setLevel(static_cast<int>(i) + 1);
        row.setMaxExp(isScalar(value) ? decimal(value->asString()) : 0);
        write(row);
    }
}

// Gives the player story 1. The row is looked up by story ID first, so a repeated seeding updates
// it instead of adding a second one. Without story 1 nothing is written.
void ModelInitializer::initializeUserStoryModel() {
    std::unique_ptr<StoryModel> story = StoryModel::findFirstByID(1);
    if (!story) {
        return;
    }
    std::unique_ptr<UserStoryModel> owned = UserStoryModel::findByStoryID(story->getID());
    if (!owned) {
        owned = UserStoryModel::create();
    }
    owned->setStoryID(story->getID());
    write(*owned);
}

void ModelInitializer::initializeUserItemModel() {
    // Pairs of item ID and amount: one of item 1 and twenty of item 3.
    const std::pair<int, int> items[] = {{1, 1}, {3, 20}};
    for (auto [itemID, amount] : items) {
        std::unique_ptr<UserItemModel> item = UserItemModel::findByItemID(itemID);
        if (!item) {
            item = UserItemModel::create();
        }
        item->setItemID(itemID);
        // Sets the amount instead of adding to it, so seeding again brings an existing row back to
        // the starting amount.
        item->setAmount(amount);
        write(*item);
    }
}

// Works like initializeUserStoryModel(), with food 1: no such food means no row, and an existing
// stock row is reused and set to 20.
void ModelInitializer::initializeUserFoodModel() {
    std::unique_ptr<FoodModel> food = FoodModel::findFirstByID(1);
    if (!food) {
        return;
    }
    std::unique_ptr<UserFoodModel> stock = UserFoodModel::findByFoodID(food->getID());
    if (!stock) {
        stock = UserFoodModel::create();
    }
    stock->setFoodID(food->getID());
    stock->setAmount(20);
    write(*stock);
}

// The data files shipped in assets/ must agree with each other and with the numbers the game's
// rules are built on (level cap, friend levels, fairy conditions, story count).
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/io/PlistReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using pk::Array;
using pk::Dictionary;
using pk::Value;

// The macro has to expand to a string literal, because it is joined to the next literal at compile
// time. The final slash lets path() append a bare file name.
const std::string kDataDir = PEBBLEKIN_SOURCE_DIR "/assets/Data/";

// The last entry of the maxExp table must equal this exactly, so the two change together.
constexpr int kExpCap = 7420;
// The level after this one, 54, must still be reachable within the table.
constexpr int kLastContentLevel = 53;
constexpr int kStoryCount = 120;
// Levels at which the friend button's count picture and the friend's pictures change.
const std::vector<int> kFriendLevels = {8, 14, 22, 27, 33, 39, 47, 55, 62, 68, 74};

// Friend forms a fairy needs, as the fairy book's condition line says it ("好友进化N次以上出现");
// fairies not listed read "出现时机" and need none.
const std::map<int, int> kFairyFormsByBook = {
    {3, 1},   {4, 1},   {5, 1},   {6, 2},   {15, 2},  {18, 2},  {16, 3},  {17, 3},
    {13, 4},  {14, 4},  {20, 5},  {21, 5},  {22, 6},  {23, 6},  {24, 7},  {26, 8},
    {27, 8},  {28, 9},  {29, 9},  {19, 10}, {31, 10}, {32, 11}, {33, 11}, {36, 12},
    {37, 12}, {34, 13}, {35, 13}, {41, 14}, {42, 14}, {38, 15}, {39, 15}, {40, 15}};
// A lower bound for fairy.plist, which may hold more. Entries that the map above does not list are
// expected to need 0 forms.
constexpr int kFairyBookEntries = 42;

// The fairy hint told after an evolution at a friend level points at a fairy that must be
// available from that level on.
const std::vector<std::pair<int, int>> kHintLevelToFairy = {{8, 3},   {22, 16}, {27, 14}, {33, 20}, {39, 22},
                                                            {55, 26}, {62, 28}, {68, 31}, {74, 32}};

std::string path(const std::string& name) {
    return kDataDir + name;
}

// Refuses empty text, signs, spaces and decimal points, so a value that passes is a plain
// non-negative number.
bool isDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Any code point of the CJK Unified Ideographs block, read from UTF-8 (E4 B8 80 .. E9 BF BF).
bool hasChinese(const std::string& text) {
    // Needs three bytes from i on; writing the bound as i + 2 avoids the unsigned wrap that size()
    // - 2 would have on short text. 好 is E5 A5 BD, so it matches at its first byte. The casts
    // matter because plain char may be signed, which would make E5 negative.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xE4 && b <= 0xE9 && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            return true;
        }
    }
    return false;
}

// A leaf the seeder reads as text.
std::string text(const Dictionary* entry, const std::string& key) {
    // A null entry and a missing key end the same way: a recorded failure and an empty string, so
    // the caller can go on. ASSERT is not possible in a function that returns a value.
    const pk::String* value = entry != nullptr ? entry->stringForKey(key) : nullptr;
    EXPECT_NE(value, nullptr) << "missing text \"" << key << "\"";
    return value != nullptr ? value->value() : std::string();
}

int decimal(const Dictionary* entry, const std::string& key) {
    const std::string value = text(entry, key);
    // Bad text is recorded as a failure but does not stop the test: "12a" is reported and then
    // read as 12, and text without leading digits as 0.
    EXPECT_TRUE(isDecimal(value)) << key << " = \"" << value << "\"";
    return std::atoi(value.c_str());
}

class SampleDataTest : public ::testing::Test {
protected:
    // The readers hand out raw pointers that no test deletes. The pool is a fixture member, so it
    // exists before the test body runs and lasts until after it; do not keep those pointers beyond
    // the test.
    pk::AutoreleasePool m_pool;

    // Returns null after recording the failure, so callers have to check before using the root.
    static Dictionary* plist(const std::string& name) {
        Dictionary* root = pk::PlistReader::dictionaryWithContentsOfFile(path(name));
        EXPECT_NE(root, nullptr) << name;
        return root;
    }

    // The entries of a seed file keyed "1", "2", …, checked to be exactly 1..n, in numeric order.
    static std::vector<Dictionary*> entries(const std::string& name) {
        std::vector<Dictionary*> result;
        Dictionary* root = plist(name);
        if (root == nullptr) {
            return result;
        }
        // Sorting by number matters: as text, "10" would come before "2" and the entries would
        // land at the wrong index.
        std::map<int, Dictionary*> byNumber;
        for (const std::string& key : root->allKeys()) {
            // The leading zero is refused because "01" and "1" would fall on the same number and
            // one would silently replace the other. It also rules out "0".
            EXPECT_TRUE(isDecimal(key) && key[0] != '0') << name << ": key \"" << key << "\"";
            Dictionary* entry = root->dictionaryForKey(key);
            EXPECT_NE(entry, nullptr) << name << ": entry " << key;
            byNumber[std::atoi(key.c_str())] = entry;
        }
        int expected = 1;
        for (const auto& [number, entry] : byNumber) {
            // Keys 1, 2, 4 fail here, since 4 meets an expected 3. When the check holds, result[i]
            // is the entry with key i + 1, which the tests use to turn an index into an ID.
            EXPECT_EQ(number, expected++) << name << ": keys are not 1..n";
            result.push_back(entry);
        }
        return result;
    }

    // Index i holds the highest EXP of level i + 1. The values must be plist integers, unlike the
    // numbers in the seed files, which are stored as text and go through decimal().
    static std::vector<int> maxExp() {
        std::vector<int> result;
        Dictionary* root = plist("level.plist");
        Array* array = root != nullptr ? root->arrayForKey("maxExp") : nullptr;
        EXPECT_NE(array, nullptr);
        if (array != nullptr) {
            for (const auto& value : *array) {
                EXPECT_EQ(value->type(), Value::Type::Integer);
                result.push_back(value->asInt());
            }
        }
        return result;
    }

    // The level that a given EXP belongs to: the first row whose maxExp is at least it.
    static int levelFor(const std::vector<int>& table, int exp) {
        // With a table of 10, 30, 60 an EXP of 10 is level 1, 11 is level 2 and 60 is level 3. An
        // EXP above the last row, such as 61, falls through to level 1. The result is meaningful
        // only for a rising table.
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i] >= exp) {
                return static_cast<int>(i) + 1;
            }
        }
        return 1;
    }
};

TEST_F(SampleDataTest, EveryFileIsAnXmlPropertyListOrParsesAsJson) {
    for (const char* name : {"level.plist", "food.plist", "friend.plist", "friendAnimation.plist",
                             "fairy.plist", "story.plist"}) {
        const std::string content = pk::FileUtils::sharedFileUtils()->getStringFromFile(path(name));
        // A prefix test that admits the XML form of a property list and turns away the binary one;
        // the next line then checks that it parses.
        EXPECT_EQ(content.rfind("<?xml", 0), 0u) << name;
        EXPECT_NE(plist(name), nullptr);
    }
    for (const char* name : {"grumboData.json", "information_app_data_grumbo_android.json"}) {
        EXPECT_NE(pk::JsonReader::dictionaryWithContentsOfFile(path(name)), nullptr) << name;
    }
}

TEST_F(SampleDataTest, LevelTableRisesToTheCapAndReachesEveryFriendLevel) {
    const std::vector<int> table = maxExp();
    ASSERT_FALSE(table.empty());
    EXPECT_GE(table.front(), 0);
    EXPECT_EQ(table.back(), kExpCap);
    for (std::size_t i = 1; i < table.size(); ++i) {
        // Strictly rising, because two equal neighbours would leave the higher level without an
        // EXP of its own.
        EXPECT_LT(table[i - 1], table[i]) << "level " << i + 1;
    }
    std::vector<int> mustReach = kFriendLevels;
    mustReach.push_back(kLastContentLevel + 1);
    for (const int level : mustReach) {
        ASSERT_LE(level, static_cast<int>(table.size()));
        // A level begins one above the maximum of the level before it, and that maximum sits at
        // index level - 2. For level 8 this is table[6] + 1. The smallest level checked is 8, so
        // the index cannot go below 0.
        const int firstExp = table[level - 2] + 1;
        EXPECT_LE(firstExp, kExpCap) << "level " << level;
        EXPECT_EQ(levelFor(table, firstExp), level);
        // One EXP less is exactly the previous level's maximum, so it must still count as that
        // level. Together with the line above, this pins the boundary from both sides.
        EXPECT_EQ(levelFor(table, firstExp - 1), level - 1);
    }
}

TEST_F(SampleDataTest, FriendFormsArriveAtTheFriendLevels) {
    const std::vector<Dictionary*> friends = entries("friend.plist");
    // Has to be fatal: the loop uses one index for both lists.
    ASSERT_EQ(friends.size(), kFriendLevels.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        SCOPED_TRACE("friend " + std::to_string(i + 1));
        EXPECT_EQ(decimal(friends[i], "userLevel"), kFriendLevels[i]);
        const int story = decimal(friends[i], "storyID");
        // An upper bound is enough against negative IDs too, since decimal() reports text with a
        // sign.
        EXPECT_LE(story, kStoryCount);
        const std::string name = text(friends[i], "name");
        EXPECT_TRUE(hasChinese(name)) << name;
        names.insert(name);
    }
    // A set drops repeats, so equal sizes mean that no two forms share a name.
    EXPECT_EQ(names.size(), friends.size());
}

TEST_F(SampleDataTest, FriendActionsHaveOneEntryPerForm) {
    Dictionary* root = plist("friendAnimation.plist");
    ASSERT_NE(root, nullptr);
    for (const char* action : {"Action1", "Action2"}) {
        SCOPED_TRACE(action);
        Array* list = root->arrayForKey(action);
        ASSERT_NE(list, nullptr);
        // One entry per friend level, so an action can be looked up by the form's index.
        ASSERT_EQ(list->count(), kFriendLevels.size());
        for (std::size_t i = 0; i < list->count(); ++i) {
            Dictionary* entry = list->dictionaryAtIndex(i);
            ASSERT_NE(entry, nullptr);
            const std::string delay = text(entry, "delay");
            char* end = nullptr;
            const double seconds = std::strtod(delay.c_str(), &end);
            // The end pointer must have moved and must stand on the terminator: empty text fails
            // the first condition, "0.5s" the second. Both limits are exclusive, so 0 and 2 fail.
            EXPECT_TRUE(end != delay.c_str() && *end == '\0' && seconds > 0.0 && seconds < 2.0) << delay;
            const std::string reverse = text(entry, "reverseFlag");
            // The flag is text, not a plist boolean, and just these two spellings pass.
            EXPECT_TRUE(reverse == "true" || reverse == "false") << reverse;
        }
    }
}

TEST_F(SampleDataTest, FoodsAreTheStartingFoodAndFifteenFarmFoods) {
    const std::vector<Dictionary*> foods = entries("food.plist");
    ASSERT_EQ(foods.size(), 16u);
    std::set<std::string> names;
    int previousLevel = 0;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        SCOPED_TRACE("food " + std::to_string(i + 1));
        const std::string name = text(foods[i], "name");
        EXPECT_TRUE(hasChinese(name)) << name;
        names.insert(name);
        EXPECT_EQ(text(foods[i], "available"), "1");
        const int level = decimal(foods[i], "userLevel");
        // Levels may repeat but not fall: 1, 1, 3 passes and 1, 3, 2 fails. The max with 1 keeps
        // the first food from having level 0.
        EXPECT_GE(level, std::max(previousLevel, 1));
        previousLevel = level;
    }
    EXPECT_EQ(names.size(), foods.size());
    EXPECT_EQ(decimal(foods[0], "userLevel"), 1);
}

TEST_F(SampleDataTest, FairyThresholdsAgreeWithTheBookConditions) {
    const std::vector<Dictionary*> fairies = entries("fairy.plist");
    // Fatal because the hints below index this list directly, up to fairy 32.
    ASSERT_GE(fairies.size(), static_cast<std::size_t>(kFairyBookEntries));
    std::set<std::string> names;
    for (std::size_t i = 0; i < fairies.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        SCOPED_TRACE("fairy " + std::to_string(id));
        const auto listed = kFairyFormsByBook.find(id);
        // A fairy outside the map, such as 1, must say 0. A changed threshold in the data
        // therefore fails until the map follows it.
        EXPECT_EQ(decimal(fairies[i], "userLevel"), listed != kFairyFormsByBook.end() ? listed->second : 0);
        const std::string name = text(fairies[i], "name");
        EXPECT_TRUE(hasChinese(name)) << name;
        EXPECT_TRUE(hasChinese(text(fairies[i], "detail")));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), fairies.size());

    // Owned forms at a friend level = that form's position in the arrival order.
    for (const auto& [level, fairy] : kHintLevelToFairy) {
        // Level 22 is third in kFriendLevels, so form is 3. Its hint names fairy 16, which needs 3
        // forms, and the check holds with nothing to spare.
        const auto form =
            std::find(kFriendLevels.begin(), kFriendLevels.end(), level) - kFriendLevels.begin() + 1;
        // Fairy IDs start at 1 and the vector at 0. The hinted fairy may need fewer forms than are
        // owned, but not more.
        EXPECT_LE(decimal(fairies[fairy - 1], "userLevel"), form) << "hint at level " << level;
    }
}

TEST_F(SampleDataTest, StoriesHaveTitlesAndFourDistinctPanels) {
    const std::vector<Dictionary*> stories = entries("story.plist");
    ASSERT_EQ(stories.size(), static_cast<std::size_t>(kStoryCount));
    std::set<std::string> titles;
    // Declared outside the loop, so panels are compared across the whole file: 120 stories with 4
    // panels each give 480 different texts.
    std::set<std::string> panels;
    for (std::size_t i = 0; i < stories.size(); ++i) {
        SCOPED_TRACE("story " + std::to_string(i + 1));
        const std::string title = text(stories[i], "title");
        EXPECT_TRUE(hasChinese(title)) << title;
        titles.insert(title);
        // The key has to be spelled as it is in the data file.
        Array* coment = stories[i]->arrayForKey("coment");
        ASSERT_NE(coment, nullptr);
        ASSERT_EQ(coment->count(), 4u);
        for (std::size_t p = 0; p < 4; ++p) {
            const pk::String* panel = coment->stringAtIndex(p);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(hasChinese(panel->value())) << panel->value();
            // insert() reports false in second when the text is already in the set, which names
            // the repeated panel at once.
            EXPECT_TRUE(panels.insert(panel->value()).second) << "repeated panel " << panel->value();
        }
    }
    EXPECT_EQ(titles.size(), stories.size());
}

TEST_F(SampleDataTest, GrumboWordsAreSafeFormatsAndEveryRankHasLuckWords) {
    Dictionary* root = pk::JsonReader::dictionaryWithContentsOfFile(path("grumboData.json"));
    ASSERT_NE(root, nullptr);
    Array* speak = root->arrayForKey("gruSpeak");
    ASSERT_NE(speak, nullptr);
    ASSERT_GT(speak->count(), 0u);
    int withName = 0;
    for (std::size_t i = 0; i < speak->count(); ++i) {
        const pk::String* word = speak->stringAtIndex(i);
        ASSERT_NE(word, nullptr);
        const std::string& w = word->value();
        EXPECT_TRUE(hasChinese(w)) << w;
        // The name is formatted into the word, so "%s" may appear once and no other directive.
        const auto percent = w.find('%');
        if (percent != std::string::npos) {
            // compare() takes at most two characters from the percent sign, so a lone "%" at the
            // end of a word is unequal, as are "%d" and "%%".
            EXPECT_EQ(w.compare(percent, 2, "%s"), 0) << w;
            EXPECT_EQ(w.find('%', percent + 1), std::string::npos) << w;
            ++withName;
        }
    }
    // At least one word has to use the name; otherwise the checks on the directive would pass
    // without having tested anything.
    EXPECT_GT(withName, 0);

    Dictionary* luck = root->dictionaryForKey("LuckWord");
    ASSERT_NE(luck, nullptr);
    // The exact count, together with the lookup of "1" to "7" below, leaves no room for an extra
    // rank or a differently written key.
    EXPECT_EQ(luck->count(), 7u);
    for (int rank = 1; rank <= 7; ++rank) {
        Array* words = luck->arrayForKey(std::to_string(rank));
        ASSERT_NE(words, nullptr) << "rank " << rank;
        ASSERT_GT(words->count(), 0u);
        for (std::size_t i = 0; i < words->count(); ++i) {
            ASSERT_NE(words->stringAtIndex(i), nullptr);
            EXPECT_TRUE(hasChinese(words->stringAtIndex(i)->value()));
        }
    }
}

TEST_F(SampleDataTest, InformationAppListHasQueryKeysAndPackages) {
    Dictionary* root =
        pk::JsonReader::dictionaryWithContentsOfFile(path("information_app_data_grumbo_android.json"));
    ASSERT_NE(root, nullptr);
    Array* apps = root->arrayForKey("data");
    ASSERT_NE(apps, nullptr);
    ASSERT_GT(apps->count(), 0u);
    for (std::size_t i = 0; i < apps->count(); ++i) {
        Dictionary* app = apps->dictionaryAtIndex(i);
        ASSERT_NE(app, nullptr);
        // The key goes into the page address unescaped.
        const std::string key = text(app, "appkey");
        // Checked by itself because all_of is true for empty text.
        EXPECT_FALSE(key.empty());
        // Letters, digits and the underscore keep their meaning in a URL without escaping; a
        // space, "&" or "%" would not.
        EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        })) << key;
        // Only asks for a dot somewhere, as in the dotted form of Android package names.
        EXPECT_NE(text(app, "packagekey").find('.'), std::string::npos);
    }
}

} // namespace

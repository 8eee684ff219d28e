/*
 * Checks how JSON text and files become words, strings, numbers and value objects, and what comes
 * back when data is absent or of the wrong kind. A JsonUtil keeps the root of the file it opened
 * last, and the getters read from that root. The static converters work on text alone. Word picks
 * use the shared random source, which the tests script.
 */
#include "game/care/JsonUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace {

class JsonUtilTest : public pk::test::SceneResources {
protected:
    void TearDown() override {
        // Scripted draws live in shared state, so they are dropped here or they could reach the
        // next test.
        pk::Random::reset();
        SceneResources::TearDown();
    }
};

TEST_F(JsonUtilTest, WordsArePickedByTheDrawAmongTheStringItemsOnly) {
    write("words.json", R"({"gruSpeak": ["a", 7, "b", null, "c"],
                            "LuckWord": {"1": ["lucky"], "2": [], "3": "not a list", "4": [1, 2]},
                            "version": "12", "title": "x"})");
    JsonUtil json;
    ASSERT_TRUE(json.openJsonFile("words.json"));
    // Only a, b and c count as items, so the draw is taken modulo 3: 0, 1 and 2 pick them in order
    // and 4 picks b again.
    pk::Random::scriptLrand48({0, 1, 2, 4});
    EXPECT_EQ(json.getGrumboSpeakWord(0), "a");
    EXPECT_EQ(json.getGrumboSpeakWord(3), "b");
    EXPECT_EQ(json.getGrumboSpeakWord(0), "c");
    EXPECT_EQ(json.getGrumboSpeakWord(0), "b") << "4 mod 3 string items";
    pk::Random::scriptLrand48({5});
    EXPECT_EQ(json.getLuckWord(1), "lucky");
    // An empty list, a value that is no list, a list without strings and an absent rank all give
    // an empty word.
    for (int rank : {2, 3, 4, 7}) {
        EXPECT_EQ(json.getLuckWord(rank), "") << "rank " << rank;
    }
    EXPECT_EQ(json.getString("version"), "12");
    EXPECT_EQ(json.getInteger("version"), 12);
    // Text that is not a number reads as 0.
    EXPECT_EQ(json.getInteger("title"), 0);
    EXPECT_EQ(json.getString("missing"), "");
}

TEST_F(JsonUtilTest, MissingOrBrokenFilesKeepNoRoot) {
    write("broken.json", "{\"gruSpeak\": [");
    write("list.json", "[\"a\"]");
    JsonUtil json;
    EXPECT_FALSE(json.openJsonFile("none.json"));
    EXPECT_FALSE(json.openJsonFile("broken.json"));
    EXPECT_EQ(json.root(), nullptr);
    EXPECT_EQ(json.getGrumboSpeakWord(0), "");
    // A list is valid JSON, so opening succeeds; only the lookups by name come back empty.
    ASSERT_TRUE(json.openJsonFile("list.json"));
    EXPECT_EQ(json.getString("gruSpeak"), "") << "a root that is no object has no members";
    EXPECT_EQ(json.getLuckWord(1), "");
}

TEST_F(JsonUtilTest, TheDownloadedCharacterDataComesFirst) {
    pk::test::TempDir writable;
    // The writable folder is still empty here, so the first open falls back to the packaged file.
    pk::FileUtils::sharedFileUtils()->setWritablePath(writable.path());
    write(JsonUtil::kCharacterDataFile, R"({"gruSpeak": ["packaged"]})");
    JsonUtil json;
    ASSERT_TRUE(json.openCharacterData());
    EXPECT_EQ(json.getGrumboSpeakWord(0), "packaged");
    writable.write(JsonUtil::kCharacterDataFile, R"({"gruSpeak": ["downloaded"]})");
    // The file has to be opened again for the new data to replace the root already held.
    ASSERT_TRUE(json.openCharacterData());
    EXPECT_EQ(json.getGrumboSpeakWord(0), "downloaded");
}

TEST_F(JsonUtilTest, ConvertersGiveValueObjects) {
    auto* object =
        dynamic_cast<pk::Dictionary*>(JsonUtil::JSONObjectWithString(R"({"n": 3, "b": true, "z": null})"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->intValue("n"), 3);
    EXPECT_TRUE(object->boolValue("b"));
    EXPECT_EQ(object->objectForKey("z"), nullptr);
    ASSERT_NE(JsonUtil::parseArray("[1, null, 2]"), nullptr);
    // Nulls are dropped from arrays, so three items become two.
    EXPECT_EQ(JsonUtil::parseArray("[1, null, 2]")->count(), 2u);
    EXPECT_EQ(JsonUtil::parseObject("[1]"), nullptr);
    auto* named = dynamic_cast<pk::Dictionary*>(JsonUtil::dictionaryWithJson("root", "[1]"));
    ASSERT_NE(named, nullptr);
    // A list gets wrapped in a dictionary under the given name; with an empty name the bare array
    // comes back.
    EXPECT_NE(named->arrayForKey("root"), nullptr);
    EXPECT_NE(dynamic_cast<pk::Array*>(JsonUtil::dictionaryWithJson("", "[1]")), nullptr);
    EXPECT_EQ(JsonUtil::parseValue("{"), nullptr);
}

} // namespace

/*
 * Exercises the JSON reader on text and on files: which value kinds come out, how malformed or
 * wrongly rooted input ends in null with one log line, where nesting is cut off, and whether
 * randomly damaged text can bring it down. The values come back as plain pointers that no test
 * releases, so an AutoreleasePool is opened before parsing. A LogCapture counts the lines written
 * while it lives, which is why it is created just before the calls it measures. The file test
 * changes the shared FileUtils and puts its search paths back at the end.
 */
#include "engine/io/JsonReader.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/LogCapture.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <random>

namespace pk {
namespace {

// Repeats open, then close, depth times with nothing between them: ("[", "]", 2) gives [[]]. With
// an object opener the innermost value is missing, as in {"a":{"a":}}, so that text is malformed
// at any depth above zero. An empty close leaves the text unterminated.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * depth);
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonReaderTest, ValuesFollowTheConversionRules) {
    AutoreleasePool pool;
    Dictionary* d = JsonReader::dictionaryWithString(R"({
        "s": "又是香蕉", "n": 3, "f": 2.5, "neg": -1, "big": 18446744073709551615,
        "t": true, "no": false, "nil": null,
        "arr": [1, null, "x", [], {}], "obj": {"a": {"b": "c"}}, "dup": 1, "dup": 2
    })");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stringValue("s"), "又是香蕉");
    // Numbers all become Float, integral or not. The big value is 2^64 - 1, beyond a signed 64-bit
    // integer, and still has to arrive as a number.
    for (const char* key : {"n", "f", "neg", "big", "dup"}) {
        ASSERT_NE(d->objectForKey(key), nullptr) << key;
        EXPECT_EQ(d->objectForKey(key)->type(), Value::Type::Float) << key;
    }
    EXPECT_EQ(d->stringValue("n"), "3"); // integral numbers print without a fraction
    EXPECT_DOUBLE_EQ(d->doubleValue("f"), 2.5);
    EXPECT_EQ(d->intValue("neg"), -1);
    // For a repeated key the last value wins.
    EXPECT_EQ(d->intValue("dup"), 2);
    EXPECT_EQ(d->objectForKey("t")->type(), Value::Type::Bool);
    EXPECT_TRUE(d->boolValue("t"));
    // The default passed here is true, so false can only come from the stored value.
    EXPECT_FALSE(d->boolValue("no", true));
    EXPECT_EQ(d->objectForKey("nil"), nullptr);

    Array* arr = d->arrayForKey("arr");
    ASSERT_NE(arr, nullptr);
    ASSERT_EQ(arr->count(), 4u); // the null is skipped
    // Skipping the null shifts what follows it: "x" is at index 2 in the text and at index 1 here.
    EXPECT_EQ(arr->stringAtIndex(1)->value(), "x");
    EXPECT_NE(arr->arrayAtIndex(2), nullptr);
    EXPECT_NE(arr->dictionaryAtIndex(3), nullptr);
    EXPECT_EQ(d->dictionaryForKey("obj")->dictionaryForKey("a")->stringValue("b"), "c");

    Value* scalar = JsonReader::parse("  42 ");
    ASSERT_NE(scalar, nullptr);
    EXPECT_EQ(scalar->type(), Value::Type::Float);
    // A literal null parses to a null pointer, the same result as a failure, so the pointer alone
    // cannot tell a caller which of the two happened.
    EXPECT_EQ(JsonReader::parse("null"), nullptr);
    EXPECT_NE(JsonReader::parse("\xEF\xBB\xBF{}"), nullptr); // byte-order mark
}

TEST(JsonReaderTest, MalformedOrWrongRootGivesNullAndOneLogLine) {
    AutoreleasePool pool;
    const std::string texts[] = {"",    "{",       "{\"a\":}", "[1,2,]",       "{\"a\":1} x", "\"\xff\xfe\"",
                                 "NaN", "{'a':1}", "[1 2]",    "<html></html>"};
    for (const std::string& text : texts) {
        // A fresh capture for each text keeps the count per text, so two lines for one input
        // cannot hide behind none for another.
        LogCapture log;
        EXPECT_EQ(JsonReader::parse(text), nullptr) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
    LogCapture log;
    EXPECT_EQ(JsonReader::dictionaryWithString("[1]"), nullptr);
    EXPECT_EQ(JsonReader::arrayWithString("{}"), nullptr);
    // Counted before the valid call below: two wrong roots, one line each.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_NE(JsonReader::arrayWithString("[1]"), nullptr);
}

TEST(JsonReaderTest, DeepNestingIsRefusedWithoutCrashing) {
    AutoreleasePool pool;
    struct Case {
        std::string text;
        bool accepted;
    };
    // The limit is inclusive: kMaxDepth levels are accepted and one more is refused.
    const Case cases[] = {
        {nested("[", "]", 100000), false},
        {nested("{\"a\":", "}", 100000), false},
        {nested("[", "]", JsonReader::kMaxDepth + 1), false},
        {nested("[", "]", JsonReader::kMaxDepth), true},
        {nested("[", "", 100000), false}, // unterminated as well as deep
    };
    for (const Case& c : cases) {
        LogCapture log;
        Value* v = JsonReader::parse(c.text);
        // The size serves as the failure message because the text itself can be 200000 characters
        // long.
        EXPECT_EQ(v != nullptr, c.accepted) << c.text.size();
        // Some of these texts are also malformed further in. The "deeper" line shows that the
        // depth check ended the parse before the reader got to the missing value or terminator.
        EXPECT_EQ(log.count("deeper"), c.accepted ? 0u : 1u) << c.text.size();
    }
}

TEST(JsonReaderTest, FilesAreFoundThroughTheSearchPaths) {
    AutoreleasePool pool;
    test::TempDir root;
    root.write("Data/grumboData.json", R"({"luck": ["大吉"]})");
    FileUtils::sharedFileUtils()->setResourceRoot(root.path());
    FileUtils::sharedFileUtils()->setSearchPaths({"Data"});

    Dictionary* d = JsonReader::dictionaryWithContentsOfFile("grumboData.json");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->arrayForKey("luck")->stringAtIndex(0)->value(), "大吉");

    LogCapture log;
    EXPECT_EQ(JsonReader::valueWithContentsOfFile("none.json"), nullptr);
    EXPECT_TRUE(log.contains("none.json"));
    EXPECT_EQ(log.lines().size(), 1u);
    // FileUtils is shared by the whole process, so the search path must not stay set for later
    // tests.
    FileUtils::sharedFileUtils()->setSearchPaths({});
}

// Random damage to the kinds of text the servers send: every outcome is a value or null with a
// log line, never a crash or a hang.
TEST(JsonReaderTest, DamagedTextNeverCrashes) {
    const std::vector<std::string> seeds = {
        FileUtils::sharedFileUtils()->getStringFromFile(PEBBLEKIN_SOURCE_DIR "/assets/Data/grumboData.json"),
        R"({"force_update":1,"latest_version":"1.2.10","url":"https://example.com/app?id=1"})",
        R"({"enableFlg":"1","backGround":"http:\/\/h\/a.png","scheme":"\u5927\u53d4\ud83d\ude00"})",
        R"({"serverFlg":1,"userId":"abc","exp":1.5e3,"yen":-0,"lv":[1,2,{"x":null}],"t":true,"f":false})",
        nested("[", "]", 40) + nested("{\"a\":", "}", 40),
    };
    // Contains a NUL on purpose. The length is therefore taken with sizeof, less one for the
    // terminator; strlen would stop at the embedded NUL.
    const char pieces[] = "{}[]\",:0-.eE\\u\x00\xff\xc3 tfn";
    // The fixed seed yields the same numbers on each run, so a failing round can be repeated with
    // the same build.
    std::mt19937 random(424242);
    LogCapture quiet;
    for (int round = 0; round < 20000; ++round) {
        // One pool per round lets go of that round's values instead of piling them up over 20000
        // rounds.
        AutoreleasePool pool;
        std::string text = seeds[random() % seeds.size()];
        int edits = 1 + static_cast<int>(random() % 6);
        // Truncation at position 0 leaves the text empty. The loop then has to end, since random()
        // % text.size() would divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                text[at] = static_cast<char>(random());
                break;
            case 1:
                text[at] = pieces[random() % (sizeof pieces - 1)];
                break;
            case 2:
                // Copies 0 to 15 bytes from elsewhere in the text; substr shortens the piece at
                // the end of the string.
                text.insert(at, text.substr(random() % text.size(), random() % 16));
                break;
            default:
                text.resize(at);
            }
        }
        // The results are ignored: the test passes by getting through all rounds. The second call
        // adds the root check to the same text.
        JsonReader::parse(text, "fuzz");
        JsonReader::dictionaryWithString(text, "fuzz");
    }
}

} // namespace
} // namespace pk

/*
 * Checks the property list reader on XML, binary and broken input, and checks that what
 * PlistWriter writes reads back with the same values. The fixture points the shared FileUtils at a
 * temporary root with Data as its search path, so tests write below Data/ and ask for a file by
 * its bare name. Its pool is open for the whole test, and the values are plain pointers that no
 * test releases. Bad input must give null and one log line that tells where the trouble was.
 */
#include "engine/io/PlistReader.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/LogCapture.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistWriter.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace pk {
namespace {

// One entry for each kind the reader has to tell apart, plus an escaped ampersand, a nested
// dictionary with an array, and an empty dictionary.
const char kSeedXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>10</key>
    <dict>
        <key>name</key><string>香蕉 &amp; 苹果</string>
        <key>userLevel</key><string>3</string>
        <key>coment</key>
        <array><string>一</string><string>二</string></array>
    </dict>
    <key>count</key><integer>-42</integer>
    <key>ratio</key><real>0.25</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2013-05-01T12:30:00Z</date>
    <key>blob</key><data>aGVsbG8=</data>
    <key>empty</key><dict/>
</dict>
</plist>
)";

// {"level": 3, "list": ["a", "b"], "name": "绿豆", "ok": true, "ratio": 0.5} in the binary form.
const char kBinary[] = "\x62\x70\x6c\x69\x73\x74\x30\x30\xd5\x01\x03\x05\x07\x09\x02\x04\x06\x08\x0a\x54"
                       "\x6e\x61\x6d\x65\x62\x7e\xff\x8c\x46\x55\x6c\x65\x76\x65\x6c\x10\x03\x55\x72\x61"
                       "\x74\x69\x6f\x22\x3f\x00\x00\x00\x52\x6f\x6b\x09\x54\x6c\x69\x73\x74\xa2\x0b\x0c"
                       "\x51\x61\x51\x62\x08\x13\x18\x1d\x23\x25\x2b\x30\x33\x34\x39\x3c\x3e\x00\x00\x00"
                       "\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x0d\x00\x00\x00\x00\x00\x00\x00"
                       "\x00\x00\x00\x00\x00\x00\x00\x00\x40";

// A depth of 2 gives two array elements, one inside the other, within the plist element. That
// outer element does not count toward kMaxDepth, as exactly kMaxDepth arrays are still accepted.
std::string nestedArrays(int depth) {
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</array>";
    }
    return text + "</plist>";
}

class PlistReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::sharedFileUtils()->setResourceRoot(root.path());
        FileUtils::sharedFileUtils()->setSearchPaths({"Data"});
    }
    // FileUtils is shared, so the search path is taken back even when a test stops at a failed
    // ASSERT.
    void TearDown() override { FileUtils::sharedFileUtils()->setSearchPaths({}); }

    AutoreleasePool pool;
    test::TempDir root;
};

TEST_F(PlistReaderTest, XmlValuesKeepTheirKinds) {
    root.write("Data/food.plist", kSeedXml);
    LogCapture log;
    Dictionary* d = PlistReader::dictionaryWithContentsOfFile("food.plist");
    ASSERT_NE(d, nullptr);
    // A good document must not log anything, which gives weight to the counts in the bad-input
    // test.
    EXPECT_TRUE(log.lines().empty());

    Dictionary* entry = d->dictionaryForKey("10");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->stringValue("name"), "香蕉 & 苹果");
    // Stored as a string in the file; intValue converts it on reading.
    EXPECT_EQ(entry->intValue("userLevel"), 3);
    ASSERT_NE(entry->arrayForKey("coment"), nullptr);
    EXPECT_EQ(entry->arrayForKey("coment")->stringAtIndex(1)->value(), "二");

    ASSERT_EQ(d->objectForKey("count")->type(), Value::Type::Integer);
    EXPECT_EQ(d->intValue("count"), -42);
    ASSERT_EQ(d->objectForKey("ratio")->type(), Value::Type::Float);
    EXPECT_DOUBLE_EQ(d->doubleValue("ratio"), 0.25);
    EXPECT_EQ(d->objectForKey("on")->type(), Value::Type::Bool);
    EXPECT_TRUE(d->boolValue("on"));
    // The default is true, so false proves that the value was read from the file.
    EXPECT_FALSE(d->boolValue("off", true));
    // Dates and data have no value kind of their own here: both arrive as the text between the
    // tags. Data is still in base64, so a caller that wants the bytes must decode it.
    EXPECT_EQ(d->stringValue("when"), "2013-05-01T12:30:00Z");
    EXPECT_EQ(d->stringValue("blob"), "aGVsbG8=");
    ASSERT_NE(d->dictionaryForKey("empty"), nullptr);
    // An empty dictionary element gives an empty dictionary and not null, so callers can tell it
    // from a missing key.
    EXPECT_EQ(d->dictionaryForKey("empty")->count(), 0u);
}

TEST_F(PlistReaderTest, BinaryListsReadLikeXml) {
    // The bytes contain NULs, so the length has to be given explicitly. The - 1 drops the
    // literal's terminator; a binary list is read from the trailer at its very end, and one extra
    // byte would shift it.
    Dictionary* d = PlistReader::dictionaryWithData(std::string_view(kBinary, sizeof kBinary - 1));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stringValue("name"), "绿豆");
    EXPECT_EQ(d->objectForKey("level")->type(), Value::Type::Integer);
    EXPECT_EQ(d->intValue("level"), 3);
    EXPECT_DOUBLE_EQ(d->doubleValue("ratio"), 0.5);
    EXPECT_TRUE(d->boolValue("ok"));
    ASSERT_NE(d->arrayForKey("list"), nullptr);
    EXPECT_EQ(d->arrayForKey("list")->count(), 2u);
}

// One dictionary whose key is "a", NUL, "b" in UTF-16 and whose value is "v".
const unsigned char kNulKeyBinary[] = {'b',  'p',  'l',  'i',  's',  't',  '0', '0',  0xd1, 0x01, 0x02,
                                       0x63, 0x00, 'a',  0x00, 0x00, 0x00, 'b', 0x51, 'v',  0x08, 0x0b,
                                       0x12, 0,    0,    0,    0,    0,    0,   0x01, 0x01, 0,    0,
                                       0,    0,    0,    0,    0,    0x03, 0,   0,    0,    0,    0,
                                       0,    0,    0x00, 0,    0,    0,    0,   0,    0,    0,    0x14};

TEST_F(PlistReaderTest, BinaryKeyWithANulByteIsCutThere) {
    // This array is built from a list of bytes and has no terminator, so the full sizeof is right
    // here, unlike for kBinary.
    Dictionary* d = PlistReader::dictionaryWithData(
        std::string_view(reinterpret_cast<const char*>(kNulKeyBinary), sizeof kNulKeyBinary));
    ASSERT_NE(d, nullptr);
    // The three-character key comes back as "a" alone, and its value is found under the shortened
    // name.
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(d->stringValue("a"), "v");
}

TEST_F(PlistReaderTest, BadInputGivesNullAndOneLogLine) {
    root.write("Data/list.plist", "<plist><array><string>a</string></array></plist>");
    root.write("Data/broken.plist", "<plist><dict><key>a</key>");
    root.write("Data/empty.plist", "");
    struct Case {
        const char* what;
        // A function and not a finished result, so that the read happens after the loop has opened
        // its LogCapture.
        std::function<Value*()> read;
        const char* logged;
    };
    // The last column is what the log line must contain: the file name for files, the name passed
    // in for data from memory, and "deeper" for nesting. The truncated case keeps the first 40
    // bytes, so the header is intact but the trailer is gone.
    const Case cases[] = {
        {"missing file", [] { return PlistReader::dictionaryWithContentsOfFile("none.plist"); },
         "none.plist"},
        {"unclosed XML", [] { return PlistReader::dictionaryWithContentsOfFile("broken.plist"); },
         "broken.plist"},
        {"empty file", [] { return PlistReader::arrayWithContentsOfFile("empty.plist"); }, "empty.plist"},
        {"array asked as dictionary", [] { return PlistReader::dictionaryWithContentsOfFile("list.plist"); },
         "list.plist"},
        {"garbage", [] { return PlistReader::valueWithData("not a plist at all", "mem"); }, "mem"},
        {"truncated binary", [] { return PlistReader::valueWithData(std::string_view(kBinary, 40), "bin"); },
         "bin"},
        {"too deep",
         [] { return PlistReader::valueWithData(nestedArrays(PlistReader::kMaxDepth + 1), "deep"); },
         "deeper"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.read(), nullptr) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    // The same file that was refused as a dictionary is good as an array, so that refusal was
    // about the kind of the root and not about the content.
    EXPECT_NE(PlistReader::arrayWithContentsOfFile("list.plist"), nullptr);
    // The other side of the "too deep" case: the limit itself is still accepted.
    EXPECT_NE(PlistReader::valueWithData(nestedArrays(PlistReader::kMaxDepth)), nullptr);
}

TEST_F(PlistReaderTest, WriterOutputReadsBackTheSameValues) {
    Dictionary* d = Dictionary::create();
    // Angle brackets, an ampersand and quotes have a meaning in XML, so this comes back unchanged
    // only if the writer escapes them.
    d->setObject(String::create("<名字> & \"引号\""), "name");
    d->setObject(Integer::create(-7), "int");
    // 0.1 has no exact binary form, so the writer must print enough digits to reach the same
    // double again; a rounded six-digit print would be enough here but not for every value.
    d->setObject(Float::create(0.1), "real");
    Array* list = Array::create();
    list->addObject(Bool::create(true));
    list->addObject(Dictionary::create());
    d->setObject(list, "list");

    std::string path = root.file("out.plist");
    ASSERT_TRUE(PlistWriter::writeToFile(d, path));
    // The file lies in the root and not in Data, so it is read by its path and not by a bare name.
    Dictionary* back = PlistReader::dictionaryWithContentsOfFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stringValue("name"), "<名字> & \"引号\"");
    EXPECT_EQ(back->objectForKey("int")->type(), Value::Type::Integer);
    EXPECT_EQ(back->intValue("int"), -7);
    EXPECT_EQ(back->doubleValue("real"), 0.1); // exact: no digits lost
    ASSERT_NE(back->arrayForKey("list"), nullptr);
    EXPECT_TRUE(back->arrayForKey("list")->objectAtIndex(0)->asBool());
    EXPECT_NE(back->arrayForKey("list")->dictionaryAtIndex(1), nullptr);

    // A container that holds itself cannot be written.
    Array* loop = Array::create();
    loop->addObject(loop);
    LogCapture log;
    // Following the array into itself would never end, so the writer has to notice the loop, log
    // it once and give up.
    EXPECT_FALSE(PlistWriter::writeToFile(loop, root.file("loop.plist")));
    EXPECT_EQ(log.lines().size(), 1u);
    // Takes the array out of itself again; an object that holds a reference to itself would not be
    // freed when the pool lets go of it.
    loop->removeAllObjects();
}

} // namespace
} // namespace pk

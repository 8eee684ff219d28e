/*
 * Tests the name check, the inspection of an archive held in memory, and the unpacking of an
 * archive file into a folder that the test creates first. Good archives must come out byte for
 * byte, and the limits must hold to the exact byte. Hostile and randomly damaged archives go
 * through both inspection and unpacking, and the folder listings afterwards show what was written
 * and that nothing landed elsewhere.
 */
#include "engine/io/PackUnpacker.h"

#include "support/FileTree.h"
#include "support/TempDir.h"
#include "tools/devserver/PackFixtures.h"
#include "tools/devserver/ZipWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace pk {
namespace {

namespace fs = std::filesystem;
using devserver::PackFixtures;
using devserver::ZipWriter;

TEST(PackUnpackerTest, NamesMustStayInside) {
    // Two dots are refused only as a whole path part, so a..b.png passes, while a/.. fails
    // although it would resolve to the folder itself. Backslashes and drive letters are refused on
    // every platform. The name with a NUL needs its explicit length 3, or the string would end
    // after the a and be a good name. 512 bytes is the longest name allowed.
    const std::pair<std::string, bool> cases[] = {
        {"top_back01_1.jpg", true},
        {"Story/1_1/panel.png", true},
        {"Main/", true},
        {"大叔.png", true},
        {"a..b.png", true},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"\\x", false},
        {"a\\..\\b", false},
        {"C:/x", false},
        {"c:x", false},
        {"./x", false},
        {"a//b", false},
        {"a/./b", false},
        {"", false},
        {"/", false},
        {"a\nb", false},
        {std::string("a\0b", 3), false},
        {std::string(513, 'a'), false},
        {std::string(512, 'a'), true},
    };
    for (const auto& [name, allowed] : cases) {
        // An empty result means that the name is allowed.
        EXPECT_EQ(PackUnpacker::checkName(name).empty(), allowed) << name;
    }
}

TEST(PackUnpackerTest, UnpacksFilesAndFoldersAsNamed) {
    ZipWriter zip;
    zip.add("top_back01_1.jpg", "jpeg bytes", true);
    // Story/1_1/ has an entry of its own but Main/ has none, so the unpacker must also create
    // folders known only from a file's path.
    zip.add("Story/1_1/", "");
    zip.add("Story/1_1/panel.png", std::string(100000, 'p'), true);
    zip.add("Main/empty.txt", "");
    test::TempDir dir;
    std::string archive = dir.write("pack.zip", zip.finish());
    fs::create_directory(dir.file("out"));
    std::string error;
    ASSERT_TRUE(PackUnpacker::unpack(archive, dir.file("out"), PackUnpacker::Limits(), error)) << error;
    EXPECT_EQ(test::fileTree(dir.file("out"), true),
              (std::vector<std::string>{"Main/", "Main/empty.txt", "Story/", "Story/1_1/",
                                        "Story/1_1/panel.png", "top_back01_1.jpg"}));
    EXPECT_EQ(test::readFile(dir.file("out/Story/1_1/panel.png")), std::string(100000, 'p'));
    EXPECT_EQ(test::readFile(dir.file("out/top_back01_1.jpg")), "jpeg bytes");
}

// A pack written on x86-64 (Python's zipfile, checked in) unpacks byte for byte on every
// processor: a UTF-8 name and contents with every high byte, where a signed or unsigned char
// could go wrong.
TEST(PackUnpackerTest, APackWrittenOnX86_64UnpacksTheSameEverywhere) {
    test::TempDir dir;
    fs::create_directory(dir.file("out"));
    std::string error;
    ASSERT_TRUE(PackUnpacker::unpack(PEBBLEKIN_SOURCE_DIR "/tests/engine/io/fixtures/written_on_x86_64.zip",
                                     dir.file("out"), PackUnpacker::Limits(), error))
        << error;
    EXPECT_EQ(test::fileTree(dir.file("out"), true),
              (std::vector<std::string>{"Main/", "Main/\u5c0f\u5409.txt", "Story/", "Story/1_1/",
                                        "Story/1_1/panel.png", "top_back01_1.jpg"}));
    // Each of the two characters takes 3 bytes in UTF-8, so the text is 300 * 6 = 1800 bytes long.
    std::string luck;
    for (int i = 0; i < 300; ++i) {
        luck += "\u5927\u5409";
    }
    EXPECT_EQ(test::readFile(dir.file("out/Main/\u5c0f\u5409.txt")), luck);
    // The 128 values from 128 to 255, 40 times over, make 5120 bytes. The cast gives the same byte
    // whether char is signed or not.
    std::string high;
    for (int i = 0; i < 40; ++i) {
        for (int b = 128; b < 256; ++b) {
            high += static_cast<char>(b);
        }
    }
    EXPECT_EQ(test::readFile(dir.file("out/Story/1_1/panel.png")), high);
    EXPECT_EQ(test::readFile(dir.file("out/top_back01_1.jpg")), std::string("\xff\xd8\xff\xe0jpeg", 8));
}

TEST(PackUnpackerTest, CapsAreExactBounds) {
    ZipWriter zip;
    // Four entries of 100 bytes, 400 in all, with two-byte names such as f0.
    for (int i = 0; i < 4; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        zip.add(name, std::string(100, 'x'));
    }
    const std::string bytes = zip.finish();
    struct Case {
        PackUnpacker::Limits limits;
        bool ok;
    };
    // The first row fits exactly. Each other row lowers one limit below what the pack needs: 3 for
    // 4 entries, 99 for 100 bytes, 399 for 400 in total, and 1 for the two-byte names.
    const Case cases[] = {
        {{4, 100, 400, 512}, true},  {{3, 100, 400, 512}, false}, {{4, 99, 400, 512}, false},
        {{4, 100, 399, 512}, false}, {{4, 100, 400, 1}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(PackUnpacker::inspect(bytes, c.limits, error), c.ok) << error;
    }
}

TEST(PackUnpackerTest, EntriesThatExpandTooFarAreRefused) {
    // Two entries of 200 KiB of zeros, each deflated to a few hundred bytes (some 900:1), and a
    // picture-like entry that hardly compresses.
    ZipWriter zip;
    zip.addZeros("a.bin", 200u << 10);
    zip.addZeros("b.bin", 200u << 10);
    // A fixed seed gives the same noise, and so nearly the same compressed size, on every run.
    std::mt19937 noise(7);
    std::string picture(100000, '\0');
    for (char& c : picture) {
        c = static_cast<char>(noise());
    }
    zip.add("picture.png", picture, true);
    const std::string bytes = zip.finish();
    struct Case {
        std::uint64_t maxRatio;
        std::uint64_t slack;
        bool ok;
    };
    // At 900:1 a zero entry takes about 228 bytes, which at 100:1 allows 22800 of its 204800, an
    // excess of about 182000. One such excess fits the 300 KiB slack (307200), two (364000) do
    // not. The picture's 100000 compressed bytes would allow 10 MB if the ratio were taken over
    // the whole pack, so the second row also requires that it does not make up for the zero
    // entries.
    const Case cases[] = {
        {100, 0, false},          // each zero entry alone is far beyond 100:1
        {100, 300u << 10, false}, // each entry within the slack, the pack as a whole not
        {100, 1u << 20, true},    // the default slack lets small blank files through
        {5000, 0, true},          // a ratio above what these entries reach
        {0, 0, true},             // no ratio limit
    };
    for (const Case& c : cases) {
        PackUnpacker::Limits limits;
        limits.maxRatio = c.maxRatio;
        limits.ratioSlackBytes = c.slack;
        std::string error;
        EXPECT_EQ(PackUnpacker::inspect(bytes, limits, error), c.ok)
            << c.maxRatio << " " << c.slack << ": " << error;
        if (!c.ok) {
            // The text shows that the ratio refused the pack and not one of the other limits.
            EXPECT_NE(error.find("expands more than"), std::string::npos) << error;
        }
    }
}

TEST(PackUnpackerTest, HostilePacksAreRefusedBeforeAnythingEscapes) {
    test::TempDir dir;
    for (const std::string& name : PackFixtures::hostileNames()) {
        SCOPED_TRACE(name);
        const std::string& bytes = PackFixtures::hostile(name);
        std::string error;
        EXPECT_FALSE(PackUnpacker::inspect(bytes, PackUnpacker::Limits(), error));
        std::string archive = dir.write(name + ".zip", bytes);
        fs::path out = dir.file(name + "-out");
        // A folder per archive keeps what one leaves behind out of the next one's listing.
        fs::create_directory(out);
        EXPECT_FALSE(PackUnpacker::unpack(archive, out.string(), PackUnpacker::Limits(), error));
        EXPECT_FALSE(error.empty());
        // Refused at the central directory: nothing written. A lying entry is stopped at the
        // first byte past its header's size.
        std::vector<std::string> written = test::fileTree(out, true);
        if (name == "lying-size") {
            // Unpacking writes entries as it goes, and a refusal leaves the earlier file and the
            // partial one in place. A caller must therefore unpack into a folder it can throw
            // away.
            EXPECT_EQ(written, (std::vector<std::string>{"ok.txt", "small.bin"}));
            EXPECT_LE(fs::file_size(out / "small.bin"), 1000u);
        } else if (name == "truncated") {
            EXPECT_LE(written.size(), 20u);
        } else {
            EXPECT_TRUE(written.empty()) << written.front();
        }
    }
    EXPECT_FALSE(fs::exists(dir.file("outside.txt")));
    EXPECT_FALSE(fs::exists("/tmp/pebblekin-outside.txt"));
}

// Random damage to real archives: every outcome is a clean yes or no, never a crash, a hang or
// a file outside the folder.
TEST(PackUnpackerTest, DamagedArchivesNeverEscapeOrCrash) {
    ZipWriter zip;
    zip.add("a.png", std::string(3000, 'a'), true);
    zip.add("Main/b.png", "bbbb");
    zip.add("Main/", "");
    zip.add("c.txt", std::string(5000, 'c'));
    const std::vector<std::string> seeds = {zip.finish(), PackFixtures::hostile("symlink"),
                                            PackFixtures::hostile("dotdot"),
                                            PackFixtures::hostile("truncated")};
    // The fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    std::mt19937 random(20240601);
    PackUnpacker::Limits limits;
    // Small caps keep a damaged size field from making a round write a lot of data: 1 MiB an
    // entry, 4 MiB a pack.
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    test::TempDir dir;
    fs::create_directory(dir.file("out"));
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = seeds[random() % seeds.size()];
        int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // The bytes are never empty here, because the cut below keeps at least one; otherwise
            // this would divide by zero.
            std::size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                // Six bytes that matter in paths or text: slash, dot, backslash, colon, NUL and
                // 0xff. The index stops short of the literal's own closing NUL.
                bytes[at] = "/.\\:\0\xff"[random() % 6];
                break;
            default:
                bytes.resize(std::max<std::size_t>(1, at));
            }
        }
        std::string error;
        // The answer is ignored, since some damage leaves a valid archive; the call just has to
        // return.
        PackUnpacker::inspect(bytes, limits, error);
        // Every tenth round also goes to disk, 150 of the 1500, as unpacking costs more than
        // inspecting.
        if (round % 10 == 0) {
            std::string archive = dir.write("fuzz.zip", bytes);
            fs::path out = dir.file("out/" + std::to_string(round));
            fs::create_directory(out);
            PackUnpacker::unpack(archive, out.string(), limits, error);
        }
    }
    // Lists from above the output folders, so a file that climbed out of its round's folder and
    // out of out/ is found.
    for (const std::string& file : test::fileTree(dir.path(), true)) {
        EXPECT_TRUE(file == "fuzz.zip" || file.starts_with("out/")) << file;
    }
}

} // namespace
} // namespace pk

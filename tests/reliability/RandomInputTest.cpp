// Bounded random damage to the texts the game reads that the suite does not fuzz elsewhere (the
// JSON reader and the zip checks have their loops beside their own tests): property lists, the
// headless script language and the settings file. Every outcome is a value or a clear refusal;
// never a crash, a hang, or a secret in a message.

#include "apps/pebblekin/AppSettings.h"
#include "apps/pebblekin/GameSettingsLoader.h"
#include "apps/pebblekin/HostVerbs.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "game/app/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Rounds of each loop: longer with PEBBLEKIN_LONG (scripts/test --long).
int rounds(int ci) {
    const char* longRun = std::getenv("PEBBLEKIN_LONG");
    return longRun && *longRun && *longRun != '0' ? ci * 20 : ci;
}

std::string readFile(const std::string& path) {
    return pk::FileUtils::sharedFileUtils()->getStringFromFile(path);
}

// One to six random edits: a random byte, a byte that means something to the format, a copy of a
// piece of the text elsewhere, or a cut.
std::string damaged(std::string text, const std::string& pieces, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 4) {
        case 0:
            text[at] = static_cast<char>(random());
            break;
        case 1:
            text[at] = pieces[random() % pieces.size()];
            break;
        case 2:
            text.insert(at, text.substr(random() % text.size(), random() % 24));
            break;
        default:
            text.resize(at);
        }
    }
    return text;
}

TEST(RandomInputTest, DamagedPropertyListsAreReadOrRefused) {
    std::vector<std::string> seeds;
    for (const char* name : {"level.plist", "food.plist", "story.plist", "friendAnimation.plist"}) {
        seeds.push_back(readFile(std::string(PEBBLEKIN_SOURCE_DIR "/assets/Data/") + name));
    }
#ifdef PEBBLEKIN_TEST_RESOURCES
    // A sprite sheet, as the texture packers write them.
    for (const auto& entry : fs::recursive_directory_iterator(PEBBLEKIN_TEST_RESOURCES "/animation")) {
        if (entry.path().extension() == ".plist") {
            seeds.push_back(readFile(entry.path().string()));
            break;
        }
    }
#endif
    // Short texts, so most edits reach the structure rather than a long string.
    seeds.push_back(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><array><integer>1</integer>"
        "<real>2.5</real><true/><string>大叔</string><dict/></array></dict></plist>");
    seeds.push_back(std::string("bplist00\xd1\x01\x02\x51\x61\x10\x01\x08\x0b\x0d", 16) +
                    std::string(6, '\0') + std::string("\x01\x01", 2) + std::string(7, '\0') + "\x03" +
                    std::string(7, '\0') + "\x0f");
    for (std::string& seed : seeds) {
        ASSERT_FALSE(seed.empty());
        // Whole files are cut to their first part, so the loop stays quick.
        seed.resize(std::min<std::size_t>(seed.size(), 4096));
    }
    const std::string pieces =
        "<>/\"=&;![]?dictkeyarrayintegerstringrealtruefalse\x00\xff\xc3 0123456789.-bplist";
    std::mt19937 random(9001);
    pk::LogCapture quiet;
    for (int round = 0; round < rounds(20000); ++round) {
        pk::AutoreleasePool pool;
        const std::string text = damaged(seeds[random() % seeds.size()], pieces, random);
        pk::PlistReader::valueWithData(text, "fuzz");
        pk::PlistReader::dictionaryWithData(text, "fuzz");
    }
}

TEST(RandomInputTest, DamagedScriptsParseOrSayWhichLine) {
    app::HostVerbs::addTo(pk::ScriptVerbs::shared());
    std::vector<std::string> seeds;
    for (const char* folder : {"/examples", "/tests/playthrough"}) {
        for (const auto& entry : fs::directory_iterator(std::string(PEBBLEKIN_SOURCE_DIR) + folder)) {
            if (entry.path().extension() == ".txt") {
                seeds.push_back(readFile(entry.path().string()));
            }
        }
    }
    ASSERT_GE(seeds.size(), 3u);
    const std::string pieces = " \t\n\"\\#/-+.0123456789e";
    std::mt19937 random(31337);
    for (int round = 0; round < rounds(20000); ++round) {
        const std::string text = damaged(seeds[random() % seeds.size()], pieces, random);
        pk::Script script;
        std::string error;
        if (!script.parse(text, pk::ScriptVerbs::shared(), error)) {
            ASSERT_EQ(error.rfind("script:", 0), 0u) << "'" << error << "' for:\n" << text;
        }
    }
}

TEST(RandomInputTest, DamagedSettingsAreReadOrRefusedWithoutTheirSecret) {
    const std::string secret = "s3cr3tK3yValue";
    const std::vector<std::string> seeds = {
        "# the local server\napi_host = http://127.0.0.1:8080\ncontent_host = http://127.0.0.1:8080\napi_key "
        "= " +
            secret + "\n",
        "debug = yes\napi_key=" + secret + "\nfacebook_page_id = 123\n\n# end\n",
    };
    const std::string pieces = " \t\n=#:/.\\\"'\x00\xff";
    std::mt19937 random(2718);
    for (int round = 0; round < rounds(20000); ++round) {
        const std::string text = damaged(seeds[random() % seeds.size()], pieces, random);
        pk::LogCapture log;
        app::AppSettings settings;
        settings.parse(text, "settings.conf");
        settings.warnUnknownKeys([](const std::string& key) { return GameSettings::isKey(key); });
        GameSettings game;
        std::string error;
        app::GameSettingsLoader::load(settings, game, error);
        ASSERT_EQ(error.find(secret), std::string::npos) << error;
        for (const std::string& line : log.lines()) {
            // A damaged line may turn the secret into part of a key, which the warning names.
            const std::size_t key = line.find("unknown setting '");
            const std::size_t at = line.find(secret);
            ASSERT_TRUE(at == std::string::npos || (key != std::string::npos && at > key))
                << line << "\nfor:\n"
                << text;
        }
    }
}

} // namespace

// The game killed with SIGKILL in the middle of each kind of write it makes: every next launch
// starts, the database passes SQLite's integrity check, nothing is duplicated and nothing the
// player was told had happened (a purchase, a meal, a harvest) is lost.

#include "apps/pebblekin/DataFolder.h"
#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "engine/io/PackDownloader.h"
#include "engine/io/PackDownloaderDelegate.h"
#include "engine/io/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/InAppBilling.h"
#include "game/care/CareStore.h"
#include "game/care/FoodStore.h"
#include "game/farm/FarmStore.h"
#include "game/store/UserFoodModel.h"
#include "host/DesktopHost.h"
#include "support/AppProcess.h"
#include "support/DevServerProcess.h"
#include "support/KillRounds.h"
#include "support/MainQueuePump.h"
#include "support/RawSqlite.h"
#include "support/ScreenHarness.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using pk::test::KillRounds;
namespace fs = std::filesystem;

constexpr int kFoodID = 3;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class KillTest : public pk::test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        std::random_device device;
        m_seed = device();
        m_draw.seed(m_seed);
    }

    // The catalogue seeded as a first launch does it, the first-launch flag then off.
    static void firstLaunch() { ASSERT_TRUE(GameApp::seedOnFirstLaunch()); }

    std::string databasePath() const { return dir().file(GameApp::kDatabaseFileName); }
    std::string sql(const std::string& query) const { return pk::test::rawText(databasePath(), query); }
    int number(const std::string& query) const { return std::atoi(sql(query).c_str()); }

    // What the game does before its first screen: the data folder's database check, the
    // first-launch seeding and the trust update (which makes user row 1 when it is missing).
    ::testing::AssertionResult nextLaunch() const {
        std::string notice;
        std::string error;
        if (!app::DataFolder::checkDatabase(databasePath(), pk::Clock::now(), notice, error)) {
            return ::testing::AssertionFailure() << "the database check failed: " << error;
        }
        if (!notice.empty()) {
            return ::testing::AssertionFailure() << "the game would start afresh: " << notice;
        }
        pk::UserDefault::purge();
        if (!GameApp::seedOnFirstLaunch()) {
            return ::testing::AssertionFailure() << "the catalogue was not seeded";
        }
        CareStore::updateTrustOnForeground();
        if (std::string check =
                pk::test::rawText(databasePath(), "PRAGMA integrity_check", SQLITE_OPEN_READWRITE);
            check != "ok") {
            return ::testing::AssertionFailure() << "integrity_check says '" << check << "'";
        }
        return ::testing::AssertionSuccess();
    }

    // The built game starts on what the kills left, as a player's next launch would.
    void realLaunchStarts() const {
        pk::test::AppRun run = pk::test::runApp({"--headless", "--writable", dir().path(), "--seconds", "1"});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("damaged"), std::string::npos) << run.output;
    }

    // One user, one stock row per food, one progress row per story, fairy, friend and item, and
    // the catalogue as a clean seeding leaves it.
    ::testing::AssertionResult nothingDuplicated() const {
        std::string problems;
        if (int users = number("SELECT count(*) FROM UserModel"); users != 1) {
            problems += " UserModel has " + std::to_string(users) + " rows;";
        }
        for (const auto& [table, key] :
             std::vector<std::pair<std::string, std::string>>{{"UserFoodModel", "foodID"},
                                                              {"UserStoryModel", "storyID"},
                                                              {"UserFairyModel", "fairyID"},
                                                              {"UserFriendModel", "friendID"},
                                                              {"UserItemModel", "itemID"}}) {
            if (int extra = number("SELECT count(*) - count(DISTINCT " + key + ") FROM " + table);
                extra != 0) {
                problems += " " + table + " repeats " + key + ";";
            }
        }
        // The trash rows are made as the slots are first used, one per slot.
        if (int trash = number("SELECT count(*) FROM TrashPositionModel"); trash > CareState::kTrashSlots) {
            problems += " TrashPositionModel has " + std::to_string(trash) + " rows;";
        }
        for (const auto& [table, rows] : catalogueCounts()) {
            if (int found = number("SELECT count(*) FROM " + table); found != rows) {
                problems += " " + table + " has " + std::to_string(found) + " rows, not " +
                            std::to_string(rows) + ";";
            }
        }
        if (problems.empty()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << problems;
    }

    // The row counts of one clean seeding, made once in a folder of its own.
    static const std::map<std::string, int>& catalogueCounts() {
        static const std::map<std::string, int> counts = [] {
            std::map<std::string, int> found;
            SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
            const std::string saved = store->getDatabasePath();
            pk::test::TempDir scratch;
            store->setDatabasePath(scratch.file("reference.db"));
            if (ModelInitializer::initialize()) {
                for (const char* table :
                     {"LevelModel", "FoodModel", "FriendModel", "FairyModel", "StoryModel"}) {
                    found[table] = std::atoi(pk::test::rawText(scratch.file("reference.db"),
                                                               std::string("SELECT count(*) FROM ") + table)
                                                 .c_str());
                }
            }
            store->setDatabasePath(saved);
            return found;
        }();
        return counts;
    }

    std::string trace(int round) const {
        return "round " + std::to_string(round) + " (seed " + std::to_string(m_seed) + ")";
    }

    unsigned m_seed = 0;
    std::mt19937 m_draw;
};

TEST_F(KillTest, CareTimersKilledMidWrite) {
    firstLaunch();
    const int rounds = KillRounds::rounds();
    for (int round = 0; round < rounds; ++round) {
        KillRounds::Outcome outcome = KillRounds::run(
            [](const KillRounds::Reporter& report) {
                CareState state;
                report.ready();
                for (;;) {
                    // The room's timers over ten minutes of play: stomach, dirt, trash, a sweep
                    // and the EXP of a cleaning.
                    pk::Clock::advance(600);
                    CareStore::stomachStep();
                    CareStore::dirtStep(state);
                    TrashUpdate trash = CareStore::trashStep(state);
                    if (!trash.added.empty()) {
                        CareStore::sweep(state, trash.added.front().slot);
                    }
                    CareStore::careGain(CareAction::Cleaning, state);
                    report.done();
                }
            },
            m_draw, 20000);
        ASSERT_TRUE(outcome.killed) << trace(round) << ": the writer ended by itself";
        ASSERT_TRUE(nextLaunch()) << trace(round);
        ASSERT_TRUE(nothingDuplicated()) << trace(round);
        std::unique_ptr<UserModel> user = loadUser();
        EXPECT_GE(user->getStomach(), 0) << trace(round);
        EXPECT_LE(user->getStomach(), 100) << trace(round);
        EXPECT_GE(user->getExp(), 0) << trace(round);
        EXPECT_LE(user->getExp(), 7420) << trace(round);
    }
    realLaunchStarts();
}

TEST_F(KillTest, MealsKilledMidWrite) {
    firstLaunch();
    constexpr int kStock = 1'000'000;
    UserFoodModel food;
    food.setFoodID(kFoodID);
    food.setAmount(kStock);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(food);
    int eaten = 0;
    const int rounds = KillRounds::rounds();
    for (int round = 0; round < rounds; ++round) {
        KillRounds::Outcome outcome = KillRounds::run(
            [](const KillRounds::Reporter& report) {
                CareState state;
                report.ready();
                for (;;) {
                    // Hungry again, then a meal and its EXP, as the food list and the show do.
                    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
                    user->setStomach(0);
                    UserModel::storePlayer(*user);
                    if (FoodStore::eat(kFoodID) != FoodAnswer::Eaten) {
                        _exit(4);
                    }
                    report.done();
                    CareStore::careGain(CareAction::Meal, state);
                }
            },
            m_draw, 20000);
        ASSERT_TRUE(outcome.killed) << trace(round) << ": the writer ended with " << outcome.exitStatus;
        ASSERT_TRUE(nextLaunch()) << trace(round);
        ASSERT_TRUE(nothingDuplicated()) << trace(round);
        eaten += outcome.acknowledged;
        // Every meal that was shown took its food; at most the one cut off went too.
        std::unique_ptr<UserFoodModel> stock = UserFoodModel::findByFoodID(kFoodID);
        ASSERT_TRUE(stock) << trace(round);
        const int used = kStock - stock->getAmount();
        EXPECT_GE(used, eaten) << trace(round);
        EXPECT_LE(used, eaten + 1) << trace(round);
        eaten = used;
    }
    realLaunchStarts();
}

TEST_F(KillTest, HarvestsKilledMidWrite) {
    firstLaunch();
    auto stocked = [this] { return number("SELECT coalesce(sum(amount), 0) FROM UserFoodModel"); };
    const int start = stocked();
    int harvested = 0;
    const int rounds = KillRounds::rounds();
    for (int round = 0; round < rounds; ++round) {
        KillRounds::Outcome outcome = KillRounds::run(
            [](const KillRounds::Reporter& report) {
                report.ready();
                for (;;) {
                    // A seed in the ground, then the harvest of three foods at the tap.
                    FarmStore::plant(false);
                    if (!FarmStore::harvest({2, 3, 2})) {
                        _exit(4);
                    }
                    report.done();
                }
            },
            m_draw, 20000);
        ASSERT_TRUE(outcome.killed) << trace(round) << ": the writer ended with " << outcome.exitStatus;
        ASSERT_TRUE(nextLaunch()) << trace(round);
        ASSERT_TRUE(nothingDuplicated()) << trace(round);
        harvested += outcome.acknowledged;
        // A harvest is stored whole or not at all, and none that was shown is lost.
        const int added = stocked() - start;
        EXPECT_EQ(added % 3, 0) << trace(round) << ": part of a harvest was stored";
        EXPECT_GE(added, 3 * harvested) << trace(round) << ": a harvest was lost";
        EXPECT_LE(added, 3 * (harvested + 1)) << trace(round);
        EXPECT_GE(number("SELECT amount FROM UserItemModel WHERE itemID = 1"), 0) << trace(round);
        harvested = added / 3;
    }
    realLaunchStarts();
}

// The game killed anywhere between the store's report of a paid purchase, the credit and the
// acknowledgement: the store keeps each purchase until it is acknowledged and delivers it again
// at the next launch, so every paid purchase ends credited exactly once.
TEST_F(KillTest, PaidPurchasesKilledAroundTheCreditAndTheAcknowledgement) {
    firstLaunch();
    host::DesktopHostSettings settings;
    settings.purchaseLedger = dir().file("billing_purchases.txt");
    const int start = loadUser()->getCoin();
    const int rounds = KillRounds::rounds();
    std::size_t unconsumedSeen = 0;
    for (int round = 0; round < rounds; ++round) {
        KillRounds::Outcome outcome = KillRounds::run(
            [&settings](const KillRounds::Reporter& report) {
                host::DesktopHost store(settings);
                HostBridge::setHost(&store);
                report.ready();
                for (;;) {
                    InAppBilling::purchaseForItemID(ITEM_COIN_100);
                    // Paid and kept by the store, then reported; credited and acknowledged on the
                    // game's thread.
                    store.completePurchase(true);
                    pk::MainQueue::shared().runPending();
                    report.done();
                }
            },
            m_draw, 20000);
        ASSERT_TRUE(outcome.killed) << trace(round) << ": the writer ended with " << outcome.exitStatus;
        ASSERT_TRUE(nextLaunch()) << trace(round);
        host::DesktopHost store(settings);
        unconsumedSeen += store.unconsumedCount();
        HostBridge::setHost(&store);
        CoinShop::restorePurchases();
        pk::MainQueue::shared().runPending();
        HostBridge::setHost(&host());
        ASSERT_TRUE(nothingDuplicated()) << trace(round);
        EXPECT_EQ(store.unconsumedCount(), 0u) << trace(round) << ": a purchase was left unacknowledged";
        const int paid = static_cast<int>(store.paidPurchases().size());
        EXPECT_GE(paid, outcome.acknowledged) << trace(round);
        ASSERT_EQ(loadUser()->getCoin() - start, 100 * paid) << trace(round) << ": not every purchase once";
        ASSERT_EQ(number("SELECT count(*) FROM PurchaseCreditModel"), paid) << trace(round);
        ASSERT_EQ(number("SELECT count(DISTINCT purchaseToken) FROM PurchaseCreditModel"), paid)
            << trace(round);
    }
    // Some kills landed between a report and its acknowledgement (the case this test is for).
    if (rounds >= 50) {
        EXPECT_GT(unconsumedSeen, 0u);
    }
    realLaunchStarts();
}

TEST_F(KillTest, FirstLaunchSeedingKilledMidWrite) {
    // How long one seeding takes here, so the kills land all over it.
    const auto began = std::chrono::steady_clock::now();
    seedCatalogue();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    const int window = static_cast<int>(micros.count()) * 3 / 2 + 1000;
    ASSERT_FALSE(catalogueCounts().empty());
    const int rounds = KillRounds::rounds();
    int interrupted = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::remove(databasePath());
        fs::remove(databasePath() + "-journal");
        fs::remove(dir().file(pk::UserDefault::kFileName));
        pk::UserDefault::purge();
        KillRounds::Outcome outcome = KillRounds::run(
            [](const KillRounds::Reporter& report) {
                report.ready();
                if (GameApp::seedOnFirstLaunch()) {
                    CareStore::updateTrustOnForeground();
                    report.done();
                }
                // Waits for the kill, as the running game would.
                for (;;) {
                    pause();
                }
            },
            m_draw, window);
        ASSERT_TRUE(outcome.killed) << trace(round);
        interrupted += outcome.acknowledged == 0 ? 1 : 0;
        ASSERT_TRUE(nextLaunch()) << trace(round);
        ASSERT_TRUE(nothingDuplicated()) << trace(round);
        EXPECT_EQ(number("SELECT count(*) FROM UserStoryModel WHERE storyID = 1"), 1) << trace(round);
    }
    // Most kills land inside the seeding, not after it.
    EXPECT_GT(interrupted, 0);
    realLaunchStarts();
}

// A pack update's report, for running one update to its end.
struct PackReports : pk::PackDownloaderDelegate {
    void onProgress(int) override {}
    void onSuccess() override { ended = succeeded = true; }
    void onError(pk::PackDownloadError) override { ended = true; }
    bool ended = false;
    bool succeeded = false;
};

TEST_F(KillTest, PackUpdatesKilledMidWrite) {
    pk::test::DevServerProcess server;
    ASSERT_TRUE(server.start()) << server.error();
    const std::string content = server.baseUrl() + "/zel-tarvik/application/develop/grumbo_android/content/";
    const std::string storage = dir().file("tmpdir/");
    auto updateOnce = [&]() {
        pk::PackDownloader downloader(content + "Archive.zip", content + "grumbo_resources_version", storage);
        PackReports reports;
        downloader.setDelegate(&reports);
        downloader.deleteVersion();
        if (!downloader.update() || !pk::test::pumpUntil([&] { return reports.ended; }, 60)) {
            return false;
        }
        return reports.succeeded;
    };
    // The pack in place says its version in "pack_version.txt"; it must be the one recorded, with
    // every file of that pack beside it.
    std::size_t wholeCount = 0;
    auto packIsWhole = [&](std::string& why) {
        pk::PackDownloader downloader(content + "Archive.zip", content + "grumbo_resources_version", storage);
        if (!downloader.hasPack()) {
            why = downloader.getVersion().empty() ? "" : "a version is recorded without its files";
            return why.empty();
        }
        const std::string files = downloader.packFilesPath();
        std::string inside = readFile(files + "pack_version.txt");
        while (!inside.empty() && (inside.back() == '\n' || inside.back() == '\r')) {
            inside.pop_back();
        }
        if (inside != downloader.getVersion()) {
            why = "pack " + inside + " is recorded as " + downloader.getVersion();
            return false;
        }
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(files)) {
            count += entry.is_regular_file() && entry.file_size() > 0 ? 1 : 0;
        }
        if (count != wholeCount) {
            why = std::to_string(count) + " of " + std::to_string(wholeCount) + " files in place";
            return false;
        }
        return true;
    };
    ASSERT_TRUE(updateOnce()) << "the first update failed";
    for (const auto& entry : fs::directory_iterator(storage + "pack/files/")) {
        wholeCount += entry.is_regular_file() ? 1 : 0;
    }
    ASSERT_GT(wholeCount, 1u);
    const int rounds = KillRounds::rounds();
    for (int round = 0; round < rounds; ++round) {
        KillRounds::Outcome outcome = KillRounds::run(
            [&](const KillRounds::Reporter& report) {
                report.ready();
                for (int version = 2;; ++version) {
                    // The content host gets a new pack, then the game updates to it.
                    if (!server.setPack(version) || !updateOnce()) {
                        _exit(4);
                    }
                    report.done();
                }
            },
            m_draw, 150000);
        ASSERT_TRUE(outcome.killed) << trace(round) << ": the updater ended with " << outcome.exitStatus;
        std::string why;
        EXPECT_TRUE(packIsWhole(why)) << trace(round) << ": " << why;
        // The next launch's update goes through over whatever the kill left.
        ASSERT_TRUE(server.setPack(1)) << trace(round);
        ASSERT_TRUE(updateOnce()) << trace(round) << ": the update after the kill failed";
        EXPECT_TRUE(packIsWhole(why)) << trace(round) << ": " << why;
    }
}

} // namespace

/*
 * Drives pack downloads from the version request to the installed files against a local server,
 * and checks after a failure that the pack already in place is unchanged. The fixture holds the
 * server, a temporary writable folder and a delegate that records callbacks. A test sets a
 * version, a pack or a fault on the server, then runs an update by pumping the main queue until a
 * success or an error arrives. Tests that check for a kept pack must first install the one from
 * SetUp, version 1, because the shared check compares the folder with exactly that pack.
 */
#include "engine/io/PackDownloader.h"

#include "engine/base/LogCapture.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PackDownloaderDelegate.h"
#include "support/FileTree.h"
#include "support/MainQueuePump.h"
#include "support/NeverAcceptingListener.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PackFixtures.h"
#include "tools/devserver/ZipWriter.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace pk {
namespace {

namespace fs = std::filesystem;
using devserver::DevServer;

constexpr const char* kContent = "/zel-tarvik/application/develop/grumbo_android/content/";

struct Reports : PackDownloaderDelegate {
    void onProgress(int percent) override { progress.push_back(percent); }
    void onSuccess() override { ++successes; }
    void onError(PackDownloadError code) override { errors.push_back(code); }
    // Progress alone does not end an update; a success or an error does.
    bool ended() const { return successes + errors.size() > 0; }
    // Assigning a fresh object empties the fields but keeps the address, which the downloader was
    // given as its delegate.
    void clear() { *this = Reports(); }

    std::vector<int> progress;
    int successes = 0;
    std::vector<PackDownloadError> errors;
};

// With deflate off the archive is at least as long as its data. Tests that need a long transfer
// rely on this, since a run of equal bytes would otherwise shrink to almost nothing.
std::string pack(const std::vector<std::pair<std::string, std::string>>& files, bool deflate = true) {
    devserver::ZipWriter zip;
    for (const auto& [name, data] : files) {
        zip.add(name, data, deflate);
    }
    return zip.finish();
}

class PackDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so a callback left by another test would
        // otherwise run in this one.
        MainQueue::shared().clear();
        files->setWritablePath(writable.file("data/"));
        std::string error;
        // A fatal failure here skips the test body, but TearDown still runs, with a null
        // downloader.
        ASSERT_TRUE(server.start(0, error)) << error;
        server.setPack(pack({{"top_back01_1.jpg", "first"}, {"Story/1_1/a.png", "story"}}));
        makeDownloader(server.baseUrl() + kContent + "Archive.zip",
                       server.baseUrl() + kContent + "grumbo_resources_version");
    }
    void TearDown() override {
        // The downloader goes before the queue is cleared, so a callback it has already queued is
        // dropped instead of reaching the next test.
        downloader.reset();
        server.stop();
        MainQueue::shared().clear();
        files->setWritablePath("");
    }

    void makeDownloader(const std::string& packUrl, const std::string& versionUrl) {
        // A replacement starts with default time-outs and limits, so a test must set its own after
        // this call. It works on the same storage folder as the one before.
        downloader = std::make_unique<PackDownloader>(packUrl, versionUrl, storage());
        downloader->setDelegate(&reports);
    }
    std::string storage() const { return writable.file("data/tmpdir/"); }

    // Runs one update to its end on the game thread.
    void runUpdate() {
        // A report left from the previous run would satisfy the wait below at once.
        reports.clear();
        // ASSERT leaves only this helper, not the test, so callers still have to check the reports
        // themselves.
        ASSERT_TRUE(downloader->update());
        ASSERT_TRUE(test::pumpUntil([&] { return reports.ended(); }));
        // By the time the final report arrives the update must count as over, so that a test can
        // start the next one straight away.
        EXPECT_FALSE(downloader->isRunning());
    }
    // Returns the first error of an update that must fail. With no error it returns CreateFile, a
    // code that no test here expects, so the caller's comparison fails as well.
    PackDownloadError failure() {
        runUpdate();
        EXPECT_EQ(reports.successes, 0);
        return reports.errors.empty() ? PackDownloadError::CreateFile : reports.errors.front();
    }
    // The first pack is in place, as after an earlier start.
    void installFirstPack() {
        runUpdate();
        ASSERT_EQ(reports.successes, 1);
        server.clearRequests();
    }
    void expectFirstPackKept() {
        EXPECT_EQ(downloader->getVersion(), "1");
        EXPECT_TRUE(downloader->hasPack());
        EXPECT_EQ(test::readFile(downloader->packFilesPath() + "top_back01_1.jpg"), "first");
        // Nothing but the pack is left in the storage folder, and nothing beside it.
        EXPECT_EQ(test::fileTree(storage()),
                  (std::vector<std::string>{"pack", "pack/files", "pack/files/Story", "pack/files/Story/1_1",
                                            "pack/files/Story/1_1/a.png", "pack/files/top_back01_1.jpg",
                                            "pack/version"}));
        // This listing starts one level above the writable path, so a file that climbed out of
        // data/ shows up too.
        for (const std::string& file : test::fileTree(writable.path())) {
            EXPECT_TRUE(file == "data" || file.starts_with("data/tmpdir")) << file;
        }
        EXPECT_FALSE(fs::exists(writable.file("outside.txt")));
        EXPECT_FALSE(fs::exists(writable.file("data/outside.txt")));
        // An absolute path lies outside both listings and needs its own check.
        EXPECT_FALSE(fs::exists("/tmp/pebblekin-outside.txt"));
    }

    LogCapture quiet;
    test::TempDir writable;
    FileUtils* files = FileUtils::sharedFileUtils();
    DevServer server{DevServer::Options{"k", ":memory:", "", ""}};
    // Declared before the downloader, which holds its address, so it is destroyed after it.
    Reports reports;
    std::unique_ptr<PackDownloader> downloader;
};

// The stages build on each other: first install, same version again, newer version, then a lost
// version and lost files.
TEST_F(PackDownloaderTest, NewPackThenNoNewVersion) {
    runUpdate();
    ASSERT_EQ(reports.successes, 1);
    ASSERT_GE(reports.progress.size(), 2u);
    EXPECT_EQ(reports.progress.front(), 0);
    EXPECT_EQ(reports.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
    // Sorted and without equal neighbours means strictly rising: 0, 40, 100 passes, 0, 40, 40, 100
    // does not.
    EXPECT_EQ(std::adjacent_find(reports.progress.begin(), reports.progress.end()), reports.progress.end());
    EXPECT_TRUE(downloader->hasPack());
    EXPECT_EQ(downloader->packFilesPath(), storage() + "pack/files/");
    expectFirstPackKept();

    server.clearRequests();
    EXPECT_EQ(failure(), PackDownloadError::NoNewVersion);
    ASSERT_EQ(server.requests().size(), 1u) << "the pack is not fetched again";
    // The update ends after the version request, so not even the opening 0 is reported.
    EXPECT_TRUE(reports.progress.empty());
    expectFirstPackKept();

    // A new version replaces the pack whole.
    server.setPackVersion("2");
    server.setPack(pack({{"other.png", "second"}}));
    runUpdate();
    ASSERT_EQ(reports.successes, 1);
    EXPECT_EQ(downloader->getVersion(), "2");
    // The exact listing shows that the old files are gone and not merged with the new ones.
    EXPECT_EQ(test::fileTree(downloader->packFilesPath()), (std::vector<std::string>{"other.png"}));

    // Forgetting the version, or losing the files, downloads the same pack again.
    downloader->deleteVersion();
    EXPECT_FALSE(downloader->hasPack());
    runUpdate();
    EXPECT_EQ(reports.successes, 1);
    EXPECT_EQ(downloader->getVersion(), "2");
    // Only the files go; pack/version beside them still says 2, as the server does. The update
    // must download all the same, so a matching version is not enough when the files are missing.
    std::filesystem::remove_all(downloader->packFilesPath());
    EXPECT_FALSE(downloader->hasPack());
    runUpdate();
    EXPECT_EQ(reports.successes, 1);
    EXPECT_TRUE(downloader->hasPack());
}

TEST_F(PackDownloaderTest, MilestonesAreSmoothForALargePack) {
    // Stored, so the full 8 MiB cross the connection and leave room for steps between 0 and 100.
    server.setPack(pack({{"big.bin", std::string(8 << 20, 'b')}}, false));
    runUpdate();
    ASSERT_EQ(reports.successes, 1);
    EXPECT_GT(reports.progress.size(), 2u);
    EXPECT_EQ(reports.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
}

TEST_F(PackDownloaderTest, HostilePacksAreRefusedAndTheOldPackKept) {
    installFirstPack();
    int round = 0;
    for (const std::string& name : devserver::PackFixtures::hostileNames()) {
        SCOPED_TRACE(name);
        // The version must differ from the installed 1, or the update would end in NoNewVersion
        // before fetching the pack.
        server.setPackVersion("hostile" + std::to_string(++round));
        ASSERT_TRUE(server.setPackFixture(name));
        EXPECT_EQ(failure(), PackDownloadError::Uncompress);
        expectFirstPackKept();
    }
}

TEST_F(PackDownloaderTest, NetworkFailuresKeepTheOldPack) {
    installFirstPack();
    struct Case {
        const char* endpoint;
        DevServer::Fault fault;
        PackDownloadError expected;
    };
    // An empty body is judged by what was asked for: an empty version is a Network error, while an
    // empty archive counts as downloaded and fails in the unpacker.
    const Case cases[] = {
        {"grumbo_resources_version", DevServer::Fault::Status500, PackDownloadError::Network},
        {"grumbo_resources_version", DevServer::Fault::EmptyBody, PackDownloadError::Network},
        {"grumbo_resources_version", DevServer::Fault::CloseConnection, PackDownloadError::Network},
        {"Archive.zip", DevServer::Fault::Status500, PackDownloadError::Network},
        {"Archive.zip", DevServer::Fault::CloseConnection, PackDownloadError::Network},
        {"Archive.zip", DevServer::Fault::EmptyBody, PackDownloadError::Uncompress},
    };
    // One change is enough for all cases: a failed update leaves version 1 installed, so 2 stays
    // new.
    server.setPackVersion("2");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " " + std::to_string(static_cast<int>(c.fault)));
        // A fault left on the version request would end the update before Archive.zip is asked
        // for.
        server.clearFaults();
        server.setFault(c.endpoint, c.fault);
        EXPECT_EQ(failure(), c.expected);
        expectFirstPackKept();
    }
    server.clearFaults();
    // A page of HTML where the version should be, and where the pack should be.
    server.setPackVersion("<html><body>maintenance</body></html>");
    EXPECT_EQ(failure(), PackDownloadError::Network);
    server.setPackVersion("2");
    server.setPack("<html><body>It works!</body></html>");
    EXPECT_EQ(failure(), PackDownloadError::Uncompress);
    expectFirstPackKept();
}

TEST_F(PackDownloaderTest, TheByteCapStopsTheDownload) {
    installFirstPack();
    server.setPackVersion("2");
    server.setPack(pack({{"big.bin", std::string(200000, 'b')}}, false));
    // The stored pack is over 200000 bytes, twice this cap. The error must be Network, not
    // Uncompress: the update ends in the transfer, before unpacking.
    downloader->setMaxDownloadBytes(100000);
    EXPECT_EQ(failure(), PackDownloadError::Network);
    expectFirstPackKept();
}

TEST_F(PackDownloaderTest, TimeOutsEndTheUpdateWithinTheirBound) {
    using Clock = std::chrono::steady_clock;
    // Room for a loaded machine under the sanitizer, and still below the 20 s stall default that
    // a stall time-out left unset would wait for.
    constexpr double kSlack = 8;
    test::NeverAcceptingListener listener;
    const std::string silent = "http://127.0.0.1:" + std::to_string(listener.port()) + "/";
    makeDownloader(silent + "Archive.zip", silent + "grumbo_resources_version");
    EXPECT_EQ(downloader->getConnectionTimeout(), 3);
    auto start = Clock::now();
    EXPECT_EQ(failure(), PackDownloadError::Network);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The lower bound shows that the time-out really ran, and that the connection was not simply
    // refused; 2.9 leaves a little for timer rounding.
    EXPECT_GE(seconds, 2.9);
    EXPECT_LT(seconds, 3 + kSlack);

    makeDownloader(server.baseUrl() + kContent + "Archive.zip",
                   server.baseUrl() + kContent + "grumbo_resources_version");
    downloader->setStallTimeout(1);
    // The version request is still answered, so the connection works and it is the stall time-out
    // that has to end the wait for the pack.
    server.setFault("Archive.zip", DevServer::Fault::NeverAnswer);
    start = Clock::now();
    EXPECT_EQ(failure(), PackDownloadError::Network);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(seconds, 1 + kSlack);
    EXPECT_FALSE(downloader->hasPack());
}

TEST_F(PackDownloaderTest, ASlowPackEndsInANetworkErrorAndTheOldPackStays) {
    installFirstPack();
    server.setPackVersion("2");
    struct Case {
        const char* name;
        double dripSeconds; // between two bytes of the pack
        long minBytesPerSecond;
        double window;
        double deadlineBase;
    };
    // Small limits stand for the real ones (4 KiB/s over 30 s; 60 s plus the length at 4 KiB/s).
    const Case cases[] = {
        {"below the minimum speed", 0.05, 1024, 1, 600},
        {"fast enough, but past the deadline for its length", 0.01, 1, 30, 0.5},
    };
    // At 0.05 s a byte the first case gets 20 bytes/s, far below 1024, with its deadline 600 s
    // away. The second gets 100 bytes/s, well above its minimum of 1, but the headers of a
    // two-entry zip alone take 174 bytes or 1.74 s, past the 0.5 s base; the length at 1e6 bytes/s
    // adds next to nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setFault("Archive.zip", DevServer::Fault::Drip, c.dripSeconds);
        downloader->setStallTimeout(c.window);
        downloader->setMinimumSpeed(c.minBytesPerSecond);
        downloader->setDeadline(c.deadlineBase, 1e6, 600);
        EXPECT_EQ(failure(), PackDownloadError::Network);
        expectFirstPackKept();
    }
    // The same pack at full speed goes in.
    server.clearFaults();
    // The second case's limits are still set, so this download has to finish within its short
    // deadline.
    runUpdate();
    EXPECT_EQ(reports.successes, 1);
}

TEST_F(PackDownloaderTest, AGoneDownloaderReportsNothing) {
    server.setFault("Archive.zip", DevServer::Fault::NeverAnswer);
    ASSERT_TRUE(downloader->update());
    EXPECT_FALSE(downloader->update()) << "one update at a time";
    // Two requests mean that the version was answered and the pack request is hanging, so the
    // downloader is destroyed in mid-transfer.
    ASSERT_TRUE(test::pumpUntil([&] { return server.requests().size() == 2; }));
    downloader.reset();
    // Runs whatever was queued before the destruction. The delegate is still alive, so a late
    // callback would be counted here.
    MainQueue::shared().runPending();
    EXPECT_EQ(reports.successes, 0);
    EXPECT_TRUE(reports.errors.empty());
}

} // namespace
} // namespace pk

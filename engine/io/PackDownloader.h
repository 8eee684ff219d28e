#pragma once

#include "engine/io/PackUnpacker.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace pk {

class PackDownloaderDelegate;

enum class PackDownloadError {
    // A file or folder of the storage folder could not be made.
    CreateFile,
    // The version file or the pack could not be fetched (no answer, a time-out, not 2xx, too
    // large), or the version file holds no usable version.
    Network,
    // The content host's version is the one recorded.
    NoNewVersion,
    // The pack is not a zip, or an entry was refused or damaged.
    Uncompress,
};

// Fetches the resource pack when the content host has a new version, and puts it in place
// whole or not at all.
//
// Layout of the storage folder (given at construction, inside the writable folder):
//   pack/files/...      the current pack: the zip's entries, by their names in the zip
//   pack/version        the version the current pack came with (written with the pack)
//   Archive.zip.part    the download in progress
//   staging/            the unpacking in progress; swapped with pack/ in one rename
// The zip holds resource files by the names the game looks them up with ("top_back01_1.jpg",
// or "Story/1_1/x.png" for names with a folder). packFilesPath() is the folder that joins the
// front of the resource search paths, after a success and at every later start while
// hasPack() holds, so the pack's files win over the packaged ones of the same name.
//
// One update runs at a time, on a worker thread; its reports reach the delegate on the game
// thread through the main queue. A failed update leaves the old pack and its version.
class PackDownloader {
public:
    static constexpr double kDefaultConnectTimeout = 3;
    // A pack must arrive at 4 KiB/s on average over any 30 s: a slower line would keep the update
    // screen up for many minutes for a pack of a few megabytes, so it counts as a dead host and
    // the game starts with what it has.
    static constexpr double kDefaultStallTimeout = 30;
    static constexpr long kDefaultMinBytesPerSecond = 4096;
    // And it must be complete within 60 s plus its announced length at 4 KiB/s, and within 10
    // minutes whatever its length.
    static constexpr double kDefaultDeadlineBase = 60;
    static constexpr double kDefaultDeadlineBytesPerSecond = 4096;
    static constexpr double kDefaultMaxSeconds = 600;
    static constexpr std::uint64_t kDefaultMaxDownloadBytes = 256ull << 20;
    static constexpr std::size_t kMaxVersionBytes = 64;

    PackDownloader(std::string packUrl, std::string versionFileUrl, std::string storagePath);
    // Cancels a running update and waits for it; no report arrives afterwards.
    ~PackDownloader();
    PackDownloader(const PackDownloader&) = delete;
    PackDownloader& operator=(const PackDownloader&) = delete;

    void setDelegate(PackDownloaderDelegate* delegate) { m_delegate = delegate; }
    PackDownloaderDelegate* getDelegate() const { return m_delegate; }
    void setConnectionTimeout(double seconds) { m_connectTimeout = seconds; }
    double getConnectionTimeout() const { return m_connectTimeout; }
    // A transfer that receives fewer than the minimum bytes per second on average over this many
    // seconds fails.
    void setStallTimeout(double seconds) { m_stallTimeout = seconds; }
    void setMinimumSpeed(long bytesPerSecond) { m_minBytesPerSecond = bytesPerSecond; }
    // The pack's time limit: `base` + its announced length at `bytesPerSecond`, at most `max`.
    void setDeadline(double base, double bytesPerSecond, double max) {
        m_deadlineBase = base;
        m_deadlineBytesPerSecond = bytesPerSecond;
        m_maxSeconds = max;
    }
    void setMaxDownloadBytes(std::uint64_t bytes) { m_maxDownloadBytes = bytes; }
    void setLimits(const PackUnpacker::Limits& limits) { m_limits = limits; }

    // Starts an update; false (and nothing happens) while one is running.
    bool update();
    bool isRunning() const;

    // The version of the pack in place, "" when none is recorded.
    std::string getVersion() const;
    // Forgets the recorded version, so the next update downloads the pack again.
    void deleteVersion();
    // A pack and its version are in place.
    bool hasPack() const;
    const std::string& getStoragePath() const { return m_storagePath; }
    // The storage folder + "pack/files/".
    std::string packFilesPath() const;

private:
    struct Reporter;
    void run(const std::shared_ptr<Reporter>& reporter);
    void joinWorker();

    std::string m_packUrl;
    std::string m_versionUrl;
    std::string m_storagePath;
    PackDownloaderDelegate* m_delegate = nullptr;
    double m_connectTimeout = kDefaultConnectTimeout;
    double m_stallTimeout = kDefaultStallTimeout;
    long m_minBytesPerSecond = kDefaultMinBytesPerSecond;
    double m_deadlineBase = kDefaultDeadlineBase;
    double m_deadlineBytesPerSecond = kDefaultDeadlineBytesPerSecond;
    double m_maxSeconds = kDefaultMaxSeconds;
    std::uint64_t m_maxDownloadBytes = kDefaultMaxDownloadBytes;
    PackUnpacker::Limits m_limits;

    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    // Shared with the reports in the main queue: they check it before touching this object.
    std::shared_ptr<Reporter> m_reporter;
};

} // namespace pk

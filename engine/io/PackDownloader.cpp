/*
 * Fetches a short version text, compares it with the recorded one and, when they differ, downloads
 * a zip, unpacks it beside the current pack and swaps the two folders. update() starts run() on a
 * worker thread, which takes these steps in order and stops at the first failure. Reports go
 * through the main queue and find the delegate by way of the shared Reporter. The worker reads the
 * limits and time-outs without a lock, so set them before calling update().
 */
#include "engine/io/PackDownloader.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/io/CurlTransfer.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PackDownloaderDelegate.h"
#include "engine/io/UrlRedaction.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pk {

// Lives on in the queued reports; `owner` is cleared (on the game thread) when the downloader
// goes, so a late report finds nobody to call.
struct PackDownloader::Reporter {
    PackDownloader* owner;
};

namespace {

// An empty folder stays empty: a slash added to it would turn the relative "pack" into "/pack" at
// the root.
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::string readSmallFile(const std::string& path) {
    std::string text;
    FileUtils::readFile(path, text);
    return text;
}

// lstat looks at the name itself, so a symbolic link counts as existing even when its target is
// gone.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// A version is a short run of letters, digits and ". _ - +"; a page of HTML is not one.
bool usableVersion(const std::string& version) {
    return !version.empty() && version.size() <= PackDownloader::kMaxVersionBytes &&
           std::all_of(version.begin(), version.end(), [](unsigned char c) {
               // The byte is taken as unsigned char because isalnum is undefined for negative
               // values, which a plain char above 127 can give.
               return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '+';
           });
}

// For " 1.2\n" the first kept index is 1 and the last is 3, so 3 - 1 + 1 = 3 characters remain:
// "1.2". Text of blanks alone gives "", which usableVersion() refuses.
std::string trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

bool writeSmallFile(const std::string& path, const std::string& data) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, instead of
    // writing to its target.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = FileUtils::writeAll(fd, data.data(), data.size());
    // close comes first in the condition so that the descriptor is released even after a failed
    // write.
    return ::close(fd) == 0 && ok;
}

// Puts `staging` in the place of `current` in one step; the old pack ends up at `staging`.
bool swapIn(const std::string& staging, const std::string& current, const std::string& old) {
    if (!exists(current)) {
        return ::rename(staging.c_str(), current.c_str()) == 0;
    }
    // The exchange leaves no moment without a folder at `current`. Any failure of it, not only a
    // missing feature, leads to the renames below.
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, current.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    // File systems without exchange: two renames; a start after a crash in between finds `old`.
    if (::rename(current.c_str(), old.c_str()) != 0) {
        return false;
    }
    if (::rename(staging.c_str(), current.c_str()) != 0) {
        ::rename(old.c_str(), current.c_str());
        return false;
    }
    return ::rename(old.c_str(), staging.c_str()) == 0;
}

} // namespace

PackDownloader::PackDownloader(std::string packUrl, std::string versionFileUrl, std::string storagePath)
    : m_packUrl(std::move(packUrl)), m_versionUrl(std::move(versionFileUrl)),
      m_storagePath(withSeparator(std::move(storagePath))),
      m_reporter(std::make_shared<Reporter>(Reporter{this})) {}

// The thread works on members through `this`, so it must end before they are destroyed. The cancel
// flag is raised before the join so that the wait need not last a whole download.
PackDownloader::~PackDownloader() {
    m_reporter->owner = nullptr;
    m_cancel = true;
    joinWorker();
}

void PackDownloader::joinWorker() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

bool PackDownloader::isRunning() const {
    return m_running;
}

bool PackDownloader::update() {
    if (m_running) {
        Log::debug("PackDownloader: an update is already running");
        return false;
    }
    // A finished thread stays joinable until joined, and assigning a new one over it would
    // terminate the program.
    joinWorker();
    // Set before the thread starts: run() clears it at its end, and setting it later could
    // overwrite that and leave it true.
    m_running = true;
    m_cancel = false;
    // The work ends with the thread, after its last report.
    m_worker =
        std::thread([this, reporter = m_reporter, work = MainQueue::shared().startWork()] { run(reporter); });
    return true;
}

std::string PackDownloader::packFilesPath() const {
    return m_storagePath + "pack/files/";
}

std::string PackDownloader::getVersion() const {
    std::string version = trimmed(readSmallFile(m_storagePath + "pack/version"));
    return usableVersion(version) ? version : std::string();
}

bool PackDownloader::hasPack() const {
    struct stat info;
    return !getVersion().empty() && ::stat(packFilesPath().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// hasPack() turns false as well, since it asks for a version, though the files stay where they
// are.
void PackDownloader::deleteVersion() {
    ::unlink((m_storagePath + "pack/version").c_str());
}

void PackDownloader::run(const std::shared_ptr<Reporter>& reporter) {
    auto post = [reporter](std::function<void(PackDownloaderDelegate&)> report) {
        MainQueue::shared().post([reporter, report = std::move(report)] {
            // Looked up when the report runs, not when it is queued, so a delegate changed or
            // cleared in between is respected.
            if (reporter->owner && reporter->owner->m_delegate) {
                report(*reporter->owner->m_delegate);
            }
        });
    };
    auto finish = [&](PackDownloadError code, const std::string& why) {
        Log::debug("PackDownloader: " + why);
        // Cleared before the report is queued, so that onError() can already start another update.
        // The success path at the end keeps the same order.
        m_running = false;
        post([code](PackDownloaderDelegate& delegate) { delegate.onError(code); });
    };
    FileUtils* files = FileUtils::sharedFileUtils();
    const std::string staging = m_storagePath + "staging";
    const std::string current = m_storagePath + "pack";
    const std::string old = m_storagePath + "old";
    const std::string download = m_storagePath + "Archive.zip.part";

    if (!files->createDirectory(m_storagePath)) {
        return finish(PackDownloadError::CreateFile, "cannot create the storage folder");
    }
    // Leftovers of an update that was cut short.
    if (!exists(current) && exists(old)) {
        ::rename(old.c_str(), current.c_str());
    }
    // Only after the restore above: an interrupted swap can leave the sole pack in `old`, which is
    // deleted next.
    files->removeDirectory(staging);
    files->removeDirectory(old);
    ::unlink(download.c_str());

    CurlTransfer::Options options;
    options.connectTimeout = m_connectTimeout;
    options.totalTimeout = 30;
    options.stallTimeout = m_stallTimeout;
    // A version has at most 64 bytes, so this leaves ample room for blanks around it while
    // bounding the text held in memory.
    options.maxBytes = 4096;
    options.cancel = &m_cancel;
    std::string versionText;
    CurlTransfer::Result result =
        CurlTransfer::run(m_versionUrl, options, [&](const char* data, std::size_t size) {
            versionText.append(data, size);
            return true;
        });
    // A completed transfer can still carry a status such as 404, whose page must not be read as a
    // version.
    if (!result.completed || result.status < 200 || result.status > 299) {
        return finish(PackDownloadError::Network,
                      "version file " + UrlRedaction::redact(m_versionUrl) + " failed: " +
                          (result.completed ? "HTTP status " + std::to_string(result.status) : result.error));
    }
    const std::string version = trimmed(versionText);
    if (!usableVersion(version)) {
        return finish(PackDownloadError::Network, "the version file holds no usable version");
    }
    // A version without its files is no pack: fetch it again.
    if (hasPack() && version == getVersion()) {
        return finish(PackDownloadError::NoNewVersion, "version " + version + " is in place");
    }

    int fd = ::open(download.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return finish(PackDownloadError::CreateFile,
                      std::string("cannot create the download file: ") + std::strerror(errno));
    }
    // Sent only once a new version is known and the file is open, so an update that ends in
    // NoNewVersion reports no progress.
    post([](PackDownloaderDelegate& delegate) { delegate.onProgress(0); });
    // Last percent sent. Only higher values pass the check below, so at most 99 reports are queued
    // from there, however many pieces arrive.
    int reported = 0;
    bool writeFailed = false;
    // A large pack may take a while, but never at a crawl and never past its deadline.
    options.totalTimeout = m_maxSeconds;
    options.minBytesPerSecond = m_minBytesPerSecond;
    options.sizeDeadlineBase = m_deadlineBase;
    options.sizeDeadlineBytesPerSecond = m_deadlineBytesPerSecond;
    options.maxBytes = m_maxDownloadBytes;
    result = CurlTransfer::run(
        m_packUrl, options,
        [&](const char* data, std::size_t size) {
            writeFailed = !FileUtils::writeAll(fd, data, size);
            return !writeFailed;
        },
        [&](std::int64_t received, std::int64_t total) {
            if (total <= 0) {
                return;
            }
            // Multiplied before dividing: 150 of 400 bytes gives 15000 / 400 = 37, where dividing
            // first would give 0. The cap covers a body longer than announced.
            int percent = static_cast<int>(std::min<std::int64_t>(100, received * 100 / total));
            // 100 waits for the transfer to complete.
            if (percent > reported && percent < 100) {
                reported = percent;
                post([percent](PackDownloaderDelegate& delegate) { delegate.onProgress(percent); });
            }
        });
    // A delayed write error may show only at close, so it counts as a failed write.
    if (::close(fd) != 0) {
        writeFailed = true;
    }
    // Tested before the transfer's result, so that a disk failure is reported as CreateFile and
    // not as Network.
    if (writeFailed) {
        ::unlink(download.c_str());
        return finish(PackDownloadError::CreateFile, "cannot write the download file");
    }
    if (!result.completed || result.status < 200 || result.status > 299) {
        ::unlink(download.c_str());
        return finish(PackDownloadError::Network,
                      "pack " + UrlRedaction::redact(m_packUrl) + " failed: " +
                          (result.completed ? "HTTP status " + std::to_string(result.status) : result.error));
    }
    post([](PackDownloaderDelegate& delegate) { delegate.onProgress(100); });

    // Entries go one level down, so a zip entry named "version" cannot collide with the version
    // file written beside the folder.
    if (!files->createDirectory(staging + "/files")) {
        ::unlink(download.c_str());
        return finish(PackDownloadError::CreateFile, "cannot create the unpacking folder");
    }
    std::string error;
    bool unpacked = PackUnpacker::unpack(download, staging + "/files", m_limits, error, &m_cancel);
    ::unlink(download.c_str());
    if (!unpacked) {
        files->removeDirectory(staging);
        return finish(PackDownloadError::Uncompress, "pack refused: " + error);
    }
    // The version goes in with the files, so a pack in place always has the version it came with.
    if (!writeSmallFile(staging + "/version", version + "\n")) {
        files->removeDirectory(staging);
        return finish(PackDownloadError::CreateFile, "cannot record the version");
    }
    // On disk before it becomes the pack, so a power cut cannot leave a recorded pack of empty files.
    int storageFd = ::open(m_storagePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // One call flushes the file system that holds the folder, which spares opening each unpacked
    // file to sync it.
    if (storageFd >= 0) {
        ::syncfs(storageFd);
    }
    bool swapped = swapIn(staging, current, old);
    // The renames changed entries of this folder, so syncing it puts the swap itself on disk.
    if (storageFd >= 0) {
        ::fsync(storageFd);
        ::close(storageFd);
    }
    if (!swapped) {
        files->removeDirectory(staging);
        return finish(PackDownloadError::CreateFile,
                      std::string("cannot put the pack in place: ") + std::strerror(errno));
    }
    // After an exchange this name holds the previous pack; after a first install there is nothing
    // left under it.
    files->removeDirectory(staging);
    Log::debug("PackDownloader: version " + version + " is in place");
    m_running = false;
    // The purge stands outside the owner check, so it happens even when the downloader is gone,
    // and before onSuccess(), so the delegate's look-ups do not meet remembered results.
    MainQueue::shared().post([reporter] {
        // Files under the search paths changed: forget remembered look-ups.
        FileUtils::sharedFileUtils()->purgeCachedEntries();
        if (reporter->owner && reporter->owner->m_delegate) {
            reporter->owner->m_delegate->onSuccess();
        }
    });
}

} // namespace pk

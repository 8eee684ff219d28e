/*
 * Finds resource files by name, reads whole files, and replaces or removes files and folders.
 * Lookups try the resolved search folders in order and remember the outcome, misses included.
 * Changing the search paths or the resource root rebuilds the folder list and empties that cache;
 * a successful write empties it as well. One mutex guards paths and cache, and is released before
 * file contents are read or written.
 */
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pk {

namespace {

std::string withSeparator(std::string dir) {
    // Empty stays empty: adding a slash would turn it into the file system's root.
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // With an error code passed in, an unreadable or missing path gives false instead of an
    // exception.
    return fs::is_regular_file(path, ec);
}

// A folder opens as a stream on Linux, and reading it through an iterator throws: read() only
// marks the stream bad.
template <class Bytes> bool readBytes(const std::string& path, Bytes& out) {
    out.clear();
    if (!isRegularFile(path)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    char chunk[16 * 1024];
    // The last, short read fails yet still delivers bytes, which gcount() reveals. A file of
    // 20,000 bytes gives 16,384, then 3,616, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        out.insert(out.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) {
        out.clear();
        return false;
    }
    return true;
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, so the folder cannot depend on the working directory. HOME
    // is held to the same rule.
    if (xdg && isAbsolute(xdg)) {
        return withSeparator(xdg) + "pebblekin/";
    }
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) {
        return withSeparator(home) + ".local/share/pebblekin/";
    }
    std::error_code ec;
    return withSeparator(fs::temp_directory_path(ec).string()) + "pebblekin/";
}

} // namespace

bool FileUtils::writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write() may take only part of the data, so the loop goes on from where it stopped. On
        // failure errno is left for the caller to report.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

FileUtils* FileUtils::sharedFileUtils() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    std::error_code ec;
    m_resourceRoot = withSeparator(fs::current_path(ec).string());
    rebuildResolvedPaths();
}

std::string FileUtils::resolve(const std::string& entry) const {
    return withSeparator(isAbsolute(entry) ? entry : m_resourceRoot + entry);
}

// Callers hold m_mutex, except the constructor. The root goes last, so listed folders win over it:
// with root /game/ and entries "hd" and "/mods" the order is /game/hd/, /mods/, /game/.
void FileUtils::rebuildResolvedPaths() {
    m_resolvedPaths.clear();
    for (const std::string& entry : m_rawPaths) {
        if (!entry.empty()) {
            m_resolvedPaths.push_back(resolve(entry));
        }
    }
    m_resolvedPaths.push_back(m_resourceRoot);
    m_cache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(m_mutex);
    // Kept as given, so relative entries can be resolved again when the root changes.
    m_rawPaths = paths;
    rebuildResolvedPaths();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_resolvedPaths;
}

std::vector<std::string> FileUtils::getSearchPathEntries() const {
    std::lock_guard lock(m_mutex);
    return m_rawPaths;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard lock(m_mutex);
    std::string root = dir;
    if (!isAbsolute(root)) {
        std::error_code ec;
        // Fixed to an absolute path now, so a later change of working directory does not move the
        // root.
        root = fs::absolute(root.empty() ? "." : root, ec).lexically_normal().string();
    }
    m_resourceRoot = withSeparator(root);
    rebuildResolvedPaths();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard lock(m_mutex);
    return m_resourceRoot;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        if (m_writablePath.empty()) {
            // Worked out at the first need, and again after setWritablePath("") has cleared it.
            m_writablePath = defaultWritablePath();
        }
        path = m_writablePath;
    }
    // Checked on every call: the folder may have been removed while the process runs.
    if (!createDirectory(path)) {
        Log::error("FileUtils: cannot create the writable folder " + path);
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::string path = dir.empty() ? std::string() : withSeparator(dir);
    {
        std::lock_guard lock(m_mutex);
        m_writablePath = path;
    }
    if (!path.empty() && !createDirectory(path)) {
        Log::error("FileUtils: cannot create the writable folder " + path);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (isAbsolute(name)) {
        return isRegularFile(name) ? name : std::string();
    }
    std::lock_guard lock(m_mutex);
    if (auto cached = m_cache.find(name); cached != m_cache.end()) {
        return cached->second;
    }
    std::string found;
    for (const std::string& dir : m_resolvedPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            found = std::move(candidate);
            break;
        }
    }
    // A miss is stored as "", so a file that something else creates later stays unseen until its
    // entry is dropped.
    m_cache.emplace(name, found);
    return found;
}

void FileUtils::forget(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    m_cache.erase(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories() also returns false for a folder that already exists, so the disk is
    // asked instead. A plain file of that name gives false.
    return fs::is_directory(path, ec);
}

template <class Bytes> bool FileUtils::readThroughCache(const std::string& name, Bytes& out) const {
    auto read = [&out](const std::string& path) { return readBytes(path, out); };
    std::string path = fullPathForFilename(name);
    // A remembered miss ends here without a second look; only a hit that cannot be read is looked
    // up again.
    if (path.empty()) {
        return false;
    }
    if (read(path)) {
        return true;
    }
    out.clear();
    if (isAbsolute(name)) {
        return false;
    }
    // The remembered file has gone since: look again rather than fail.
    forget(name);
    // This may find the same name in a later search folder.
    path = fullPathForFilename(name);
    if (!path.empty() && read(path)) {
        return true;
    }
    out.clear();
    return false;
}

bool FileUtils::readFile(const std::string& path, std::string& text) {
    return readBytes(path, text);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string data;
    readThroughCache(name, data);
    return data;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<unsigned char> data;
    readThroughCache(name, data);
    return data;
}

bool FileUtils::writeDataToFile(const std::string& data, const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    // The data goes to a neighbour first and is renamed over the target, so a reader sees the old
    // file or the new one whole. Being in the same folder keeps the rename within one file system.
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("FileUtils: cannot write " + temporary + ": " + std::strerror(errno));
        return false;
    }
    int error = 0;
    // The contents must reach the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    if (!writeAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        // The first error is the one reported; a later failure of close() does not replace it.
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Log::error("FileUtils: cannot write " + path + ": " + std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file may be a resource some search folder now holds.
    {
        std::lock_guard lock(m_mutex);
        // Everything goes, since the path may answer a name remembered as a miss or as found in
        // another folder.
        m_cache.clear();
    }
    // Make the rename itself durable.
    std::string folder = fs::path(path).parent_path().string();
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is ignored: the new file is already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(m_mutex);
    m_cache.clear();
}

namespace {

// Empties the folder open as `fd` (which it closes), descending only into real folders.
bool removeContents(int fd, int depth) {
    // From here the stream owns `fd`, and closedir() closes both.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // Each level keeps a descriptor and a stack frame in use, so a tree nested too deep fails
    // instead of exhausting them.
    bool ok = depth < 512;
    while (ok) {
        // readdir() returns null both at the end and on an error; only errno tells them apart, so
        // it is cleared first.
        errno = 0;
        dirent* entry = ::readdir(dir);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat info;
        if (::fstatat(::dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished since it was listed is as good as removed.
            ok = errno == ENOENT;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The child descriptor is closed by the recursive call whatever happens. The folder
            // itself can go only once it is empty, hence the order.
            ok = child >= 0 && removeContents(child, depth + 1) &&
                 ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) == 0;
        } else {
            ok = ::unlinkat(::dirfd(dir), name, 0) == 0;
        }
    }
    ::closedir(dir);
    return ok;
}

} // namespace

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    fs::path target = fs::absolute(path, ec).lexically_normal();
    std::string name = target.filename().string();
    if (name.empty()) {
        // A trailing slash leaves an empty last part: "/data/saves/" becomes "/data/saves" with
        // the name "saves".
        target = target.parent_path();
        name = target.filename().string();
    }
    // The parent's real place decides; the last part itself is never resolved, so a link there
    // is removed as a link.
    fs::path writable = fs::canonical(getWritablePath(), ec);
    // The slash keeps a sibling out: "/data/pebblekin-old" does not start with "/data/pebblekin/".
    const std::string inside = writable.string() + "/";
    // Tested on the path as written, before the parent is resolved, because canonical() would fail
    // if the parent were missing too.
    if (!ec && name != "." && name != ".." && !name.empty() && !fs::exists(fs::symlink_status(target, ec)) &&
        target.string().compare(0, inside.size(), inside) == 0) {
        return true; // nothing there
    }
    fs::path parent = fs::canonical(target.parent_path(), ec);
    std::string resolved = (parent / name).string();
    // The writable folder itself is refused, as its own path lacks the trailing slash. If
    // canonical() failed for it, `inside` is just "/", which would match every absolute path, so
    // an empty `writable` is refused separately.
    if (ec || name.empty() || name == "." || name == ".." || writable.empty() ||
        resolved.compare(0, inside.size(), inside) != 0) {
        Log::error("FileUtils: refusing to remove " + path + ": not inside the writable folder");
        return false;
    }
    // Holding the parent open makes the steps below act on this same folder, even if its path
    // changes meanwhile.
    int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        return false;
    }
    struct stat info;
    bool ok = true;
    if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // Gone in the meantime counts as removed.
        ok = errno == ENOENT;
    } else if (S_ISDIR(info.st_mode)) {
        int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ok = fd >= 0 && removeContents(fd, 0) && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
    } else {
        // A link or a plain file is unlinked itself; a link's target is left alone.
        ok = ::unlinkat(parentFd, name.c_str(), 0) == 0;
    }
    ::close(parentFd);
    if (!ok) {
        Log::error("FileUtils: cannot remove all of " + path + ": " + std::strerror(errno));
    }
    return ok;
}

} // namespace pk

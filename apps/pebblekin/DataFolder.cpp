/*
 * Claims the data folder for one process and checks the database in it before the game opens it.
 * open first proves that the folder takes files, then locks a file there and keeps its descriptor
 * in m_lock until the destructor, so the object must outlive the run's writes. checkDatabase takes
 * no lock of its own and may move the file, so it belongs after a successful open.
 */
#include "apps/pebblekin/DataFolder.h"

#include "game/store/DatabaseFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

namespace {

// Writes and removes a scratch file: a folder can exist and still refuse files (permissions, a
// read-only or full disk).
bool takesAFile(const std::string& folder, std::string& why) {
    std::string probe = folder + ".pebblekin-write-check-XXXXXX";
    // mkstemp writes the unique name over the X's, so it needs the string's own buffer, and unlink
    // below then finds the real name.
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool written = write(fd, "x", 1) == 1;
    if (!written) {
        why = std::strerror(errno);
    }
    // Some write errors show up only at close. An earlier failure keeps its own reason.
    if (close(fd) != 0 && written) {
        why = std::strerror(errno);
        written = false;
    }
    unlink(probe.c_str());
    return written;
}

} // namespace

DataFolder::~DataFolder() {
    if (m_lock >= 0) {
        // The lock file itself stays on disk; only the lock held on it counts, not its presence.
        flock(m_lock, LOCK_UN);
        close(m_lock);
    }
}

bool DataFolder::open(const std::string& path, std::string& error) {
    std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
    std::string why;
    if (!takesAFile(folder, why)) {
        error = "cannot write to the data folder '" + folder + "' (" + why + ")";
        return false;
    }
    std::string lockPath = folder + kLockFileName;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and with it the
    // lock.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write to the data folder '" + folder + "' (" + std::strerror(errno) + ")";
        return false;
    }
    // LOCK_NB makes this fail at once instead of waiting for the other instance to quit.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        error = "another Pebblekin is running on the data folder '" + folder +
                "'; close it or use another --writable folder";
        return false;
    }
    m_lock = fd;
    return true;
}

bool DataFolder::checkDatabase(const std::string& path, std::int64_t now, std::string& notice,
                               std::string& error) {
    // A save that refuses writing would lose every change of the run without a word.
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
        error = "cannot write to the database '" + path + "' (" + std::strerror(errno) +
                "); make it writable or use another --writable folder";
        return false;
    }
    std::string problem;
    // Only Damaged leads to a move; with any other result the file stays where it is.
    if (DatabaseFile::check(path, problem) != DatabaseFile::Health::Damaged) {
        return true;
    }
    std::string aside = DatabaseFile::moveAside(path, now, error);
    if (aside.empty()) {
        // The text moveAside left in error is read before the assignment replaces it, and becomes
        // the end of the new message.
        error = "the database '" + path + "' is damaged (" + problem + ") and " + error;
        return false;
    }
    notice = "the database '" + path + "' is damaged (" + problem + "); it was moved to '" + aside +
             "' and the game starts afresh";
    return true;
}

} // namespace app

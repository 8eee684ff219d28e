/*
 * Puts a SQLite VFS in front of the default one so that tests can make storage fail on demand.
 * shimOpen opens the real file behind a ShimFile and gives SQLite kMethods, whose functions
 * forward to that real file. Writes, truncates and syncs first look at the process-wide mode set
 * through FailingDisk, so a change reaches files that are already open. Connections opened before
 * install() ran do not pass through here.
 */
#include "support/FailingDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace pk::test {
namespace {

// Full and ReadOnly last until the mode is changed, while NthWrite refuses a single call and then
// falls back to Working.
enum class Mode { Working, Full, ReadOnly, NthWrite };

std::atomic<Mode> g_mode{Mode::Working};
// Writes and truncates left, counting the one to be refused; it matters only in NthWrite mode.
std::atomic<int> g_countdown{0};
// Counts refused opens as well as refused writes, truncates and syncs.
std::atomic<int> g_refused{0};
// Set by install() before the shim is registered; all forwarding of VFS calls relies on it.
sqlite3_vfs* g_real = nullptr;

// The shim's file: the real one follows it in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer that is cast back to
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

// The code a write gets now, or SQLITE_OK when it may go through.
int refusal() {
    int code = SQLITE_OK;
    switch (g_mode.load()) {
    case Mode::Working:
        break;
    case Mode::Full:
        code = SQLITE_FULL;
        break;
    case Mode::ReadOnly:
        code = SQLITE_IOERR_WRITE;
        break;
    case Mode::NthWrite:
        // fetch_sub returns the value before the subtraction. With a countdown of 3, successive
        // calls see 3, 2 and 1, so the third is refused.
        if (g_countdown.fetch_sub(1) == 1) {
            // Back to Working at once, so a retry or the rollback after the failure can write.
            g_mode = Mode::Working;
            code = SQLITE_FULL;
        }
        break;
    }
    if (code != SQLITE_OK) {
        ++g_refused;
    }
    return code;
}

int shimClose(sqlite3_file* file) {
    sqlite3_file* inner = real(file);
    int code = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    file->pMethods = nullptr;
    return code;
}
int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (int code = refusal(); code != SQLITE_OK) {
        return code;
    }
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (int code = refusal(); code != SQLITE_OK) {
        // A truncate reports its own extended I/O code, while a full disk stays SQLITE_FULL.
        return code == SQLITE_IOERR_WRITE ? SQLITE_IOERR_TRUNCATE : code;
    }
    return real(file)->pMethods->xTruncate(real(file), size);
}
int shimSync(sqlite3_file* file, int flags) {
    // The mode is tested here instead of through refusal() so that a sync never uses up the
    // NthWrite countdown.
    if (g_mode == Mode::Full || g_mode == Mode::ReadOnly) {
        ++g_refused;
        return g_mode == Mode::Full ? SQLITE_FULL : SQLITE_IOERR_FSYNC;
    }
    return real(file)->pMethods->xSync(real(file), flags);
}
int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int shimLock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xLock(real(file), level);
}
int shimUnlock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}
int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int shimFileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int shimSectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}
int shimDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
// The shared-memory calls used by WAL are forwarded in every mode and never counted as refused.
int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}
int shimShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
// Memory-mapped pages would bypass xRead; the shim declines them so every read and write is its.
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null page tells SQLite to fall back to xRead.
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Version 3 tells SQLite that the table includes the shared-memory and fetch entries. The
// initialisers are positional, so their order must follow sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // Cleared first so that an early refusal leaves no methods, and SQLite then does not call
    // xClose on the file.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    std::memset(shim->real, 0, static_cast<std::size_t>(g_real->szOsFile));
    if (g_mode == Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // A read-only folder lets an existing database be read but no file be made.
        if (!(flags & SQLITE_OPEN_MAIN_DB)) {
            // Journals, WAL files and other files that are not the main database are refused when
            // asked for read-write.
            ++g_refused;
            return SQLITE_CANTOPEN;
        }
        // The create flag goes too, since it is not valid with a read-only open; a missing
        // database therefore fails to open.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int code = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // SQLite calls xClose whenever the methods are set, even after a failed open, so the shim sets
    // its own exactly when the real file has some.
    if (shim->real->pMethods) {
        shim->base.pMethods = &kMethods;
    }
    (void)vfs;
    return code;
}

// Deletes are forwarded in every mode, even ReadOnly.
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void shimDlError(sqlite3_vfs*, int size, char* out) {
    g_real->xDlError(g_real, size, out);
}
void (*shimDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void shimDlClose(sqlite3_vfs*, void* handle) {
    g_real->xDlClose(g_real, handle);
}
int shimRandomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int shimSleep(sqlite3_vfs*, int micro) {
    return g_real->xSleep(g_real, micro);
}
int shimCurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int shimGetLastError(sqlite3_vfs*, int size, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

// Installed once as the process's default and left there: connections opened through it must
// keep a working VFS after the fixture is gone. Outside a fixture it only passes calls through.
void install() {
    // Static because SQLite keeps the pointer it is given at registration.
    static sqlite3_vfs shim = [] {
        sqlite3_initialize();
        // A null name asks for the current default. This has to come before registration, or the
        // shim would find itself and forward to itself forever.
        g_real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs vfs{};
        // Version 2 adds xCurrentTimeInt64; the system-call entries of version 3 are not offered.
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file. With 64-bit pointers ShimFile takes 16, and
        // the real file's bytes start right after them.
        vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
        vfs.mxPathname = g_real->mxPathname;
        vfs.zName = "pk-failing-disk";
        vfs.xOpen = shimOpen;
        vfs.xDelete = shimDelete;
        vfs.xAccess = shimAccess;
        vfs.xFullPathname = shimFullPathname;
        vfs.xDlOpen = shimDlOpen;
        vfs.xDlError = shimDlError;
        vfs.xDlSym = shimDlSym;
        vfs.xDlClose = shimDlClose;
        vfs.xRandomness = shimRandomness;
        vfs.xSleep = shimSleep;
        vfs.xCurrentTime = shimCurrentTime;
        vfs.xGetLastError = shimGetLastError;
        vfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
        return vfs;
    }();
    static const bool registered = sqlite3_vfs_register(&shim, 1) == SQLITE_OK;
    (void)registered;
}

} // namespace

// The state outlives each fixture, so mode and count are reset here for the new one.
FailingDisk::FailingDisk() {
    install();
    g_mode = Mode::Working;
    g_refused = 0;
}

// Only the mode is reset, which lets connections that are still open write again.
FailingDisk::~FailingDisk() {
    g_mode = Mode::Working;
}

void FailingDisk::fill() {
    g_mode = Mode::Full;
}

void FailingDisk::makeReadOnly() {
    g_mode = Mode::ReadOnly;
}

void FailingDisk::failNthWrite(int n) {
    // The countdown is stored before the mode, so a write that sees NthWrite never meets an old
    // count. Zero or less arms nothing.
    g_countdown = n;
    g_mode = n > 0 ? Mode::NthWrite : Mode::Working;
}

// Also drops an armed NthWrite, but keeps the count of refusals for the test to read.
void FailingDisk::mend() {
    g_mode = Mode::Working;
}

int FailingDisk::refusedWrites() const {
    return g_refused;
}

} // namespace pk::test

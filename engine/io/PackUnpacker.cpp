/*
 * Works in two passes: checkArchive() walks the zip's directory and builds a list of entries, and
 * only when it has accepted them all does unpack() open the destination and write. The list links
 * the passes, so the second uses names and sizes already checked and holds the real bytes to those
 * sizes. makeParents() and extract() create things relative to one open descriptor of the
 * destination. inspect() shares the first pass, then reads the entries from memory and drops their
 * bytes.
 */
#include "engine/io/PackUnpacker.h"

#include "engine/io/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>
#include <zip.h>

namespace pk {

namespace {

// Passed from the checks to the reading pass. `name` has lost its trailing "/", which `folder`
// remembers, and `size` is what the header claims, not yet proved by the data.
struct Entry {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
    bool folder;
};

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

bool isDriveLetter(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Reads the central directory and checks every entry; fills `entries` in archive order.
bool checkArchive(zip_t* archive, const PackUnpacker::Limits& limits, std::vector<Entry>& entries,
                  std::string& error) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > limits.maxEntries) {
        error = "the pack has more than " + std::to_string(limits.maxEntries) + " entries";
        return false;
    }
    std::unordered_set<std::string> names;
    zip_uint64_t total = 0;
    zip_uint64_t compressedTotal = 0;
    // Sizes beyond a ratio of their compressed bytes (plus the slack), without overflow.
    auto expandsTooFar = [&limits](zip_uint64_t size, zip_uint64_t compressed) {
        // With the defaults and 1,000 compressed bytes, 1,148,575 bytes pass: less the 1,048,576
        // free ones, 99,999 / 100 gives 999. One byte more gives 1,000 and is refused. The early
        // return also keeps the subtraction below from wrapping.
        if (limits.maxRatio == 0 || size <= limits.ratioSlackBytes) {
            return false;
        }
        return compressed == 0 || (size - limits.ratioSlackBytes) / limits.maxRatio >= compressed;
    };
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The raw flag asks for the name's bytes as stored, without character set conversion. An
        // entry lacking a name or size is refused because the later checks depend on both.
        if (zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            error = "entry " + std::to_string(i) + " cannot be read";
            return false;
        }
        std::string name = stat.name;
        std::string why = PackUnpacker::checkName(name, limits.maxNameBytes);
        if (!why.empty()) {
            error = "entry " + std::to_string(i) + ": " + why;
            return false;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            error = "entry " + std::to_string(i) + " is encrypted";
            return false;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For Unix entries the upper 16 bits hold the file mode. A symbolic link with mode 0120777
        // gives type 0120000 and is refused; type 0 means none was recorded and passes.
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            mode_t type = (attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                error = "entry " + std::to_string(i) + " is not a plain file or folder";
                return false;
            }
        }
        // checkName() has refused empty names, so back() is valid. Without its slash, folder "a/"
        // equals file "a" in `names`, so the pair is refused as a repeat.
        bool folder = name.back() == '/';
        if (folder) {
            name.pop_back();
        }
        if (stat.size > limits.maxEntryBytes) {
            error = "entry " + std::to_string(i) + " is larger than " + std::to_string(limits.maxEntryBytes) +
                    " bytes";
            return false;
        }
        // An unknown compressed size counts as 0, which the ratio test refuses once the entry
        // outgrows the slack.
        const zip_uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        if (expandsTooFar(stat.size, compressed)) {
            error = "entry " + std::to_string(i) + " expands more than " + std::to_string(limits.maxRatio) +
                    " times";
            return false;
        }
        total += stat.size;
        compressedTotal += compressed;
        if (total > limits.maxTotalBytes) {
            error = "the pack is larger than " + std::to_string(limits.maxTotalBytes) + " bytes";
            return false;
        }
        // Catches entries that pass one by one. Two of 1 MiB, each from 1 KiB, fit their own
        // slack, but together 1,048,576 bytes remain after the shared slack; / 100 gives 10,485,
        // above the 2,048 compressed bytes.
        if (expandsTooFar(total, compressedTotal)) {
            error = "the pack expands more than " + std::to_string(limits.maxRatio) + " times";
            return false;
        }
        if (!names.insert(name).second) {
            error = "entry " + std::to_string(i) + " repeats an earlier name";
            return false;
        }
        entries.push_back(Entry{i, std::move(name), stat.size, folder});
    }
    return true;
}

// Makes every folder above `name` under the destination, once each.
bool makeParents(int root, const std::string& name, std::unordered_set<std::string>& made) {
    // "a/b/c.png" gives "a", then "a/b", parents first as mkdirat() needs. The part after the last
    // slash is not made, so unpack() appends "/" to folder entries.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        std::string folder = name.substr(0, slash);
        if (made.count(folder)) {
            continue;
        }
        // A folder that already exists is fine. If a plain file has the name instead, creating
        // anything below it fails later.
        if (::mkdirat(root, folder.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        made.insert(std::move(folder));
    }
    return true;
}

// Copies one entry into a new file, holding its bytes to the size its header gave.
bool extract(zip_t* archive, const Entry& entry, int root, std::vector<char>& buffer, std::string& error) {
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (!file) {
        error = "entry " + std::to_string(entry.index) + " cannot be opened: " + zip_strerror(archive);
        return false;
    }
    // O_EXCL turns an existing name into an error instead of overwriting it. This also stops
    // "A.png" and "a.png", distinct in checkArchive(), from sharing one file where the file system
    // ignores case.
    int fd = ::openat(root, entry.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // The text is built before zip_fclose(), which could change errno.
        error =
            "cannot create the file of entry " + std::to_string(entry.index) + ": " + std::strerror(errno);
        zip_fclose(file);
        return false;
    }
    zip_uint64_t written = 0;
    bool ok = true;
    while (ok) {
        zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            error = "entry " + std::to_string(entry.index) + " is damaged: " + zip_file_strerror(file);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (static_cast<zip_uint64_t>(n) > entry.size - written) {
            // `written` never passes entry.size, so the subtraction cannot wrap. With size 10 and
            // 8 written, a read of 3 exceeds the 2 left and none of that block is written.
            error = "entry " + std::to_string(entry.index) + " holds more than its header says";
            ok = false;
        } else if (!FileUtils::writeAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
            error =
                "cannot write the file of entry " + std::to_string(entry.index) + ": " + std::strerror(errno);
            ok = false;
        } else {
            written += static_cast<zip_uint64_t>(n);
        }
    }
    if (ok && written != entry.size) {
        error = "entry " + std::to_string(entry.index) + " holds less than its header says";
        ok = false;
    }
    // Both closing calls stand before `&& ok`, so they run after a failure too, while the first
    // error text is kept.
    if (zip_fclose(file) != 0 && ok) {
        error = "entry " + std::to_string(entry.index) + " is damaged";
        ok = false;
    }
    // close() can report a write error that was delayed until now, so its result counts.
    if (::close(fd) != 0 && ok) {
        error = "cannot write the file of entry " + std::to_string(entry.index) + ": " + std::strerror(errno);
        ok = false;
    }
    return ok;
}

// The text is copied before zip_error_fini() releases what the error object holds.
std::string zipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

// The empty test must come first, since front() and back() below need a character. The length
// limit includes a trailing "/".
std::string PackUnpacker::checkName(std::string_view name, std::size_t maxNameBytes) {
    if (name.empty()) {
        return "an empty name";
    }
    if (name.size() > maxNameBytes) {
        return "a name longer than " + std::to_string(maxNameBytes) + " bytes";
    }
    for (char c : name) {
        // Without the cast, bytes from 0x80 up are negative where char is signed, and UTF-8 names
        // would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return "a control character in the name";
        }
        if (c == '\\') {
            return "a backslash in the name";
        }
    }
    if (name.front() == '/') {
        return "an absolute name";
    }
    if (isDriveLetter(name)) {
        return "a drive letter in the name";
    }
    // Drops one trailing "/", so "a/b/" is checked as "a" and "b". "a//" becomes "a/", whose empty
    // last part is refused.
    std::string_view rest = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return part == ".." ? "\"..\" in the name" : "an empty or \".\" part in the name";
        }
        if (slash == std::string_view::npos) {
            return {};
        }
        rest = rest.substr(slash + 1);
    }
}

bool PackUnpacker::unpack(const std::string& zipPath, const std::string& destination, const Limits& limits,
                          std::string& error, const std::atomic<bool>* cancel) {
    int code = 0;
    // ZIP_CHECKCONS adds the library's consistency checks on the archive's structure.
    // zip_discard() closes without writing anything back.
    Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code), &zip_discard);
    if (!archive) {
        error = "not a readable zip: " + zipError(code);
        return false;
    }
    std::vector<Entry> entries;
    if (!checkArchive(archive.get(), limits, entries, error)) {
        return false;
    }
    int root = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (root < 0) {
        error = "cannot open the folder to unpack into: " + std::string(std::strerror(errno));
        return false;
    }
    std::unordered_set<std::string> made;
    std::vector<char> buffer(256 * 1024);
    bool ok = true;
    for (const Entry& entry : entries) {
        // Asked before each entry, so one already being written is finished first. Leaving by
        // break lets the descriptor be closed below.
        if (cancel && cancel->load()) {
            error = "cancelled";
            ok = false;
            break;
        }
        if (!makeParents(root, entry.folder ? entry.name + "/" : entry.name, made)) {
            error = "cannot create the folders of entry " + std::to_string(entry.index) + ": " +
                    std::strerror(errno);
            ok = false;
            break;
        }
        if (!entry.folder && !extract(archive.get(), entry, root, buffer, error)) {
            ok = false;
            break;
        }
    }
    ::close(root);
    return ok;
}

bool PackUnpacker::inspect(std::string_view zipBytes, const Limits& limits, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 leaves ownership of the bytes with the caller, so `zipBytes` must stay valid while the
    // archive is open.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &zipError);
    if (!source) {
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!opened) {
        error = std::string("not a readable zip: ") + zip_error_strerror(&zipError);
        // The archive takes over the source only when opening succeeds; here it must still be
        // freed.
        zip_source_free(source);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    Archive archive(opened, &zip_discard);
    std::vector<Entry> entries;
    if (!checkArchive(archive.get(), limits, entries, error)) {
        return false;
    }
    // Read every file entry through, so damaged or lying data is found as unpack() would.
    std::vector<char> buffer(64 * 1024);
    for (const Entry& entry : entries) {
        if (entry.folder) {
            continue;
        }
        zip_file_t* file = zip_fopen_index(archive.get(), entry.index, 0);
        if (!file) {
            error = "entry " + std::to_string(entry.index) + " cannot be opened";
            return false;
        }
        zip_uint64_t seen = 0;
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0 && seen <= entry.size) {
            seen += static_cast<zip_uint64_t>(n);
        }
        // A read error leaves n negative, and short or long data leaves `seen` different from the
        // size: 12 bytes under a header of 10 end with seen at 12 and are refused.
        bool ok = zip_fclose(file) == 0 && n == 0 && seen == entry.size;
        if (!ok) {
            error = "entry " + std::to_string(entry.index) + " does not match its header";
            return false;
        }
    }
    return true;
}

} // namespace pk

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pk {

// Unpacks a downloaded resource pack (a zip) into a fresh folder, checking the whole archive
// before the first byte is written: entries must be plain files or folders with relative names
// (no "..", "." or empty parts, no leading "/", no backslash, no drive letter, no control
// characters), unencrypted, and within the caps on count, entry size, total size and how far
// the bytes expand (per entry and overall, against their compressed size). While
// unpacking, the real bytes of each entry are held against its header, so an archive whose
// headers lie is stopped at the first byte too many.
class PackUnpacker {
public:
    static constexpr std::size_t kMaxNameBytes = 512;

    struct Limits {
        std::size_t maxEntries = 8192;
        std::uint64_t maxEntryBytes = 64ull << 20;
        std::uint64_t maxTotalBytes = 512ull << 20;
        std::size_t maxNameBytes = kMaxNameBytes;
        // Pictures hardly compress and texts some 5 to 20 times; deflate itself stops near
        // 1032:1. 100:1 leaves any real pack room and keeps a download of N bytes from writing
        // more than about 100 N. The first ratioSlackBytes of each entry and of the pack are
        // free, so small blank files still pass. 0: no ratio limit.
        std::uint64_t maxRatio = 100;
        std::uint64_t ratioSlackBytes = 1ull << 20;
    };

    // Why `name` may not be unpacked, or "" when it may. A trailing "/" marks a folder.
    static std::string checkName(std::string_view name, std::size_t maxNameBytes = kMaxNameBytes);

    // Unpacks `zipPath` into `destination`, an existing empty folder. On failure (false, with
    // `error`) the folder may hold part of the pack: the caller throws it away.
    static bool unpack(const std::string& zipPath, const std::string& destination, const Limits& limits,
                       std::string& error, const std::atomic<bool>* cancel = nullptr);
    // The same checks on an archive in memory, without writing anything (for fuzzing).
    static bool inspect(std::string_view zipBytes, const Limits& limits, std::string& error);
};

} // namespace pk

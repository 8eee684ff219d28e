#pragma once

#include <string>
#include <vector>

namespace devserver {

// Resource packs the server can hand out: a sample pack made from the game's own resources, and
// hostile archives that a downloader must refuse whole.
class PackFixtures {
public:
    // "dotdot", "dotdot-inside", "absolute", "backslash", "drive-letter", "symlink", "bomb", "ratio",
    // "lying-size", "too-large-total", "many-entries", "duplicate", "not-a-zip", "truncated".
    static const std::vector<std::string>& hostileNames();
    // The archive of a hostile name; "" for an unknown one. Built on first use and kept.
    static const std::string& hostile(const std::string& name);
    // The pictures found under `resourcesDir` (at most `limit`), each at the root of the pack by
    // its bare name, plus "pack_version.txt" holding `version`; without pictures a small text.
    static std::string samplePack(const std::string& resourcesDir, const std::string& version,
                                  std::size_t limit = 40);
};

} // namespace devserver

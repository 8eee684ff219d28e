#pragma once

#include <cstdint>
#include <string>

namespace pk {

// A user file that cannot be used is kept, never deleted: it is renamed beside itself to
// PATH.damaged-YYYYMMDD-HHMMSS (local time of `now`; "-2", "-3", ... added when that name is
// taken), so a fresh file can take its place and nothing the player had is lost.
class DamagedFile {
public:
    // The new name, or "" (with `error`) when the rename failed.
    static std::string keepAside(const std::string& path, std::int64_t now, std::string& error);
};

} // namespace pk

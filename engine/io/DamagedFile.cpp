/*
 * Renames a file to a time-stamped name beside it, first counting up from "-2" until the name is
 * free.
 */
#include "engine/io/DamagedFile.h"

#include "engine/base/Calendar.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace pk {

std::string DamagedFile::keepAside(const std::string& path, std::int64_t now, std::string& error) {
    std::tm local{};
    Calendar::localFields(now, local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".damaged-" + stamp;
    std::error_code ec;
    // The search matters because a POSIX rename replaces an existing target, which would lose an
    // earlier copy from the same second.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot rename '" + path + "': " + std::strerror(errno);
        return "";
    }
    return aside;
}

} // namespace pk

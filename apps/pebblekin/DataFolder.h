#pragma once

#include <cstdint>
#include <string>

namespace app {

// The writable folder of one run, made safe to use before the game starts: it must take a file,
// it is locked for the run's life so a second instance cannot lose the first one's writes, and
// its database is checked, a damaged one moved aside so the game starts fresh without losing it.
class DataFolder {
public:
    static constexpr const char* kLockFileName = ".pebblekin.lock";

    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Checks that `path` (an existing folder) takes a file and locks it; false with `error`
    // when it cannot be written or another instance holds it.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return m_lock >= 0; }

    // Checks the database file at `path`. A damaged one is moved aside under a dated name and
    // `notice` says so; false (with `error`) when it could not be moved or cannot be written.
    static bool checkDatabase(const std::string& path, std::int64_t now, std::string& notice,
                              std::string& error);

private:
    int m_lock = -1;
};

} // namespace app

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace devserver {

// The game server's per-user parameters in an SQLite file: an upload stores the fields as sent,
// and a user marked for restore gets them back (with "serverFlg" 1) until the game confirms.
class ParameterStore {
public:
    using Fields = std::map<std::string, std::string>;

    ParameterStore() = default;
    ~ParameterStore();
    ParameterStore(const ParameterStore&) = delete;
    ParameterStore& operator=(const ParameterStore&) = delete;

    // ":memory:" or a file path; false with `error` when it cannot be opened.
    bool open(const std::string& path, std::string& error);

    void store(const std::string& userId, const Fields& fields);
    std::optional<Fields> load(const std::string& userId) const;
    // Marks or unmarks the user for restore; false for an unknown user.
    bool setRestore(const std::string& userId, bool restore);
    bool restorePending(const std::string& userId) const;
    void recordLogin(const Fields& fields);
    int loginCount() const;

private:
    void execute(const char* sql) const;

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

} // namespace devserver

#include "game/store/DatabaseFile.h"

#include "engine/io/DamagedFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// Waits this long for another connection's lock before giving up.
constexpr int kBusyMilliseconds = 5000;

// Owns one connection for the length of a call.
class Connection {
public:
    Connection(const std::string& path, int flags) {
        m_code = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
        if (m_code == SQLITE_OK) {
            sqlite3_busy_timeout(m_db, kBusyMilliseconds);
        }
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return m_code == SQLITE_OK; }
    sqlite3* db() const { return m_db; }
    std::string message() const { return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_code); }

private:
    sqlite3* m_db = nullptr;
    int m_code = SQLITE_OK;
};

} // namespace

bool DatabaseFile::readValue(const std::string& path, const std::string& sql, std::string& value,
                             std::string& error) {
    Connection connection(path, SQLITE_OPEN_READONLY);
    if (!connection.ok()) {
        error = "cannot open the database '" + path + "': " + connection.message();
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.db(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = connection.message();
        return false;
    }
    if (!statement) {
        error = "no statement";
        return false;
    }
    int code = sqlite3_step(statement);
    bool found = code == SQLITE_ROW;
    if (found) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        value = text ? reinterpret_cast<const char*>(text) : "NULL";
    } else {
        error = code == SQLITE_DONE ? "no row" : connection.message();
    }
    sqlite3_finalize(statement);
    return found;
}

bool DatabaseFile::runScript(const std::string& path, const std::string& sql, std::string& error) {
    Connection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!connection.ok()) {
        error = "cannot open the database '" + path + "': " + connection.message();
        return false;
    }
    char* message = nullptr;
    std::string all = "BEGIN;\n" + sql + "\n;COMMIT;";
    if (sqlite3_exec(connection.db(), all.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : connection.message();
        sqlite3_free(message);
        sqlite3_exec(connection.db(), "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

DatabaseFile::Health DatabaseFile::check(const std::string& path, std::string& problem) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        return Health::Missing;
    }
    // A write cut off by a crash leaves a hot journal, which only a connection that may write
    // rolls back; read-only, the sound file would look damaged. A file that refuses writing is
    // checked read-only.
    std::optional<Connection> connection;
    connection.emplace(path, SQLITE_OPEN_READWRITE);
    if (!connection->ok()) {
        connection.reset();
        connection.emplace(path, SQLITE_OPEN_READONLY);
    }
    if (!connection->ok()) {
        problem = connection->message();
        return Health::Damaged;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection->db(), "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        problem = connection->message();
        return Health::Damaged;
    }
    // One row "ok" when sound; otherwise a row per fault, or the step itself fails.
    std::string first;
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        first = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        first = connection->message();
    }
    sqlite3_finalize(statement);
    if (first == "ok") {
        return Health::Healthy;
    }
    problem = first;
    return Health::Damaged;
}

std::string DatabaseFile::moveAside(const std::string& path, std::int64_t now, std::string& error) {
    std::string aside = pk::DamagedFile::keepAside(path, now, error);
    if (aside.empty()) {
        return "";
    }
    // A journal left beside the old file must not be played back into the new one.
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string journal = path + suffix;
        if (std::filesystem::exists(journal, ec)) {
            std::rename(journal.c_str(), (aside + suffix).c_str());
        }
    }
    return aside;
}

/*
 * Keeps one row per user, holding the uploaded fields as a JSON object and a restore flag, and a
 * separate row per login. The public methods lock the mutex and run their SQL through a
 * short-lived Statement on the shared connection. open must succeed first, because it sets that
 * connection and creates the tables.
 */
#include "tools/devserver/ParameterStore.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace devserver {

namespace {

// One prepared statement, finalized on scope exit; values are always bound, never spliced.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as the
    // result of dump() may be passed.
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int value) {
        sqlite3_bind_int(m_statement, index, value);
        return *this;
    }
    // True only when a row is ready to read. An INSERT or UPDATE that succeeds yields no row, so
    // false does not mean failure there.
    bool step() { return m_statement && sqlite3_step(m_statement) == SQLITE_ROW; }
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(m_statement, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    int integer(int column) const { return sqlite3_column_int(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

ParameterStore::~ParameterStore() {
    sqlite3_close(m_db);
}

bool ParameterStore::open(const std::string& path, std::string& error) {
    std::lock_guard lock(m_mutex);
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        // The message belongs to the handle, so it is read before closing. Resetting the pointer
        // afterwards keeps the destructor from closing the handle again.
        error = "cannot open " + path + ": " + sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    execute("CREATE TABLE IF NOT EXISTS parameters (userId TEXT PRIMARY KEY, fields TEXT NOT NULL, "
            "restore INTEGER NOT NULL DEFAULT 0)");
    execute("CREATE TABLE IF NOT EXISTS logins (id INTEGER PRIMARY KEY, fields TEXT NOT NULL)");
    return true;
}

void ParameterStore::execute(const char* sql) const {
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

void ParameterStore::store(const std::string& userId, const Fields& fields) {
    std::lock_guard lock(m_mutex);
    // A repeated upload replaces only the fields, so a pending restore mark survives it; a new
    // user starts with restore 0.
    Statement(m_db, "INSERT INTO parameters (userId, fields) VALUES (?1, ?2) "
                    "ON CONFLICT(userId) DO UPDATE SET fields = ?2")
        .bind(1, userId)
        .bind(2, nlohmann::json(fields).dump())
        .step();
}

// No value means the user has no row; a user who uploaded no fields gets an empty map instead.
std::optional<ParameterStore::Fields> ParameterStore::load(const std::string& userId) const {
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT fields FROM parameters WHERE userId = ?1");
    if (!select.bind(1, userId).step()) {
        return std::nullopt;
    }
    return nlohmann::json::parse(select.text(0)).get<Fields>();
}

bool ParameterStore::setRestore(const std::string& userId, bool restore) {
    std::lock_guard lock(m_mutex);
    Statement(m_db, "UPDATE parameters SET restore = ?2 WHERE userId = ?1")
        .bind(1, userId)
        .bind(2, restore ? 1 : 0)
        .step();
    // SQLite counts matched rows even when the value stays the same, so marking a user twice
    // returns true both times. The count belongs to the connection, so it is read under the same
    // lock as the update.
    return sqlite3_changes(m_db) > 0;
}

bool ParameterStore::restorePending(const std::string& userId) const {
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT restore FROM parameters WHERE userId = ?1");
    return select.bind(1, userId).step() && select.integer(0) != 0;
}

void ParameterStore::recordLogin(const Fields& fields) {
    std::lock_guard lock(m_mutex);
    Statement(m_db, "INSERT INTO logins (fields) VALUES (?1)").bind(1, nlohmann::json(fields).dump()).step();
}

int ParameterStore::loginCount() const {
    std::lock_guard lock(m_mutex);
    Statement count(m_db, "SELECT COUNT(*) FROM logins");
    return count.step() ? count.integer(0) : 0;
}

} // namespace devserver

#pragma once

#include <sqlite3.h>

#include <string>

namespace pk::test {

// Runs `sql` on its own connection to the database at `path`, bypassing the record store, and
// returns the first column of the first row as text ("NULL" for a null value, "" when the file,
// the statement or the row is missing). Header-only: only the store tests include sqlite3.h.
inline std::string rawText(const std::string& path, const std::string& sql,
                           int openFlags = SQLITE_OPEN_READONLY) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, openFlags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

} // namespace pk::test

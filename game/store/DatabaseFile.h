#pragma once

#include <cstdint>
#include <string>

// The database file as a whole, beside the record store's own operations: read one value for a
// check, run a fixture's SQL text. Each call opens its own connection and closes it again.
class DatabaseFile {
public:
    // The first column of the first row of `sql`, read on a read-only connection, as text
    // ("NULL" for a null value). False (with `error`) when the file cannot be opened, the
    // statement fails or returns no row.
    static bool readValue(const std::string& path, const std::string& sql, std::string& value,
                          std::string& error);
    // Runs every statement of `sql` in one transaction: all of it is stored or none. False (with
    // `error`) on the first failing statement.
    static bool runScript(const std::string& path, const std::string& sql, std::string& error);

    enum class Health { Missing, Healthy, Damaged };
    // Runs SQLite's quick integrity check, first rolling back what a crashed writer left in the
    // journal (a write-protected file is checked read-only). Damaged (with `problem`) for a file
    // that is not a database, is truncated or fails the check.
    static Health check(const std::string& path, std::string& problem);
    // Renames the file, with its journal files, to PATH.damaged-YYYYMMDD-HHMMSS (local time of
    // `now`, a number added if that name is taken); never deletes anything. The new name, or ""
    // (with `error`) when the rename failed.
    static std::string moveAside(const std::string& path, std::int64_t now, std::string& error);
};

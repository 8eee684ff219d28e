#pragma once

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
};

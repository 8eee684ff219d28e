#pragma once

#include "game/store/SQLiteAbstractModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Runs every statement of the record store. One connection is kept open between operations, since
// opening one (and reading the schema) costs more than most of the game's reads; it is dropped and
// made afresh when the path changes, when the file at the path is no longer the one it opened
// (moved aside, replaced, its permissions changed), in a forked child, after a failed operation
// and on close(). Every write outside a BatchScope still commits before the call returns.
class SQLiteWrapper {
public:
    static SQLiteWrapper* sharedInstance();

    // The full path is what gets opened; the file name is kept for whoever needs it.
    // A new path closes the connection to the old file (at the end of a running batch).
    void setDatabasePath(const std::string& path);
    const std::string& getDatabasePath() const { return m_databasePath; }
    void setDatabaseFileName(const std::string& name) { m_databaseFileName = name; }
    const std::string& getDatabaseFileName() const { return m_databaseFileName; }

    // Makes the kept connection ready (or reuses it); inside a batch, the batch's connection.
    int open();
    // Closes the kept connection for good: the next operation opens a new one.
    int close();
    int prepare(const std::string& sql, sqlite3_stmt** statement);
    int step(sqlite3_stmt* statement);
    int reset(sqlite3_stmt* statement);
    int finalize(sqlite3_stmt* statement);
    int bind_int(sqlite3_stmt* statement, int position, int value);
    int bind_int64(sqlite3_stmt* statement, int position, std::int64_t value);
    int bind_double(sqlite3_stmt* statement, int position, double value);
    int bind_text(sqlite3_stmt* statement, int position, const std::string& value);
    // Prints the connection's error code, extended code and message on standard output.
    void errorMessage();

    bool isExistTable(const SQLiteAbstractModel& record);
    // Whether the record's table exists and holds at least one row.
    bool hasRows(const SQLiteAbstractModel& record);
    // The rows of the record's table, counted by the store (no row is read); 0 without the table.
    int countRows(const SQLiteAbstractModel& record);
    void createTable(const SQLiteAbstractModel& record);
    // 1 when the row was written (inside a batch: handed to the transaction), 0 when it was not;
    // failures are also printed. Inside a failed batch every later write returns 0.
    int insertReplaceModel(SQLiteAbstractModel& record);
    // 1 when the row is gone (or there was no record), 0 when the delete failed.
    int deleteModel(std::unique_ptr<SQLiteAbstractModel> record);

    // `where` is a condition without the word WHERE (empty: every row). It must be one of the
    // game's own fixed condition texts, formatted with numbers only; player text never goes in.
    template <class R> std::vector<std::unique_ptr<R>> findAll(const R& prototype, const std::string& where) {
        std::vector<std::unique_ptr<R>> rows;
        queryRows(prototype.getTableName(), where, false, [&rows]() -> SQLiteAbstractModel& {
            rows.push_back(std::make_unique<R>());
            return *rows.back();
        });
        return rows;
    }
    // The first row findAll would give; only that row is read.
    template <class R> std::unique_ptr<R> findFirst(const R& prototype, const std::string& where) {
        std::unique_ptr<R> row;
        queryRows(prototype.getTableName(), where, true, [&row]() -> SQLiteAbstractModel& {
            row = std::make_unique<R>();
            return *row;
        });
        return row;
    }
    // The class-wide finders of the record classes.
    template <class R> std::vector<std::unique_ptr<R>> findAll(const std::string& where) {
        return findAll(prototype<R>(), where);
    }
    template <class R> std::unique_ptr<R> findFirst(const std::string& where) {
        return findFirst(prototype<R>(), where);
    }
    template <class R> std::unique_ptr<R> findFirstByID(int id) {
        return findFirst(prototype<R>(), "ID=" + std::to_string(id));
    }

    // Runs every store operation made while it lives on one connection inside one transaction:
    // commit() makes them all durable at once; a failure inside, or leaving the scope without
    // commit(), rolls them all back. Scopes nest: only the outermost one commits.
    class BatchScope {
    public:
        BatchScope();
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;
        // True when every write inside went through and the transaction committed (for a
        // nested scope: when nothing has failed so far).
        bool commit();

    private:
        bool m_done = false;
    };
    bool inBatch() const { return m_batchDepth > 0; }

    // Test hook: the n-th write from now on (1 = the next) fails as if the disk had refused it;
    // 0 turns the hook off.
    void failNthWriteForTesting(int n) { m_failWriteCountdown = n; }

private:
    SQLiteWrapper();

    // Supplies the table name only; built once per record class.
    template <class R> static const R& prototype() {
        static const R record;
        return record;
    }

    // Runs the query and calls `append` for a fresh record to fill for each row (with `firstOnly`,
    // for the first row alone).
    void queryRows(const std::string& table, const std::string& where, bool firstOnly,
                   const std::function<SQLiteAbstractModel&()>& append);
    // Reports codes that mean failure; keeps count of failures inside a batch.
    int checked(int code, sqlite3_stmt* statement);
    bool writeAllowed();
    void noteWriteFailure();
    bool injectedFailure();
    int execute(const char* sql);
    // On the open connection.
    bool tableExists(const std::string& table);

    // The kept connection, reused while it still reaches the file at the path.
    int connect();
    bool connectionCurrent() const;
    // Closes the kept connection, batch or not; in a forked child it leaves the parent's one
    // untouched.
    int closeConnection();
    // Ends one operation: outside a batch the connection stays open unless something failed.
    void finishOperation();
    // The kept connection's statement for `sql`, prepared on first use (null when that failed);
    // putBack() readies it for the next use.
    sqlite3_stmt* reusable(const std::string& sql);
    void putBack(sqlite3_stmt* statement);
    void finalizeKeptStatements();

    void beginBatch();
    bool endBatch(bool commit);

    std::string m_databasePath;
    std::string m_databaseFileName;
    sqlite3* m_db = nullptr;

    // What the kept connection was opened on, to tell when the file there is another one.
    std::string m_connectionPath;
    std::uint64_t m_fileDevice = 0;
    std::uint64_t m_fileInode = 0;
    std::uint32_t m_fileMode = 0;
    int m_connectionPid = 0;
    bool m_operationFailed = false;
    static constexpr std::size_t kKeptStatements = 32;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
    // Connections a forked child inherited: never used or closed there (SQLite forbids both),
    // kept reachable so that they are not reported as leaks.
    std::vector<sqlite3*> m_inherited;

    int m_batchDepth = 0;
    bool m_batchFailed = false;
    int m_batchOpenResult = 0;
    int m_failWriteCountdown = 0;

    // The last failure reported, so that reset and finalize repeating a failed step's code
    // do not print it again.
    sqlite3_stmt* m_reportedStatement = nullptr;
    int m_reportedCode = 0;
};

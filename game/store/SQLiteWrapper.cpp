/*
 * Runs the records' reads and writes against one SQLite file through a connection that is kept
 * between operations. An operation opens or rechecks the connection, takes a statement, binds,
 * steps and gives it back, then calls finishOperation(). Result codes go through checked(), which
 * prints a failure and marks the operation, and a marked operation ends by closing the connection
 * so the next one starts afresh. Between beginBatch() and the outermost endBatch() everything
 * shares one transaction, and the first failed write makes the whole batch roll back.
 */
#include "game/store/SQLiteWrapper.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
// Another connection's lock (a reader, the app's other thread) is waited for this long instead of
// dropping the write with "database is locked".
constexpr int kBusyMilliseconds = 5000;

// A step reports a row or its end with codes other than SQLITE_OK, and neither is an error.
bool isFailure(int code) {
    return code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
}

} // namespace

// The instance is never deleted, so it can still be used while static objects are being destroyed
// at exit.
SQLiteWrapper* SQLiteWrapper::sharedInstance() {
    static SQLiteWrapper* instance = new SQLiteWrapper();
    return instance;
}

SQLiteWrapper::SQLiteWrapper() {
    // The store is used by one thread at a time, so SQLite's own locking of a connection is not
    // needed. This must come before the first connection of the process.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
}

void SQLiteWrapper::errorMessage() {
    std::printf("SQLiteWrapper error\n");
    std::printf("error code: %d\n", sqlite3_errcode(m_db));
    std::printf("error extended code: %d\n", sqlite3_extended_errcode(m_db));
    std::printf("error message: %s\n", sqlite3_errmsg(m_db));
    // A store error may be the last thing a dying process says.
    std::fflush(stdout);
}

// Passes the code through unchanged, so calls can be wrapped in place. A failure is printed and
// remembered in m_operationFailed, which finishOperation() acts on.
int SQLiteWrapper::checked(int code, sqlite3_stmt* statement) {
    if (!isFailure(code)) {
        return code;
    }
    // reset and finalize repeat the code of a failed step; it has been printed already.
    if (statement && statement == m_reportedStatement && code == m_reportedCode) {
        return code;
    }
    m_operationFailed = true;
    errorMessage();
    m_reportedStatement = statement;
    m_reportedCode = code;
    return code;
}

// During a batch the connection stays on the old file, since closing it would lose the
// transaction. The new path takes effect at the next connect() after the batch, where
// connectionCurrent() sees that the paths differ.
void SQLiteWrapper::setDatabasePath(const std::string& path) {
    if (path != m_databasePath && m_batchDepth == 0) {
        closeConnection();
    }
    m_databasePath = path;
}

// Inside a batch the connection is neither rechecked nor replaced, because a new one would be
// outside the transaction. If the batch could not open the file, each operation in it gets that
// same error code.
int SQLiteWrapper::open() {
    if (m_batchDepth > 0) {
        return m_db ? SQLITE_OK : m_batchOpenResult;
    }
    return connect();
}

int SQLiteWrapper::connect() {
    if (m_db && connectionCurrent()) {
        return SQLITE_OK;
    }
    closeConnection();
    int code = sqlite3_open_v2(m_databasePath.c_str(), &m_db, kOpenFlags, nullptr);
    if (code != SQLITE_OK) {
        errorMessage();
        // sqlite3_open_v2 usually hands out a connection even when it fails, and that must be
        // closed too. It stays open until after errorMessage(), which reads the error from it.
        sqlite3_close(m_db);
        m_db = nullptr;
        return code;
    }
    sqlite3_busy_timeout(m_db, kBusyMilliseconds);
    // Path, process and file identity are noted together; connectionCurrent() compares them before
    // each reuse.
    m_connectionPath = m_databasePath;
    m_connectionPid = static_cast<int>(getpid());
    // Opening made the file, so it is there; if it cannot be read the check fails next time and
    // every operation opens afresh.
    struct stat file {};
    if (::stat(m_databasePath.c_str(), &file) == 0) {
        m_fileDevice = file.st_dev;
        m_fileInode = file.st_ino;
        m_fileMode = file.st_mode;
    }
    return code;
}

// The process ID is checked because a SQLite connection must not be carried across a fork. A
// changed file mode also counts as a different file, so new permissions lead to a fresh open.
bool SQLiteWrapper::connectionCurrent() const {
    if (m_connectionPid != static_cast<int>(getpid()) || m_connectionPath != m_databasePath) {
        return false;
    }
    // A connection follows the file it opened, not the name: after a rename or a replacement it
    // would read and write a file nobody sees any more.
    struct stat file {};
    return ::stat(m_databasePath.c_str(), &file) == 0 && file.st_dev == m_fileDevice &&
           file.st_ino == m_fileInode && file.st_mode == m_fileMode;
}

// Inside a batch a failed operation leaves the connection open, as closing it would end the
// transaction early. The mark stays set, and the outermost endBatch() comes back here once the
// depth is 0.
void SQLiteWrapper::finishOperation() {
    if (m_batchDepth == 0 && m_operationFailed) {
        closeConnection();
    }
}

// Does nothing inside a batch, so code that closes after its own work can run within a larger
// transaction.
int SQLiteWrapper::close() {
    if (m_batchDepth > 0) {
        return SQLITE_OK;
    }
    return closeConnection();
}

int SQLiteWrapper::closeConnection() {
    m_operationFailed = false;
    m_reportedStatement = nullptr;
    if (!m_db) {
        return SQLITE_OK;
    }
    if (m_connectionPid != static_cast<int>(getpid())) {
        // This handle belongs to the parent process. SQLite allows no call on it after a fork, not
        // even closing, so the handle is set aside and its statements are forgotten without being
        // finalized.
        m_inherited.push_back(m_db);
        m_statements.clear();
        m_db = nullptr;
        return SQLITE_OK;
    }
    // sqlite3_close refuses to close while statements are still alive, so the kept ones go first.
    finalizeKeptStatements();
    int first = sqlite3_close(m_db);
    if (first != SQLITE_OK) {
        errorMessage();
        // Statements that nobody finalized are hunted down here so that the second close can
        // succeed. The caller still gets the code of the first attempt.
        while (sqlite3_stmt* leftover = sqlite3_next_stmt(m_db, nullptr)) {
            if (sqlite3_finalize(leftover) != SQLITE_OK) {
                errorMessage();
            }
        }
        sqlite3_close(m_db);
    }
    m_db = nullptr;
    return first;
}

// For statements used once: the caller ends them with finalize(), whereas those from reusable() go
// to putBack().
int SQLiteWrapper::prepare(const std::string& sql, sqlite3_stmt** statement) {
    return checked(sqlite3_prepare_v2(m_db, sql.c_str(), -1, statement, nullptr), nullptr);
}

int SQLiteWrapper::step(sqlite3_stmt* statement) {
    return checked(sqlite3_step(statement), statement);
}

int SQLiteWrapper::reset(sqlite3_stmt* statement) {
    return checked(sqlite3_reset(statement), statement);
}

int SQLiteWrapper::finalize(sqlite3_stmt* statement) {
    int code = checked(sqlite3_finalize(statement), statement);
    // A later statement may get the same address. If the old one were still noted, checked() would
    // take the new one's failure for a repeat and skip it.
    if (statement == m_reportedStatement) {
        m_reportedStatement = nullptr;
    }
    return code;
}

int SQLiteWrapper::bind_int(sqlite3_stmt* statement, int position, int value) {
    return checked(sqlite3_bind_int(statement, position, value), nullptr);
}

int SQLiteWrapper::bind_int64(sqlite3_stmt* statement, int position, std::int64_t value) {
    return checked(sqlite3_bind_int64(statement, position, value), nullptr);
}

int SQLiteWrapper::bind_double(sqlite3_stmt* statement, int position, double value) {
    return checked(sqlite3_bind_double(statement, position, value), nullptr);
}

int SQLiteWrapper::bind_text(sqlite3_stmt* statement, int position, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
    // call.
    return checked(sqlite3_bind_text(statement, position, value.c_str(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT),
                   nullptr);
}

int SQLiteWrapper::execute(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = prepare(sql, &statement);
    if (code == SQLITE_OK) {
        code = step(statement);
        if (code == SQLITE_DONE || code == SQLITE_ROW) {
            code = SQLITE_OK;
        }
    }
    // Also reached when preparing failed; the statement is then null, and finalizing null does
    // nothing.
    finalize(statement);
    return code;
}

// Returns the kept statement for this exact SQL text, or prepares and keeps a new one; null means
// it could not be prepared. The caller must hand it back with putBack() and must not finalize it,
// as the map still points to it.
sqlite3_stmt* SQLiteWrapper::reusable(const std::string& sql) {
    // A kept statement has the same address in every operation, so without this a failure repeated
    // in a later operation would be neither printed nor marked.
    m_reportedStatement = nullptr;
    if (auto kept = m_statements.find(sql); kept != m_statements.end()) {
        return kept->second;
    }
    // Statements built from condition texts with numbers in them vary; the set is let go when
    // full rather than grow.
    if (m_statements.size() >= kKeptStatements) {
        // This ends every kept statement, so one obtained earlier must be put back before asking
        // for another.
        finalizeKeptStatements();
    }
    sqlite3_stmt* statement = nullptr;
    if (checked(sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr),
                nullptr) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    m_statements.emplace(sql, statement);
    return statement;
}

void SQLiteWrapper::putBack(sqlite3_stmt* statement) {
    // A statement left unreset would hold its read lock against every other connection.
    reset(statement);
    // Without this a reused insert would still hold the previous record's ID at position 1, and a
    // new record with ID 0 would overwrite that row.
    sqlite3_clear_bindings(statement);
}

void SQLiteWrapper::finalizeKeptStatements() {
    for (auto& [sql, statement] : m_statements) {
        sqlite3_finalize(statement);
    }
    m_statements.clear();
}

// Outside a batch each write stands alone. Inside one, a single failure refuses the writes that
// follow, since the batch will be rolled back anyway.
bool SQLiteWrapper::writeAllowed() {
    if (m_batchDepth == 0) {
        return true;
    }
    if (m_batchFailed) {
        return false;
    }
    // SQLite ends the transaction by itself after some failures (a full disk, an I/O error);
    // writing on would commit the rest piece by piece.
    if (sqlite3_get_autocommit(m_db)) {
        m_batchFailed = true;
        return false;
    }
    return true;
}

// The read functions do not call this, so a failed query does not by itself undo the batch's
// writes.
void SQLiteWrapper::noteWriteFailure() {
    if (m_batchDepth > 0) {
        m_batchFailed = true;
    }
}

// Makes the n-th insert or delete from now fail, once. With the countdown at 2 the first write
// lowers it to 1 and runs, the second brings it to 0 and fails, and later writes run normally.
bool SQLiteWrapper::injectedFailure() {
    return m_failWriteCountdown > 0 && --m_failWriteCountdown == 0;
}

// False can also mean that the file could not be opened.
bool SQLiteWrapper::isExistTable(const SQLiteAbstractModel& record) {
    if (open() != SQLITE_OK) {
        return false;
    }
    bool exists = tableExists(record.getTableName());
    finishOperation();
    return exists;
}

// Expects an open connection and does not finish the operation, so queryRows() can call it halfway
// through its own.
bool SQLiteWrapper::tableExists(const std::string& table) {
    int count = 0;
    if (sqlite3_stmt* statement =
            reusable("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?")) {
        bind_text(statement, 1, table);
        int code = step(statement);
        if (code == SQLITE_ROW || code == SQLITE_DONE) {
            count = sqlite3_column_int(statement, 0);
        }
        putBack(statement);
    }
    return count != 0;
}

bool SQLiteWrapper::hasRows(const SQLiteAbstractModel& record) {
    // isExistTable() is a complete operation and may have closed the connection after a failure,
    // hence the second open.
    if (!isExistTable(record) || open() != SQLITE_OK) {
        return false;
    }
    bool rows = false;
    sqlite3_stmt* statement = nullptr;
    // EXISTS stops at the first row, so this stays cheap on a large table where countRows() would
    // go through all of it.
    if (prepare("SELECT EXISTS(SELECT 1 FROM " + record.getTableName() + ")", &statement) == SQLITE_OK) {
        rows = step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0;
        reset(statement);
    }
    finalize(statement);
    finishOperation();
    return rows;
}

int SQLiteWrapper::countRows(const SQLiteAbstractModel& record) {
    if (!isExistTable(record) || open() != SQLITE_OK) {
        return 0;
    }
    int rows = 0;
    if (sqlite3_stmt* statement = reusable("SELECT COUNT(*) FROM " + record.getTableName())) {
        if (step(statement) == SQLITE_ROW) {
            rows = sqlite3_column_int(statement, 0);
        }
        putBack(statement);
    }
    finishOperation();
    return rows;
}

// Reports nothing to the caller. In a batch a failure marks the batch; outside one,
// insertReplaceModel() notices when its own statement finds no table.
void SQLiteWrapper::createTable(const SQLiteAbstractModel& record) {
    if (open() != SQLITE_OK) {
        noteWriteFailure();
        return;
    }
    bool ok = false;
    if (writeAllowed()) {
        std::string sql =
            "CREATE TABLE " + record.getTableName() + "(" + record.getFieldNamesAndTypes() + ")";
        sqlite3_stmt* statement = nullptr;
        if (prepare(sql, &statement) == SQLITE_OK) {
            ok = step(statement) == SQLITE_DONE;
        }
        // Must come before finishOperation(), which may close the connection the statement belongs
        // to.
        finalize(statement);
        if (!ok) {
            noteWriteFailure();
        }
    }
    finishOperation();
}

// Stores the record and returns 1, or 0 on failure, creating the table on first use. REPLACE means
// that a row with the same ID is overwritten as a whole, so the record must carry all its values
// and not just the changed ones.
int SQLiteWrapper::insertReplaceModel(SQLiteAbstractModel& record) {
    if (!isExistTable(record)) {
        createTable(record);
    }
    if (open() != SQLITE_OK) {
        noteWriteFailure();
        return 0;
    }
    if (!writeAllowed()) {
        finishOperation();
        return 0;
    }
    const int fields = record.getNumberOfFields();
    std::string sql = "REPLACE INTO " + record.getTableName() + " (" + record.getFieldNames() + ") VALUES(";
    for (int i = 0; i < fields; ++i) {
        sql += i == 0 ? "?" : ", ?";
    }
    sql += ")";

    bool ok = false;
    if (sqlite3_stmt* statement = reusable(sql)) {
        ok = true;
        // ID 0 leaves position 1 NULL, so the database assigns the next free row id.
        if (record.getID() != 0) {
            ok = bind_int(statement, 1, record.getID()) == SQLITE_OK;
        }
        // Field i goes to position i + 1, as SQLite counts positions from 1: field 3 binds at 4.
        // Integers and bools are bound as text; the INTEGER type of a column makes SQLite store
        // "12" as the number 12.
        for (int i = 1; i < fields; ++i) {
            const std::string& tag = record.fieldProperty(i, SQLiteAbstractModel::kVarType);
            const std::string& text = record.fieldValue(i);
            int code;
            if (tag == "float" || tag == "double") {
                code = bind_double(statement, i + 1, std::strtod(text.c_str(), nullptr));
            } else if (tag == "time_t") {
                code = bind_int64(statement, i + 1, std::strtoll(text.c_str(), nullptr, 10));
            } else {
                code = bind_text(statement, i + 1, text);
            }
            ok = ok && code == SQLITE_OK;
        }
        // An injected failure skips the step, so nothing is written, yet it takes the same path
        // through checked() as a real error.
        int code = injectedFailure() ? checked(SQLITE_ERROR, statement) : step(statement);
        if (code == SQLITE_DONE) {
            // The record learns the ID the database chose, so saving it again updates the same row
            // instead of adding another.
            record.setID(static_cast<int>(sqlite3_last_insert_rowid(m_db)));
        } else {
            ok = false;
        }
        putBack(statement);
    }
    finishOperation();
    if (!ok) {
        noteWriteFailure();
    }
    return ok ? 1 : 0;
}

// Takes the record over and destroys it on return, whether or not the delete worked. A null record
// counts as done, and so does an ID with no row, because the statement still completes.
int SQLiteWrapper::deleteModel(std::unique_ptr<SQLiteAbstractModel> record) {
    if (!record) {
        return 1;
    }
    if (open() != SQLITE_OK) {
        noteWriteFailure();
        return 0;
    }
    bool ok = false;
    if (writeAllowed()) {
        if (sqlite3_stmt* statement = reusable("DELETE FROM " + record->getTableName() + " WHERE ID = ?")) {
            ok = bind_int(statement, 1, record->getID()) == SQLITE_OK;
            int code = injectedFailure() ? checked(SQLITE_ERROR, statement) : step(statement);
            ok = ok && code == SQLITE_DONE;
            putBack(statement);
        }
        if (!ok) {
            noteWriteFailure();
        }
    }
    finishOperation();
    return ok ? 1 : 0;
}

// Builds for instance "SELECT * FROM T WHERE coins > 5 LIMIT 1". The condition goes into the SQL
// as it stands, so its values must already be valid SQL. append() supplies the record for each
// row, and that reference is used just until the next call.
void SQLiteWrapper::queryRows(const std::string& table, const std::string& where, bool firstOnly,
                              const std::function<SQLiteAbstractModel&()>& append) {
    std::string sql = "SELECT * FROM " + table;
    if (!where.empty()) {
        sql += " WHERE " + where;
    }
    if (firstOnly) {
        sql += " LIMIT 1";
    }
    if (open() != SQLITE_OK) {
        return;
    }
    // A table made on first use (a first launch before the seeding, a room before the first
    // friend) reads as empty: that is no store error. A kept statement's table is there.
    if (!m_statements.contains(sql) && !tableExists(table)) {
        finishOperation();
        return;
    }
    if (sqlite3_stmt* statement = reusable(sql)) {
        while (step(statement) == SQLITE_ROW) {
            // Read after the step: a kept statement is prepared again when the table changed.
            const int columns = sqlite3_column_count(statement);
            SQLiteAbstractModel& record = append();
            record.setID(sqlite3_column_int(statement, 0));
            // Columns match fields by position, the order createTable() gave them. If the table
            // has four columns and the record five fields, fields 1 to 3 are filled and field 4
            // keeps its constructor value.
            const int fields = std::min(record.getNumberOfFields(), columns);
            for (int i = 1; i < fields; ++i) {
                // Asked for before the byte count, because this call converts numbers to text and
                // the count must be that of the text. SQLite owns the memory and may reuse it at
                // the next step, hence the copy.
                const unsigned char* text = sqlite3_column_text(statement, i);
                record.setFieldValue(i, text ? std::string(reinterpret_cast<const char*>(text),
                                                           sqlite3_column_bytes(statement, i))
                                             : std::string());
            }
        }
        putBack(statement);
    }
    finishOperation();
}

// Batches nest by counting, and just the outermost one starts a transaction. The depth rises even
// when opening or BEGIN fails, so each call needs its endBatch() in any case.
void SQLiteWrapper::beginBatch() {
    if (m_batchDepth++ > 0) {
        return;
    }
    m_batchFailed = false;
    // Calls connect() directly: the depth is already 1, so open() would merely return the stored
    // result.
    m_batchOpenResult = connect();
    if (m_batchOpenResult != SQLITE_OK || execute("BEGIN") != SQLITE_OK) {
        m_batchFailed = true;
    }
}

bool SQLiteWrapper::endBatch(bool commit) {
    if (m_batchDepth == 0) {
        return false;
    }
    if (!commit) {
        // An inner batch cannot be undone alone, so giving it up dooms the outer one: begin,
        // begin, end(false), end(true) rolls everything back and the last call returns false.
        m_batchFailed = true;
    }
    if (--m_batchDepth > 0) {
        // Nothing is committed yet here; true means just that the batch has not failed so far.
        return !m_batchFailed;
    }
    bool committed = false;
    if (m_db) {
        // Autocommit being on means SQLite has already ended the transaction, leaving nothing to
        // commit or roll back.
        if (!m_batchFailed && !sqlite3_get_autocommit(m_db)) {
            committed = execute("COMMIT") == SQLITE_OK;
        }
        // A failed COMMIT, for example on a lock, can leave the transaction open, and it would
        // then swallow later operations.
        if (!committed && !sqlite3_get_autocommit(m_db)) {
            execute("ROLLBACK");
        }
        finishOperation();
    }
    m_batchFailed = false;
    return committed;
}

SQLiteWrapper::BatchScope::BatchScope() {
    SQLiteWrapper::sharedInstance()->beginBatch();
}

// Leaving the scope by an early return or an exception without commit() gives the batch up.
SQLiteWrapper::BatchScope::~BatchScope() {
    if (!m_done) {
        SQLiteWrapper::sharedInstance()->endBatch(false);
    }
}

bool SQLiteWrapper::BatchScope::commit() {
    if (m_done) {
        return false;
    }
    // Set before ending, so that the destructor does not end the batch a second time and take a
    // level from an enclosing one.
    m_done = true;
    return SQLiteWrapper::sharedInstance()->endBatch(true);
}

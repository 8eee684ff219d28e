// Cost of the record store's user-record write and read against the same work written by hand
// with SQLite: an existence check and a REPLACE on fresh connections, and one SELECT.
// The database lives in $PEBBLEKIN_BENCH_DIR (default ./benchdb): use a real disk, not tmpfs.
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each benchmark passes its own file name and gets a path with no database behind it. The rollback
// journal goes too, since one left by an interrupted run belongs to the old file and not to the
// new one of the same name. Removing a file that isn't there is no error, so a first run works.
std::string benchDatabase(const char* name) {
    const char* dir = std::getenv("PEBBLEKIN_BENCH_DIR");
    std::filesystem::path folder = dir ? dir : "benchdb";
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / name;
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-journal");
    return file.string();
}

// A user row as the game keeps it after a few days of play.
std::unique_ptr<UserModel> sampleUser() {
    // Fixed values keep the row's size the same from run to run.
    auto user = UserModel::create();
    user->setUserID("0f8fad5b-d9cb-469f-a165-70867728950e");
    user->setUserName("格鲁姆波");
    user->setExp(1234);
    user->setCoin(5600);
    user->setStomach(70);
    user->setTutorial(600);
    user->setHeartCount(3);
    return user;
}

// The store is one shared object, so it keeps the path of whichever benchmark ran last. Each
// benchmark has to call this before it touches the store.
void pointStoreAt(const std::string& path) {
    SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
    store->setDatabaseFileName(std::filesystem::path(path).filename().string());
    store->setDatabasePath(path);
}

// NOMUTEX leaves out the connection's own lock, so a connection opened with these flags must stay
// on one thread at a time.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

void BM_StoreWriteUser(benchmark::State& state) {
    pointStoreAt(benchDatabase("store-write.db"));
    auto user = sampleUser();
    // Written once before the loop, so the timed rounds replace an existing row in an existing
    // table.
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    for (auto _ : state) {
        // A changed value each round keeps every write different from the row already stored.
        user->setExp(user->getExp() + 1);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    }
}

void BM_PlainWriteUser(benchmark::State& state) {
    const std::string path = benchDatabase("plain-write.db");
    pointStoreAt(path);
    auto user = sampleUser();
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*user); // the table and row 1

    // The same statement the store sends, and the values as the record holds them.
    std::string sql = "REPLACE INTO UserModel (" + user->getFieldNames() + ") VALUES(?";
    // One placeholder is already in the string, so the loop starts at 1: three fields would give
    // "VALUES(?, ?, ?)".
    for (int i = 1; i < user->getNumberOfFields(); ++i) {
        sql += ", ?";
    }
    sql += ")";
    struct Column {
        bool isTime;
        std::string text;
    };
    // Indexed by field number. Slot 0 stays empty because the ID is bound by itself; filling the
    // rest here keeps the record's look-ups out of the timing.
    std::array<Column, 32> columns;
    for (int i = 1; i < 32; ++i) {
        columns[i] = {user->fieldProperty(i, SQLiteAbstractModel::kVarType) == "time_t", user->fieldValue(i)};
    }
    int exp = user->getExp();

    for (auto _ : state) {
        // Counts on from the sample's 1234, so the first round binds "1235".
        columns[UserModel::kExp].text = std::to_string(++exp);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, "UserModel", -1, SQLITE_TRANSIENT);
        int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        sqlite3_reset(statement);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(count);

        sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr);
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        // SQLite numbers parameters from 1 and fields count from 0, so field i goes to parameter i
        // + 1; field 31 fills parameter 32.
        sqlite3_bind_int(statement, 1, 1);
        for (int i = 1; i < 32; ++i) {
            if (columns[i].isTime) {
                sqlite3_bind_int64(statement, i + 1, std::strtoll(columns[i].text.c_str(), nullptr, 10));
            } else {
                // The length is in bytes, not characters, which matters for the UTF-8 name.
                // TRANSIENT makes SQLite take its own copy.
                sqlite3_bind_text(statement, i + 1, columns[i].text.c_str(),
                                  static_cast<int>(columns[i].text.size()), SQLITE_TRANSIENT);
            }
        }
        // With no BEGIN, this step is a whole transaction, so the commit is part of the measured
        // time.
        if (sqlite3_step(statement) == SQLITE_DONE) {
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
        }
        sqlite3_reset(statement);
        // The statement is finalized before its connection closes; sqlite3_close refuses while one
        // is still open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
}

void BM_StoreReadUser(benchmark::State& state) {
    pointStoreAt(benchDatabase("store-read.db"));
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*sampleUser());
    for (auto _ : state) {
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        benchmark::DoNotOptimize(user->getExp());
    }
}

void BM_PlainReadUser(benchmark::State& state) {
    const std::string path = benchDatabase("plain-read.db");
    pointStoreAt(path);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*sampleUser());
    for (auto _ : state) {
        // Declared inside the loop, so building and freeing the strings counts towards each read.
        std::array<std::string, 32> row;
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM UserModel WHERE ID=1", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < 32; ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                // The column's pointer is valid only until the next step or finalize, hence the
                // copy. A NULL column comes back as a null pointer and is kept as an empty string.
                row[i] = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_reset(statement);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(row[3]);
    }
}

} // namespace

// To fill the minimum time the library may call a benchmark again with more iterations, and each
// call starts over with a new file.
BENCHMARK(BM_StoreWriteUser)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PlainWriteUser)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_StoreReadUser)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PlainReadUser)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();

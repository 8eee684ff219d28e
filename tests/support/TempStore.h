#pragma once

#include "game/store/SQLiteWrapper.h"
#include "support/TempDir.h"

#include <string>

namespace pk::test {

// Points the record store at a fresh database in a temporary folder for the fixture's life,
// then restores the previous location. Header-only: the including test links game_store.
class TempStore {
public:
    static constexpr const char* kFileName = "store-test.db";

    TempStore() {
        SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
        m_previousPath = store->getDatabasePath();
        m_previousName = store->getDatabaseFileName();
        store->setDatabaseFileName(kFileName);
        store->setDatabasePath(m_dir.file(kFileName));
    }
    ~TempStore() {
        SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
        store->failNthWriteForTesting(0);
        store->setDatabasePath(m_previousPath);
        store->setDatabaseFileName(m_previousName);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const TempDir& dir() const { return m_dir; }
    std::string path() const { return m_dir.file(kFileName); }

private:
    TempDir m_dir;
    std::string m_previousPath;
    std::string m_previousName;
};

} // namespace pk::test

#pragma once

namespace pk::test {

// A disk under SQLite that refuses writes on demand, the way a full or read-only data folder
// does: SQLite itself sees the failures, so the store's real error paths run (the statement
// fails, a transaction rolls back, the connection is dropped). Every database opened while one
// lives goes through it, kept connections included, so a test can fill the disk mid-run.
// Construct it before the store opens its file (before TempStore); at the end the disk works
// again. One at a time.
class FailingDisk {
public:
    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Every write, truncation and sync fails with "database or disk is full".
    void fill();
    // The folder turns read-only: files already open cannot be written, a file cannot be made
    // and a database opens for reading only.
    void makeReadOnly();
    // Only the n-th write from now (1 = the next) fails as a full disk would; then it works.
    void failNthWrite(int n);
    // Writes go through again.
    void mend();
    // How many writes (and files to write) were refused since construction.
    int refusedWrites() const;
};

} // namespace pk::test

#pragma once

#include <QString>

struct sqlite3;

namespace suite::test {

// Another program whose write the program under test meets: made and held before the
// program's own write, committed the moment that write first waits for the file's lock.
// Between two tries SQLite sleeps holding no lock of the file, so the commit lands exactly
// between the program's look at the file and its own write, as when another program's
// write ends while the program waits for it.
//
//   CommitAtLockWait other;                  // before the program opens the file
//   ... the program starts ...
//   other.write(path, "INSERT INTO ...");    // its own connection, not committed yet
//   ... the user's action that writes ...
//   EXPECT_TRUE(other.committed());
//
// Watched are the connections opened on this thread while this lives.
class CommitAtLockWait {
public:
    CommitAtLockWait();
    ~CommitAtLockWait();
    CommitAtLockWait(const CommitAtLockWait&) = delete;
    CommitAtLockWait& operator=(const CommitAtLockWait&) = delete;

    // Another program makes the change and holds the file's write lock with it, the other
    // programs still reading the file as it was; false when it could not.
    bool write(const QString& path, const QString& sql);
    // Whether the change was committed at a wait.
    bool committed() const;

private:
    sqlite3* other_ = nullptr;
};

} // namespace suite::test

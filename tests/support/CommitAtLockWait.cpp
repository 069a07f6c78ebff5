#include "tests/support/CommitAtLockWait.h"

#include "platform/db/LockBudget.h"

#include <QFile>
#include <atomic>
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace suite::test {

namespace {

// SQLite's own file system layer with its sleep watched: a connection waiting for a lock
// sleeps through the layer it was opened with. Registered once and never removed:
// connections opened through it may outlive a test.
struct Watch {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    std::thread::id thread;
    sqlite3* pending = nullptr; // the other program's connection, its write not committed
    std::atomic<bool> committed = false;
};

Watch& watch();

int xSleep(sqlite3_vfs*, int microseconds) {
    Watch& w = watch();
    if (w.pending && std::this_thread::get_id() == w.thread) {
        w.committed =
            sqlite3_exec(std::exchange(w.pending, nullptr), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return microseconds;
    }
    return w.real->xSleep(w.real, microseconds);
}

Watch& watch() {
    static auto* w = [] {
        auto* made = new Watch;
        made->real = sqlite3_vfs_find(nullptr);
        made->vfs = *made->real;
        made->vfs.zName = "suite-commit-at-lock-wait";
        made->vfs.xSleep = xSleep;
        sqlite3_vfs_register(&made->vfs, 0);
        return made;
    }();
    return *w;
}

} // namespace

CommitAtLockWait::CommitAtLockWait() {
    Watch& w = watch();
    w.thread = std::this_thread::get_id();
    w.pending = nullptr;
    w.committed = false;
    sqlite3_vfs_register(&w.vfs, 1);
}

CommitAtLockWait::~CommitAtLockWait() {
    Watch& w = watch();
    w.pending = nullptr;
    sqlite3_vfs_register(w.real, 1);
    if (other_) {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
    }
}

bool CommitAtLockWait::write(const QString& path, const QString& sql) {
    Watch& w = watch();
    // The other program's own connection sleeps as SQLite does.
    if (other_ || sqlite3_open_v2(QFile::encodeName(path).constData(), &other_, SQLITE_OPEN_READWRITE,
                                  w.real->zName) != SQLITE_OK)
        return false;
    // Its commit waits a second, as other programs' do, for a moment's read of the program's.
    sqlite3_busy_timeout(other_, plat::db::LockBudget::kUserActionMs);
    if (sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(other_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    w.pending = other_;
    return true;
}

bool CommitAtLockWait::committed() const {
    return watch().committed;
}

} // namespace suite::test

#include "platform/db/ReadAhead.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sqlite3.h>
#include <system_error>

namespace plat::db {

namespace {

// The tests' hold on read-aheads (ReadAhead::Hold). Never destroyed: a read-ahead's thread
// may still look at it while the program ends.
struct Holding {
    std::mutex lock;
    std::condition_variable changed;
    bool on = false;
    int waiting = 0;
    std::atomic<int> blocks = 0;
};

Holding& holding() {
    static auto* h = new Holding;
    return *h;
}

void waitWhileHeld(const std::atomic<bool>& stop) {
    Holding& h = holding();
    ++h.blocks;
    std::unique_lock g(h.lock);
    if (!h.on)
        return;
    ++h.waiting;
    h.changed.notify_all();
    h.changed.wait(g, [&] { return !h.on || stop; });
    --h.waiting;
}

} // namespace

ReadAhead::ReadAhead(const QString& path) {
    try {
        thread_ = std::thread(&ReadAhead::read, this, QFile::encodeName(path));
    } catch (const std::system_error&) {
        // No thread to be had: the check reads the file by itself, only slower.
    }
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard g(holding().lock);
        stop_ = true;
    }
    holding().changed.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ReadAhead::read(const QByteArray& file) {
    pthread_setname_np(pthread_self(), "read-ahead");
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return;
    sqlite3_filename name = sqlite3_create_filename(file.constData(), "", "", 0, nullptr);
    auto* f = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    if (name && f) {
        std::memset(f, 0, size_t(vfs->szOsFile));
        int opened = 0;
        sqlite3_int64 size = 0;
        if (vfs->xOpen(vfs, name, f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &opened) == SQLITE_OK &&
            f->pMethods->xFileSize(f, &size) == SQLITE_OK) {
            const std::unique_ptr<char[]> block(new char[kBlockBytes]);
            for (sqlite3_int64 at = 0; at < size && !stop_; at += kBlockBytes) {
                const int bytes = int(std::min<sqlite3_int64>(kBlockBytes, size - at));
                if (f->pMethods->xRead(f, block.get(), bytes, at) != SQLITE_OK)
                    break;
                waitWhileHeld(stop_);
            }
        }
        // Also after a failed open, as SQLite's file layer asks.
        if (f->pMethods)
            f->pMethods->xClose(f);
    }
    sqlite3_free(f);
    sqlite3_free_filename(name);
}

ReadAhead::Hold::Hold() {
    const std::lock_guard g(holding().lock);
    holding().on = true;
    holding().blocks = 0;
}

ReadAhead::Hold::~Hold() {
    {
        const std::lock_guard g(holding().lock);
        holding().on = false;
    }
    holding().changed.notify_all();
}

bool ReadAhead::Hold::waitForRead() {
    Holding& h = holding();
    std::unique_lock g(h.lock);
    return h.changed.wait_for(g, std::chrono::minutes(1), [&] { return h.waiting > 0; });
}

int ReadAhead::Hold::blocks() {
    return holding().blocks;
}

} // namespace plat::db

#include "platform/db/ChangeCounter.h"

#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace plat::db {

namespace {

// From the write version (offset 18) to the counter (24..27).
constexpr int kFrom = 18;
constexpr int kBytes = 10;

std::atomic<quint64> systemLooks{0};

// The header through SQLite's map of the file; false where there is none. The map covers the
// file as SQLite last saw it, and SQLite reads its own pages there, its header too, with no
// look at the file's size: a file emptied under the map ends its next read as it ends this one.
bool readMapped(sqlite3_file* file, unsigned char* h) {
    if (file->pMethods->iVersion < 3 || !file->pMethods->xFetch)
        return false;
    void* page = nullptr;
    if (file->pMethods->xFetch(file, 0, kFrom + kBytes, &page) != SQLITE_OK || !page)
        return false;
    std::memcpy(h, static_cast<const unsigned char*>(page) + kFrom, kBytes);
    file->pMethods->xUnfetch(file, 0, page);
    return true;
}

bool readThroughSystem(sqlite3_file* file, unsigned char* h) {
    systemLooks.fetch_add(1, std::memory_order_relaxed);
    sqlite3_int64 size = 0;
    return file->pMethods->xFileSize(file, &size) == SQLITE_OK && size >= kFrom + kBytes &&
           file->pMethods->xRead(file, h, kBytes, kFrom) == SQLITE_OK;
}

} // namespace

qint64 ChangeCounter::read(sqlite3_file* file) {
    if (!file || !file->pMethods)
        return -1;
    unsigned char h[kBytes];
    // A header of a write-ahead log (version 2) carries no counter of its commits.
    if (!(readMapped(file, h) || readThroughSystem(file, h)) || h[0] != 1)
        return -1;
    return qint64(h[6]) << 24 | qint64(h[7]) << 16 | qint64(h[8]) << 8 | h[9];
}

quint64 ChangeCounter::systemLooks() {
    return plat::db::systemLooks.load(std::memory_order_relaxed);
}

} // namespace plat::db

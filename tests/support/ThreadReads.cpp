/*
 * Counts the bytes SQLite asks of one database file on one thread. A second file system layer,
 * copied from the default one but with its own open, wraps each file and hands its calls to the
 * real file behind the wrapper. ThreadReads sets path and thread, zeroes the count and makes this
 * layer the default; its end stops the count and puts the former default back. The state is one
 * for the whole process, so one ThreadReads should live at a time.
 */
#include "tests/support/ThreadReads.h"

#include <QFileInfo>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace suite::test {

namespace {

// A file system layer over SQLite's own that passes everything on and counts the reads.
// Registered once and never removed: connections opened through it may outlive a count.
struct Counting {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    std::mutex lock;
    QByteArray path;        // the file counted, canonical (under lock)
    std::thread::id thread; // the thread counted (under lock)
    // Atomic because xRead touches both without the lock, on whatever thread reads.
    std::atomic<qint64> bytes = 0;
    std::atomic<bool> on = false;
};

Counting& counting();

struct File {
    sqlite3_file base;
    // Settled once at the open: a later read from another thread still counts.
    bool counted; // the file counted, opened on the thread counted
    // The real file starts right behind this struct, in the same block of szOsFile bytes that
    // SQLite allocates.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

int xClose(sqlite3_file* f) {
    return of(f)->real()->pMethods->xClose(of(f)->real());
}
// Adds the amount asked for before the read runs, so a short or failed read counts in full: reads
// of 100 and 4096 bytes make 4196.
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 at) {
    Counting& c = counting();
    if (of(f)->counted && c.on)
        c.bytes += amount;
    return of(f)->real()->pMethods->xRead(of(f)->real(), buf, amount, at);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 at) {
    return of(f)->real()->pMethods->xWrite(of(f)->real(), buf, amount, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
    return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
    return of(f)->real()->pMethods->xLock(of(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return of(f)->real()->pMethods->xUnlock(of(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return of(f)->real()->pMethods->xSectorSize(of(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return of(f)->real()->pMethods->xShmMap(of(f)->real(), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    of(f)->real()->pMethods->xShmBarrier(of(f)->real());
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), deleteFlag);
}

// Version 2: without xFetch SQLite maps no page into memory, so each page comes by xRead.
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* c = static_cast<Counting*>(vfs->pAppData);
    File* file = of(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // file is open.
    file->base.pMethods = nullptr;
    const int rc = c->real->xOpen(c->real, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    // Resolved after the open, when a file just created has a canonical path too. Journals, the
    // log and temporary files lack the main database flag and go uncounted.
    const QByteArray opened = name && (flags & SQLITE_OPEN_MAIN_DB)
                                  ? QFileInfo(QString::fromUtf8(name)).canonicalFilePath().toUtf8()
                                  : QByteArray();
    {
        const std::lock_guard g(c->lock);
        // canonicalFilePath() is empty for a missing file, and empty never matches: the file must
        // exist when ThreadReads is made.
        file->counted = !opened.isEmpty() && opened == c->path && std::this_thread::get_id() == c->thread;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

Counting& counting() {
    static auto* c = [] {
        auto* made = new Counting;
        // Taken before the new layer is registered, so this is the default the destructor brings
        // back.
        made->real = sqlite3_vfs_find(nullptr);
        made->vfs = *made->real;
        made->vfs.zName = "suite-counting";
        // Room for both files: a File of 16 bytes before a real file of 120 would make 136.
        made->vfs.szOsFile = int(sizeof(File)) + made->real->szOsFile;
        made->vfs.pAppData = made;
        made->vfs.xOpen = xOpen;
        sqlite3_vfs_register(&made->vfs, 0);
        return made;
    }();
    return *c;
}

} // namespace

ThreadReads::ThreadReads(const QString& path) {
    Counting& c = counting();
    {
        const std::lock_guard g(c.lock);
        c.path = QFileInfo(path).canonicalFilePath().toUtf8();
        c.thread = std::this_thread::get_id();
    }
    // Path, thread and zero come before the switch, and the layer becomes the default last, so a
    // connection opened through it finds everything set.
    c.bytes = 0;
    c.on = true;
    sqlite3_vfs_register(&c.vfs, 1);
}

ThreadReads::~ThreadReads() {
    Counting& c = counting();
    c.on = false;
    sqlite3_vfs_register(c.real, 1);
}

qint64 ThreadReads::bytes() const {
    return counting().bytes;
}

} // namespace suite::test

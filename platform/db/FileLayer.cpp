/*
 * Puts a thin layer over SQLite's default file layer and registers it as the new default. SQLite
 * hands each call a File, and the function passes it on to the inner file or inner layer; only
 * open, close and lock do more than that. Closes and lock calls share one mutex, while reads,
 * writes and unlocks run without it. The method tables and both layer records are filled once,
 * before the layer is registered, and only read by the functions here afterwards.
 */
#include "platform/db/FileLayer.h"

#include "platform/db/PageCache.h"

#include <algorithm>
#include <mutex>
#include <sqlite3.h>

namespace plat::db {

namespace {

// Taken around every lock a connection takes and every close of a file: a close then never
// falls between a lock and SQLite's count of the locks held.
std::mutex& lockOrClose() {
    // Never deleted, so a connection closed during static destruction still finds a live mutex.
    static auto* m = new std::mutex;
    return *m;
}

// SQLite sees only base, which must stay the first member for the casts between sqlite3_file and
// File to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* inner; // SQLite's own, right behind this
};
// Rounded up to a multiple of 8 so that the inner file behind it starts aligned: a size of 20
// would give 24, while 16 stays 16.
constexpr int kFileBytes = int((sizeof(File) + 7) / 8 * 8);

sqlite3_vfs* innerVfs = nullptr;
// SQLite keeps the pointer it is given at registration, so this must live as long as the process.
sqlite3_vfs outerVfs;

sqlite3_file* in(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner;
}
// Valid only once the inner open has set its methods; openFile gives SQLite no outer methods
// otherwise, so no call gets here without them.
const sqlite3_io_methods& of(sqlite3_file* f) {
    return *in(f)->pMethods;
}

int closeFile(sqlite3_file* f) {
    const std::lock_guard g(lockOrClose());
    return of(f).xClose(in(f));
}
// The mutex covers the call, not the time the lock is held. It is one for all files, so a close of
// one file also waits for a lock call on another.
int lockFile(sqlite3_file* f, int level) {
    const std::lock_guard g(lockOrClose());
    return of(f).xLock(in(f), level);
}
int readFile(sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
    return of(f).xRead(in(f), to, n, at);
}
int writeFile(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    return of(f).xWrite(in(f), from, n, at);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    return of(f).xTruncate(in(f), size);
}
int syncFile(sqlite3_file* f, int flags) {
    return of(f).xSync(in(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return of(f).xFileSize(in(f), size);
}
int unlockFile(sqlite3_file* f, int level) {
    return of(f).xUnlock(in(f), level);
}
int reservedLock(sqlite3_file* f, int* out) {
    return of(f).xCheckReservedLock(in(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return of(f).xFileControl(in(f), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return of(f).xSectorSize(in(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return of(f).xDeviceCharacteristics(in(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** at) {
    return of(f).xShmMap(in(f), region, size, extend, at);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return of(f).xShmLock(in(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    of(f).xShmBarrier(in(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return of(f).xShmUnmap(in(f), deleteFlag);
}
// One table per version of SQLite's own, so that nothing is offered the inner file lacks; none
// of version 3, whose pages SQLite would take from a memory map.
sqlite3_io_methods methods[2];

// Version 1 gives methods[0], version 2 gives methods[1], and an inner file of version 3 is
// clamped to 2 and also gets methods[1].
const sqlite3_io_methods* methodsFor(int version) {
    return &methods[std::clamp(version, 1, 2) - 1];
}

// Both method pointers are cleared first, so an inner open that fails early leaves them null and
// SQLite does not call close on a half-made file.
int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kFileBytes);
    file->inner->pMethods = nullptr;
    // The inner layer gets its own record, not the outer one, because it finds its private data
    // there and the outer copy has that set to null.
    const int rc = innerVfs->xOpen(innerVfs, name, file->inner, flags, outFlags);
    // SQLite closes a file whose methods are set, also after a failed open.
    if (file->inner->pMethods)
        file->base.pMethods = methodsFor(file->inner->pMethods->iVersion);
    return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
    return innerVfs->xDelete(innerVfs, name, syncDir);
}
int access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return innerVfs->xAccess(innerVfs, name, flags, out);
}
int fullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return innerVfs->xFullPathname(innerVfs, name, n, out);
}
void* dlOpen(sqlite3_vfs*, const char* name) {
    return innerVfs->xDlOpen(innerVfs, name);
}
void dlError(sqlite3_vfs*, int n, char* out) {
    innerVfs->xDlError(innerVfs, n, out);
}
void (*dlSym(sqlite3_vfs*, void* lib, const char* name))(void) {
    return innerVfs->xDlSym(innerVfs, lib, name);
}
void dlClose(sqlite3_vfs*, void* lib) {
    innerVfs->xDlClose(innerVfs, lib);
}
int randomness(sqlite3_vfs*, int n, char* out) {
    return innerVfs->xRandomness(innerVfs, n, out);
}
int sleep(sqlite3_vfs*, int micros) {
    return innerVfs->xSleep(innerVfs, micros);
}
int currentTime(sqlite3_vfs*, double* now) {
    return innerVfs->xCurrentTime(innerVfs, now);
}
int lastError(sqlite3_vfs*, int n, char* out) {
    return innerVfs->xGetLastError(innerVfs, n, out);
}
int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return innerVfs->xCurrentTimeInt64(innerVfs, now);
}
// This and the two functions below exist in a layer only from version 3 on, which registerLayer
// demands before it wraps anything.
int setSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return innerVfs->xSetSystemCall(innerVfs, name, call);
}
sqlite3_syscall_ptr getSystemCall(sqlite3_vfs*, const char* name) {
    return innerVfs->xGetSystemCall(innerVfs, name);
}
const char* nextSystemCall(sqlite3_vfs*, const char* name) {
    return innerVfs->xNextSystemCall(innerVfs, name);
}

void registerLayer() {
    // Must come before the registration below: afterwards the default would be the outer layer
    // itself, and every call would recurse without end.
    innerVfs = sqlite3_vfs_find(nullptr);
    // SQLite's own unix layer of version 3; anything else stays as it is.
    if (!innerVfs || innerVfs->iVersion < 3)
        return;
    // Slots not set here stay null from static initialisation: the shared memory calls in the
    // version 1 table. SQLite looks at them only when iVersion promises them.
    for (int v = 1; v <= 2; ++v) {
        sqlite3_io_methods& m = methods[v - 1];
        m.iVersion = v;
        m.xClose = closeFile;
        m.xRead = readFile;
        m.xWrite = writeFile;
        m.xTruncate = truncateFile;
        m.xSync = syncFile;
        m.xFileSize = fileSize;
        m.xLock = lockFile;
        m.xUnlock = unlockFile;
        m.xCheckReservedLock = reservedLock;
        m.xFileControl = fileControl;
        m.xSectorSize = sectorSize;
        m.xDeviceCharacteristics = deviceCharacteristics;
        if (v >= 2) {
            m.xShmMap = shmMap;
            m.xShmLock = shmLock;
            m.xShmBarrier = shmBarrier;
            m.xShmUnmap = shmUnmap;
        }
    }
    outerVfs = *innerVfs;
    // SQLite allocates this many bytes per open file, so it must cover both parts: with 16 for
    // File and 120 for the inner file, 136.
    outerVfs.szOsFile = kFileBytes + innerVfs->szOsFile;
    outerVfs.pNext = nullptr;
    outerVfs.zName = "unix-closes-after-locks";
    outerVfs.pAppData = nullptr;
    outerVfs.xOpen = openFile;
    outerVfs.xDelete = deleteFile;
    outerVfs.xAccess = access;
    outerVfs.xFullPathname = fullPathname;
    outerVfs.xDlOpen = dlOpen;
    outerVfs.xDlError = dlError;
    outerVfs.xDlSym = dlSym;
    outerVfs.xDlClose = dlClose;
    outerVfs.xRandomness = randomness;
    outerVfs.xSleep = sleep;
    outerVfs.xCurrentTime = currentTime;
    outerVfs.xGetLastError = lastError;
    outerVfs.xCurrentTimeInt64 = currentTimeInt64;
    outerVfs.xSetSystemCall = setSystemCall;
    outerVfs.xGetSystemCall = getSystemCall;
    outerVfs.xNextSystemCall = nextSystemCall;
    // Comes last, since another thread may open a file through the layer as soon as it is the
    // default (the 1). The inner layer stays registered under its own name, and an open that asks
    // for it by that name bypasses this one.
    sqlite3_vfs_register(&outerVfs, 1);
}

} // namespace

// A second caller on another thread waits until the first has finished, so no caller returns while
// the layer is half set up.
void FileLayer::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Before SQLite's first initialisation, which finding its file layer starts.
        PageCache::install();
        registerLayer();
    });
}

} // namespace plat::db

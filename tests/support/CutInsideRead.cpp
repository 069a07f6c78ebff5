/*
 * Wraps SQLite's default file layer in one that forwards calls to it, and runs `truncate` or `cp`
 * in the middle of a chosen page read. The constructor names the file and makes this layer the
 * default, so the database must be opened after it; arm() then starts the count on the calling
 * thread. xRead and xFetch report pages to pageRead, which starts the other program once and
 * blocks until it ends or times out. What happened is kept in a single Watch for the whole
 * process, under its mutex, so two CutInsideRead objects cannot be used side by side. The
 * remaining functions rerun a single test in a child process and read the process's memory
 * figures.
 */
#include "tests/support/CutInsideRead.h"

#include "platform/db/EngineFile.h"
#include "platform/db/FileLayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace suite::test {

namespace {

// A file layer over the program's own that passes everything on and counts the pages one
// thread reads of one file. Registered once and never removed: connections opened through
// it may outlive the test's object.
struct Watch {
    // SQLite keeps the address of this struct once it is registered, so the Watch must neither
    // move nor be freed.
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    std::mutex lock;
    QByteArray path; // the file watched, canonical
    CutInsideRead::How how = CutInsideRead::How::ToAThird;
    QString copied;
    int atPage = 0;
    // A default-constructed id equals that of no running thread, so pageRead counts nothing until
    // arm() sets it.
    std::thread::id thread; // the thread that armed it; none while unarmed
    int pages = 0;
    bool ran = false;
    bool ranWell = false;
    QString said;
    QByteArray left;
};

Watch& watch();

// SQLite allocates szOsFile bytes for each open file; this struct takes the front and the real
// layer's own file struct follows directly behind it. `base` must stay the first member, because
// SQLite's pointer is cast to File and back.
struct File {
    sqlite3_file base;
    // Decided once, in xOpen: setting a path later does not make an already open connection
    // watched.
    bool watched; // the main file watched
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

// Reads through the handle already open. On POSIX, opening and closing the file a second time
// would drop the locks this process holds on it. An empty file, a failed read and a short read all
// give an empty array.
QByteArray wholeFile(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    if (f->pMethods->xFileSize(f, &size) != SQLITE_OK || size <= 0)
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    if (f->pMethods->xRead(f, bytes.data(), int(size), 0) != SQLITE_OK)
        return {};
    return bytes;
}

// The other program, while the thread that reads waits for it.
void otherProgram(Watch& w, sqlite3_file* file) {
    // Runs with w.lock held by pageRead. The calls on `file` go to the real layer, so they are not
    // counted and do not try to take the lock again.
    const QString path = QString::fromUtf8(w.path);
    sqlite3_int64 size = 0;
    file->pMethods->xFileSize(file, &size);
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    switch (w.how) {
    case CutInsideRead::How::ToAThird:
        // The length is that before the cut, divided as an integer: ten pages of 4096 bytes are
        // 40960, cut to 13653, which ends inside the fourth page.
        other.start(QStringLiteral("truncate"), {QStringLiteral("-s"), QString::number(size / 3), path});
        break;
    case CutInsideRead::How::ToNothing:
        other.start(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("0"), path});
        break;
    case CutInsideRead::How::CopiedOver:
        other.start(QStringLiteral("cp"), {w.copied, path});
        break;
    }
    // False also when the program could not be started or is still running after a minute; ranWell
    // is then false and done() reports it.
    const bool ended = other.waitForFinished(60000);
    w.ranWell = ended && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    w.said = QStringLiteral("%1 %2: %3")
                 .arg(other.program(), other.arguments().join(u' '), QString::fromLocal8Bit(other.readAll()));
    // Taken before the interrupted read goes on, so nothing the reading thread writes afterwards
    // is in it.
    w.left = wholeFile(file);
}

// A page read by the thread armed: at the page asked for, the other program acts first.
void pageRead(sqlite3_file* f) {
    if (!of(f)->watched)
        return;
    Watch& w = watch();
    const std::lock_guard g(w.lock);
    // The count goes up only after the other two tests, so pages read by other threads do not move
    // the point of the cut. With atPage 3 the first two pages give 1 and 2 and return; the third
    // gives 3 and goes on.
    if (w.ran || w.thread != std::this_thread::get_id() || ++w.pages < w.atPage)
        return;
    // Set before the program starts, so it runs at most once per object, even when it fails.
    w.ran = true;
    otherProgram(w, of(f)->real());
}

sqlite3_file* in(sqlite3_file* f) {
    return of(f)->real();
}

int xClose(sqlite3_file* f) {
    return in(f)->pMethods->xClose(in(f));
}
// The cut comes before the read is passed on, so this very read already meets the shortened file,
// and SQLite gets whatever result the real layer gives for it.
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 at) {
    // Not the header's few bytes a transaction begins with: a page.
    if (amount >= 512)
        pageRead(f);
    return in(f)->pMethods->xRead(in(f), buf, amount, at);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 at) {
    return in(f)->pMethods->xWrite(in(f), buf, amount, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return in(f)->pMethods->xTruncate(in(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return in(f)->pMethods->xSync(in(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return in(f)->pMethods->xFileSize(in(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return in(f)->pMethods->xLock(in(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return in(f)->pMethods->xUnlock(in(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return in(f)->pMethods->xCheckReservedLock(in(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return in(f)->pMethods->xFileControl(in(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return in(f)->pMethods->xSectorSize(in(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return in(f)->pMethods->xDeviceCharacteristics(in(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return in(f)->pMethods->xShmMap(in(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return in(f)->pMethods->xShmLock(in(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    in(f)->pMethods->xShmBarrier(in(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return in(f)->pMethods->xShmUnmap(in(f), deleteFlag);
}
// Unlike xRead, the page is fetched first and the file cut afterwards: SQLite then holds a pointer
// into a map whose file has shrunk, and touching it past the new end raises a bus error. A null
// *out is not counted here, or the xRead that follows would count the same page twice.
int xFetch(sqlite3_file* f, sqlite3_int64 at, int amount, void** out) {
    const int rc = in(f)->pMethods->xFetch(in(f), at, amount, out);
    // A page taken from the map; one the map does not hold comes by xRead next.
    if (rc == SQLITE_OK && *out)
        pageRead(f);
    return rc;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return in(f)->pMethods->xUnfetch(in(f), at, p);
}

// One table per version of the layer below, so that nothing is offered it lacks.
sqlite3_io_methods methods[3];

// SQLite looks at iVersion before it calls the shared memory or fetch methods. Version 2 thus gets
// the former and null for the latter; a version above 3 is clamped to 3, the last table.
const sqlite3_io_methods* methodsFor(int version) {
    static const bool made = [] {
        for (int v = 1; v <= 3; ++v) {
            methods[v - 1] = {v,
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
                              v >= 2 ? xShmMap : nullptr,
                              v >= 2 ? xShmLock : nullptr,
                              v >= 2 ? xShmBarrier : nullptr,
                              v >= 2 ? xShmUnmap : nullptr,
                              v >= 3 ? xFetch : nullptr,
                              v >= 3 ? xUnfetch : nullptr};
        }
        return true;
    }();
    (void)made;
    return &methods[std::clamp(version, 1, 3) - 1];
}

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* w = static_cast<Watch*>(vfs->pAppData);
    File* file = of(f);
    // Both start as null, so that after the call a set pointer in the real file shows there is
    // something to close.
    file->base.pMethods = nullptr;
    file->real()->pMethods = nullptr;
    const int rc = w->real->xOpen(w->real, name, file->real(), flags, outFlags);
    // Resolved only after the open, since a file that does not exist yet has no canonical path.
    // Journals and temporary files lack the main database flag and stay unwatched.
    const QByteArray opened = rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_DB)
                                  ? QFileInfo(QString::fromUtf8(name)).canonicalFilePath().toUtf8()
                                  : QByteArray();
    {
        const std::lock_guard g(w->lock);
        file->watched = !opened.isEmpty() && opened == w->path;
    }
    // SQLite closes a file whose methods are set, also after a failed open.
    if (file->real()->pMethods)
        file->base.pMethods = methodsFor(file->real()->pMethods->iVersion);
    return rc;
}

Watch& watch() {
    static auto* w = [] {
        // Over the program's own layer, which its first open makes the default.
        plat::db::FileLayer::install();
        auto* made = new Watch;
        // Must be looked up before this layer can become the default, or it would forward to
        // itself.
        made->real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's other calls, such as deleting files; only opening is
        // replaced.
        made->vfs = *made->real;
        made->vfs.zName = "suite-cut-inside-read";
        // Room for both structs: a File of 16 bytes stays 16 when rounded up to a multiple of 8,
        // and the real layer's size is added.
        made->vfs.szOsFile = int((sizeof(File) + 7) / 8 * 8) + made->real->szOsFile;
        made->vfs.pAppData = made;
        made->vfs.xOpen = xOpen;
        sqlite3_vfs_register(&made->vfs, 0);
        return made;
    }();
    return *w;
}

} // namespace

CutInsideRead::CutInsideRead(const QString& path, How how, const QString& copied, int atPage) {
    Watch& w = watch();
    {
        const std::lock_guard g(w.lock);
        // The file must exist by now: otherwise the canonical path is empty and no file is
        // watched.
        w.path = QFileInfo(path).canonicalFilePath().toUtf8();
        w.how = how;
        w.copied = copied;
        w.atPage = atPage;
        w.thread = {};
        w.pages = 0;
        w.ran = w.ranWell = false;
        w.said.clear();
        w.left.clear();
    }
    // Registering a layer again is allowed and here only makes it the default, for connections
    // that name no layer.
    sqlite3_vfs_register(&w.vfs, 1);
}

// Connections still open keep working through the layer, which now only forwards. The results stay
// in the Watch until the next constructor clears them.
CutInsideRead::~CutInsideRead() {
    Watch& w = watch();
    {
        const std::lock_guard g(w.lock);
        w.thread = {};
        w.path.clear();
    }
    sqlite3_vfs_register(w.real, 1);
}

void CutInsideRead::arm() {
    Watch& w = watch();
    const std::lock_guard g(w.lock);
    w.thread = std::this_thread::get_id();
}

bool CutInsideRead::done() const {
    Watch& w = watch();
    const std::lock_guard g(w.lock);
    return w.ran && w.ranWell;
}

QString CutInsideRead::said() const {
    Watch& w = watch();
    const std::lock_guard g(w.lock);
    return w.ran ? w.said : QStringLiteral("the other program never ran: no page read after arm()");
}

// Empty before the program ran as well as after a cut to nothing, so done() has to be checked
// first.
QByteArray CutInsideRead::left() const {
    Watch& w = watch();
    const std::lock_guard g(w.lock);
    return w.left;
}

QByteArray bytesOf(const QString& path) {
    const plat::db::EngineFile f(path);
    const qint64 size = f.size();
    return size > 0 ? f.read(0, int(size)) : QByteArray();
}

// The test has to look for the variable itself and do its work when it is set; calling this again
// there would start child after child.
void expectPassesInAProcessOfItsOwn(const QString& test, const char* inChild) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(inChild), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    // A sanitized build starts slowly; the test ends in a second.
    ASSERT_TRUE(child.waitForFinished(240000)) << test.toStdString();
    const std::string out = QString::fromLocal8Bit(child.readAll()).toStdString();
    if (child.exitStatus() == QProcess::CrashExit) {
        // QProcess gives the signal as the code: 7 is a bus error, 11 a fault of memory.
        ADD_FAILURE() << test.toStdString() << " ended by signal " << child.exitCode() << "\n" << out;
        return;
    }
    EXPECT_EQ(child.exitCode(), 0) << out;
    // An exit code of 0 is not enough: a filter that matches nothing, or a skipped test, also ends
    // with 0 but reports 0 tests passed.
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

void expectMemoryPassesInAProcessOfItsOwn(const QString& test, const char* inChild) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "not measurable under AddressSanitizer";
#endif
    expectPassesInAProcessOfItsOwn(test, inChild);
}

// Gives -1 when the file or the line is missing. The value is in kB: "RssAnon: 1234 kB" gives 1234
// * 1024 = 1263616.
qint64 anonymousResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

} // namespace suite::test

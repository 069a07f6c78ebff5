#include "platform/db/WholeCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/WriteGuard.h"
#include "platform/system/Files.h"
#include "platform/system/NoRoom.h"
#include "platform/system/TemporaryNames.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace plat::db {

namespace {

// The header's write and read versions: 2 for a file in WAL mode, 1 for a rollback journal.
constexpr qint64 kVersionsAt = 18;

bool inWalMode(const QByteArray& header) {
    return header.size() >= 20 && header.startsWith(QByteArray("SQLite format 3", 16)) &&
           (header[18] == 2 || header[19] == 2);
}

// noRoom: the error number of a failure for want of room, 0 for any other; told to the
// caller through *tell when given.
Status notCopied(const QString& to, int noRoom, int* tell) {
    if (tell)
        *tell = noRoom;
    if (noRoom)
        return Status(ErrorCode::DiskFull, QStringLiteral("Die Datei \"%1\" konnte nicht kopiert werden. %2")
                                               .arg(to, plat::sys::NoRoom::words(noRoom)));
    return Status(ErrorCode::CannotCreate,
                  QStringLiteral("Die Datei \"%1\" konnte nicht kopiert werden.").arg(to));
}

// The bytes of in, the header's versions set to a rollback journal's when asked.
bool copyBytes(const EngineFile& in, const QString& from, const QString& to, bool withoutLog,
               const std::function<bool()>& goOn, int* noRoom) {
    const qint64 size = in.size();
    qint64 at = 0;
    const auto read = [&](char* into, qint64 most) -> qint64 {
        const int n = int(std::min(most, size - at));
        if (n <= 0)
            return 0;
        if (!in.readInto(into, n, at))
            return -1;
        for (qint64 i = kVersionsAt; withoutLog && i < kVersionsAt + 2; ++i)
            if (i >= at && i < at + n)
                into[i - at] = 1;
        at += n;
        return n;
    };
    if (noRoom)
        *noRoom = 0;
    return size >= 0 && plat::sys::Files::copy(from, read, to, goOn, noRoom);
}

// A log that holds commits beside the file: the file alone is not the database then.
bool logBeside(const QString& path) {
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() && log.size() > 0;
}

// Makes our own finished copy a file without a log: the engine's switch out of WAL mode
// changes nothing else in it either.
bool setRollbackJournal(const QString& path, int* err) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    const char versions[2] = {1, 1};
    const bool done = fd >= 0 && ::pwrite(fd, versions, 2, kVersionsAt) == 2 && ::fsync(fd) == 0;
    *err = done ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    return done;
}

// A file in WAL mode: its reader's lock cannot be had for this program alone, and the file
// alone is not the database. The engine copies one state of it, what its log holds with it,
// while other programs read and write on.
Status copyOneState(const QString& from, const QString& to, int* tellNoRoom) {
    auto c = Connection::open(from, false, false);
    if (!c)
        return c.status();
    QString temp;
    const int fd = plat::sys::TemporaryNames::createBeside(to, &temp);
    int err = fd >= 0 ? 0 : errno;
    bool copied = fd >= 0;
    int noRoom = 0;
    if (copied) {
        ::close(fd);
        sqlite3* into = nullptr;
        copied = sqlite3_open_v2(QFile::encodeName(temp).constData(), &into, SQLITE_OPEN_READWRITE,
                                 nullptr) == SQLITE_OK;
        // Our own file until it takes the name: a failure removes it whole, so no journal is
        // kept beside it (it would be left behind).
        copied =
            copied && sqlite3_exec(into, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (copied) {
            sqlite3_backup* b = sqlite3_backup_init(into, "main", c.value()->handle(), "main");
            const int stepped = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
            copied = stepped == SQLITE_DONE;
            // The engine says SQLITE_FULL for a full disk only; a file size limit fails the write.
            if ((stepped & 0xFF) == SQLITE_FULL)
                noRoom = ENOSPC;
            copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
            if (!copied)
                err = sqlite3_system_errno(into);
        }
        sqlite3_close(into);
        copied = copied && setRollbackJournal(temp, &err);
        copied = copied &&
                 std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) == 0;
        if (!copied)
            QFile::remove(temp);
    }
    c.value()->close();
    if (!copied)
        return notCopied(to, noRoom ? noRoom : plat::sys::NoRoom::is(err) ? err : 0, tellNoRoom);
    return {};
}

// A file in WAL mode in a folder where this user cannot make its log: the engine cannot read
// it. Without a log beside it the file alone is the database, and stays so while the copy
// holds a reader's lock: a program that writes makes its log first, and the last one to close
// a log takes the file for itself before it writes the log back and removes it.
Status copyAlone(const QString& from, const QString& to, int* tellNoRoom) {
    if (logBeside(from))
        return Status(ErrorCode::WalLogNotMade, Database::walLogNotMadeNotice(from));
    EngineFile in(from);
    if (!in.lockShared())
        return Status(
            ErrorCode::InUse,
            QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Programm benutzt.").arg(from));
    bool logMade = false;
    int noRoom = 0;
    const bool copied = copyBytes(
        in, from, to, true, [&] { return !(logMade = logBeside(from)); }, &noRoom);
    if (logMade)
        return Status(ErrorCode::InUse,
                      QStringLiteral("Die Datei \"%1\" wurde während der Kopie von einem anderen Programm "
                                     "geändert.")
                          .arg(from));
    if (!copied)
        return notCopied(to, noRoom, tellNoRoom);
    return {};
}

} // namespace

// The bytes of the file as its reads find them, through the engine's file layer: no
// descriptor of ours is closed while a connection of the program holds the file.
bool WholeCopy::copyHeld(const QString& from, const QString& to, int* noRoom) {
    const EngineFile in(from);
    return copyBytes(in, from, to, false, {}, noRoom);
}

bool WholeCopy::isDatabase(const QString& path) {
    const EngineFile f(path);
    return f.read(0, 16) == QByteArray("SQLite format 3", 16);
}

Status WholeCopy::copy(const QString& from, const QString& to, bool* damaged, int* tellNoRoom) {
    if (damaged)
        *damaged = WriteGuard::state(from) == WriteGuard::State::Damaged;
    if (tellNoRoom)
        *tellNoRoom = 0;
    int noRoom = 0;
    // The file alone is not the database: its log may hold commits.
    if (inWalMode(EngineFile(from).read(0, 20))) {
        const Status copied = copyOneState(from, to, tellNoRoom);
        if (copied.code() == ErrorCode::WalLogNotMade)
            return copyAlone(from, to, tellNoRoom);
        if (copied.code() != ErrorCode::Damaged)
            return copied;
        if (damaged)
            *damaged = true;
        return copyHeld(from, to, &noRoom) ? Status() : notCopied(to, noRoom, tellNoRoom);
    }
    // A read-only open keeps its reader's lock until it closes.
    auto held = Connection::open(from, true, false);
    if (held.code() == ErrorCode::HeldInWalMode)
        return copyOneState(from, to, tellNoRoom);
    // A file the engine cannot read as a database has no writer to keep out.
    const bool unreadable =
        !held && (held.code() == ErrorCode::Damaged || held.code() == ErrorCode::CannotOpen);
    if (!held && !unreadable)
        return held.status();
    if (damaged && held.code() == ErrorCode::Damaged)
        *damaged = true;
    const bool copied = copyHeld(from, to, &noRoom);
    if (held)
        held.value()->close();
    if (!copied)
        return notCopied(to, noRoom, tellNoRoom);
    return {};
}

} // namespace plat::db

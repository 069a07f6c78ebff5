/*
 * Carries out the file steps of a backup and reduces every failure to one Error value, which
 * message() turns into German text ending in a number. ensureFolder() belongs before copy(),
 * because copy() refuses a target whose folder is missing. Databases go through WholeCopy and
 * other files through Files::copy; on a lack of room either hands back an error number that the
 * caller passes on to message(). Nothing is remembered between calls.
 */
#include "platform/shared/BackupCopy.h"

#include "platform/db/Database.h"
#include "platform/db/WholeCopy.h"
#include "platform/system/Files.h"
#include "platform/system/NoRoom.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace plat::shared {

namespace {

// Compares resolved paths, so a link and its target count as one file. Both must exist:
// canonicalFilePath() is empty for a missing file, and two missing files would otherwise look
// equal.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

BackupCopy::Error BackupCopy::ensureFolder(const QString& folder, int* noRoom) {
    if (noRoom)
        *noRoom = 0;
    const QFileInfo fi(folder);
    if (fi.isDir())
        return fi.isWritable() ? Error::None : Error::NotAccessible;
    if (fi.exists())
        return Error::NotAccessible; // a file in the folder's place
    // mkpath() only returns false on failure, so errno has to supply the reason. Cleared first, or
    // a value left by an earlier call could be read as a full disk.
    errno = 0;
    if (QDir().mkpath(folder))
        return Error::None;
    const int err = errno;
    if (!plat::sys::NoRoom::is(err))
        return Error::NotAccessible;
    if (noRoom)
        *noRoom = err;
    return Error::DiskFull;
}

BackupCopy::Error BackupCopy::copy(const QString& from, const QString& to, bool* damaged, int* noRoom) {
    if (damaged)
        *damaged = false;
    if (noRoom)
        *noRoom = 0;
    // Kept locally so that a lack of room is recognised even when the caller passes no noRoom.
    int room = 0;
    const auto full = [&] {
        if (noRoom)
            *noRoom = room;
        return Error::DiskFull;
    };
    const QFileInfo source(from);
    if (!source.isFile() || !source.isReadable())
        return Error::NotAccessible;
    if (sameFile(from, to))
        return Error::None;
    const QFileInfo target(to);
    if (!QFileInfo(target.absolutePath()).isDir())
        return Error::NotAccessible;
    // A database another program may write meanwhile is copied whole, as one state of it.
    if (plat::db::WholeCopy::isDatabase(from)) {
        const auto copied = plat::db::WholeCopy::copy(from, to, damaged, &room);
        switch (copied.code()) {
        case plat::db::ErrorCode::None:
            return Error::None;
        case plat::db::ErrorCode::InUse:
            return Error::InUseOrFull;
        case plat::db::ErrorCode::DiskFull:
            return full();
        case plat::db::ErrorCode::HeldInWalMode:
            return Error::HeldInWalMode;
        case plat::db::ErrorCode::WalLogNotMade:
            return Error::WalLogNotMade;
        case plat::db::ErrorCode::CutOffWrite:
            return Error::CutOffWrite;
        // Codes without an Error of their own go on to the access check below.
        default:
            break;
        }
    } else {
        if (plat::sys::Files::copy(from, to, {}, &room))
            return Error::None;
        if (room)
            return full();
    }
    // Access rights are looked at only after the copy has failed, to tell NotAccessible from
    // Other. The folder must be writable, and so must a target that already exists.
    if (!QFileInfo(target.absolutePath()).isWritable() || (target.exists() && !target.isWritable()))
        return Error::NotAccessible;
    return Error::Other;
}

QString BackupCopy::message(Error error, bool blankBeforeNumber, const QString& source, int noRoom) {
    const QString blank = blankBeforeNumber ? QStringLiteral(" ") : QString();
    switch (error) {
    case Error::HeldInWalMode:
        return plat::db::Database::heldInWalModeNotice(source);
    case Error::CutOffWrite:
        return plat::db::Database::cutOffWriteNotice(source);
    case Error::WalLogNotMade:
        return plat::db::Database::walLogNotMadeNotice(source);
    case Error::DiskFull:
        return QStringLiteral("Die Datenbank kann nicht kopiert werden. ") +
               plat::sys::NoRoom::words(noRoom) + blank + QStringLiteral("61");
    case Error::InUseOrFull:
        return QStringLiteral(
                   "Die Datenbank wird von einem anderen Programm benutzt \roder die HD ist voll.") +
               blank + QStringLiteral("55");
    case Error::NotAccessible:
        return QStringLiteral("Die Datenbank kann nicht kopiert werden. Laufwerk nicht gültig") + blank +
               QStringLiteral("75");
    case Error::Other:
    case Error::None:
        break;
    }
    return QStringLiteral("Die Datenbank kann nicht kopiert werden.") + blank + QStringLiteral("57");
}

qint64 BackupCopy::kilobytes(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile())
        return -1;
    // Adding 1023 rounds up: 1 byte gives 1, 1024 give 1, 1025 give 2, and an empty file gives 0.
    return (fi.size() + 1023) / 1024;
}

} // namespace plat::shared

#include "platform/shared/BackupCopy.h"

#include "platform/db/Database.h"
#include "platform/db/WholeCopy.h"
#include "platform/system/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace plat::shared {

namespace {

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

BackupCopy::Error BackupCopy::ensureFolder(const QString& folder) {
    const QFileInfo fi(folder);
    if (fi.isDir())
        return fi.isWritable() ? Error::None : Error::NotAccessible;
    if (fi.exists())
        return Error::NotAccessible; // a file in the folder's place
    return QDir().mkpath(folder) ? Error::None : Error::NotAccessible;
}

BackupCopy::Error BackupCopy::copy(const QString& from, const QString& to) {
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
        const auto copied = plat::db::WholeCopy::copy(from, to);
        if (copied)
            return Error::None;
        if (copied.code() == plat::db::ErrorCode::InUse)
            return Error::InUseOrFull;
        if (copied.code() == plat::db::ErrorCode::HeldInWalMode)
            return Error::HeldInWalMode;
        if (copied.code() == plat::db::ErrorCode::CutOffWrite)
            return Error::CutOffWrite;
    } else if (plat::sys::Files::copy(from, to)) {
        return Error::None;
    }
    const QStorageInfo volume(target.absolutePath());
    if (volume.isValid() && volume.bytesAvailable() < source.size())
        return Error::InUseOrFull;
    if (!QFileInfo(target.absolutePath()).isWritable() || (target.exists() && !target.isWritable()))
        return Error::NotAccessible;
    // The source was read (its other refusals are named above): the copy's write failed, as on
    // a full disk or past a file size limit.
    return Error::InUseOrFull;
}

QString BackupCopy::message(Error error, bool blankBeforeNumber, const QString& source) {
    const QString blank = blankBeforeNumber ? QStringLiteral(" ") : QString();
    switch (error) {
    case Error::HeldInWalMode:
        return plat::db::Database::heldInWalModeNotice(source);
    case Error::CutOffWrite:
        return plat::db::Database::cutOffWriteNotice(source);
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
    return (fi.size() + 1023) / 1024;
}

} // namespace plat::shared

#include "platform/db/DatabaseCompaction.h"

#include "platform/db/Database.h"
#include "platform/db/FileUse.h"
#include "platform/system/Files.h"
#include "platform/system/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::db {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

Status failure(const QString& text) {
    return Status(ErrorCode::CannotCreate, text);
}

// The backup as a second name of the original: no copy of a large file where a link will
// do, a copy where the file system knows no links.
bool keepAsBackup(const QString& path, const QString& backup) {
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0)
        return true;
    return plat::sys::Files::copy(path, backup);
}

// One name for both: the same path, or paths that differ in case only on a file system
// that ignores case. (A hard link under another name is a name of its own: removing it
// keeps the file.)
bool sameName(const QString& a, const QString& b) {
    const QString ca = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    const QString cb = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    if (ca == cb)
        return true;
    if (ca.compare(cb, Qt::CaseInsensitive) != 0)
        return false;
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// rename(2) replaces an existing target in one step; QFile::rename refuses one.
bool replace(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

Status DatabaseCompaction::sameContent(const QString& original, const QString& copy) {
    auto a = Database::open(original, OpenMode::ExclusiveReadOnly);
    if (!a)
        return a.status();
    auto b = Database::open(copy, OpenMode::ExclusiveReadOnly);
    if (!b) {
        a->close();
        return b.status();
    }
    Status st;
    for (const QString& table : a->tableNames()) {
        auto ra = a->openRecordset(table, RecordsetType::Table);
        auto rb = b->openRecordset(table, RecordsetType::Table);
        if (!ra || !rb || ra->recordCount() != rb->recordCount()) {
            st = failure(QStringLiteral("Die Tabelle %1 ist in der Kopie nicht vollständig.").arg(table));
            break;
        }
    }
    a->close();
    b->close();
    return st;
}

QString DatabaseCompaction::backupName(const QString& path) {
    // "Name.mdb" gives "Name.bak" as ever; any other name keeps all of it, or "kunden.db"
    // would take "kunde.bak", another file's name.
    static const QRegularExpression dotAndThree(QStringLiteral("[^.]\\.[^.]{3}$"));
    if (dotAndThree.match(QFileInfo(path).fileName()).hasMatch())
        return path.left(path.size() - 4) + QStringLiteral(".bak");
    return path + QStringLiteral(".bak");
}

Status DatabaseCompaction::compactInPlace(const QString& chosen, const QString& backup) {
    if (!QFileInfo(chosen).isFile())
        return Status(ErrorCode::FileNotFound, QStringLiteral("die Datei gibt es nicht."));
    // A link stays as it is: the file it points to is compacted, and the backup is a file
    // of its own, not a second link to the live file.
    const QString path = QFileInfo(chosen).isSymLink() ? QFileInfo(chosen).canonicalFilePath() : chosen;
    if (sameName(path, backup) || sameName(chosen, backup))
        return failure(QStringLiteral("die Sicherung %1 wäre die Datei selbst. Bitte die Datei zuerst "
                                      "umbenennen.")
                           .arg(shown(backup)));
    auto use = FileUse::exclusive(path);
    if (!use)
        return use.status();
    // A compaction cut off here before left its copy and the copy's journal.
    plat::sys::TemporaryNames::removeStaleIn(QFileInfo(path).absolutePath());
    QString temp;
    const int fd = plat::sys::TemporaryNames::createBeside(path, &temp);
    if (fd < 0)
        return failure(QStringLiteral("die Hilfsdatei neben der Datei lässt sich nicht anlegen."));
    ::close(fd);
    if (Status st = Database::compact(path, temp); !st) {
        QFile::remove(temp);
        return failure(st.message());
    }
    if (Status st = sameContent(path, temp); !st) {
        QFile::remove(temp);
        return failure(st.message());
    }
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
        QFile::remove(temp);
        return failure(QStringLiteral("die alte Sicherung %1 lässt sich nicht löschen.").arg(shown(backup)));
    }
    if (!keepAsBackup(path, backup)) {
        QFile::remove(temp);
        return failure(QStringLiteral("die Sicherung %1 lässt sich nicht anlegen.").arg(shown(backup)));
    }
    // The compacted file keeps who may read and write it.
    QFile::setPermissions(temp, QFile::permissions(path));
    if (!replace(temp, path)) {
        QFile::remove(temp);
        return failure(QStringLiteral("die kompaktierte Kopie lässt sich nicht umbenennen."));
    }
    return Status::ok();
}

} // namespace plat::db

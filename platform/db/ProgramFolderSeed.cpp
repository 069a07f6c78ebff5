/*
 * Brings the program folder up to what the program expects, in two steps. Files of the data
 * directory are copied first, then databases still missing are made from their schemas. The order
 * matters: a database shipped as a file is in place by the second step and is not replaced by an
 * empty one.
 */
#include "platform/db/ProgramFolderSeed.h"

#include "platform/system/Files.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace plat::db {

namespace {

void copyMissing(const QString& from, const QString& to) {
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path below from is kept below to: a file sub/x.db in from lands as sub/x.db in to,
        // its folder made first.
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = QDir(to).filePath(rel);
        if (QFileInfo::exists(dst))
            continue;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        plat::sys::Files::copy(src, dst);
        QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
}

} // namespace

bool ProgramFolderSeed::prepare(const QString& dataDir, const QList<DefaultDatabase>& databases,
                                QString* error) {
    const QString dir = plat::sys::Folders::programDir();
    QDir().mkpath(dir);
    copyMissing(dataDir, dir);
    bool ok = true;
    for (const DefaultDatabase& d : databases) {
        const QString path = plat::sys::Folders::join(dir, d.fileName);
        if (QFileInfo::exists(path))
            continue;
        // One failure does not end the loop: the other databases are still made, and error ends
        // with the last failure's sentence.
        auto db = Database::createFromSchema(path, d.schema, d.table);
        if (!db) {
            ok = false;
            if (error)
                *error = QStringLiteral("Die Datenbank %1 konnte nicht angelegt werden: %2")
                             .arg(path, db.message());
            continue;
        }
        if (d.fill && !d.fill(*db)) {
            ok = false;
            if (error)
                *error = QStringLiteral("Die Datenbank %1 konnte nicht gefüllt werden.").arg(path);
        }
        db->close();
    }
    return ok;
}

} // namespace plat::db

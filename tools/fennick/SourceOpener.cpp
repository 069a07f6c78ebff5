#include "tools/fennick/SourceOpener.h"

#include "platform/db/foreign/DbfFolderSource.h"
#include "platform/db/foreign/ForeignLoader.h"
#include "platform/db/foreign/MdbSource.h"

#include <QFile>
#include <QFileInfo>

namespace fennick {

using plat::db::Database;
using plat::db::Result;

namespace {

int copyCounter = 0;

QString workCopyPath(const QString& workFolder) {
    return workFolder + QStringLiteral("/source%1.db").arg(++copyCounter);
}

} // namespace

bool SourceOpener::isOwnDatabase(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QStringList SourceOpener::mdbTableNames(const QString& path) {
    if (isOwnDatabase(path)) {
        auto db = Database::open(path, plat::db::OpenMode::ExclusiveReadOnly);
        if (!db)
            return {};
        QStringList names = db->tableNames();
        db->close();
        return names;
    }
    plat::db::MdbSource src;
    return src.open(path) ? src.tableNames() : QStringList();
}

Result<Database> SourceOpener::openDbf(const QString& dbfPath, const QString& workFolder) {
    const QFileInfo info(dbfPath);
    plat::db::DbfFolderSource src(info.absolutePath());
    return plat::db::ForeignLoader::loadIntoNewFile(src, info.completeBaseName(), workCopyPath(workFolder));
}

Result<Database> SourceOpener::openMdb(const QString& mdbPath, const QString& table, const QString& workFolder) {
    if (isOwnDatabase(mdbPath))
        return Database::open(mdbPath);
    plat::db::MdbSource src;
    if (!src.open(mdbPath))
        return plat::db::Status(plat::db::ErrorCode::CannotOpen, src.lastError());
    return plat::db::ForeignLoader::loadIntoNewFile(src, table, workCopyPath(workFolder));
}

} // namespace fennick

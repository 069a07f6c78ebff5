#include "tools/fennick/SourceOpener.h"

#include "tools/fennick/MdbHelper.h"

#include "platform/db/EngineFile.h"
#include "platform/db/foreign/DbfFolderSource.h"
#include "tools/common/WriteTarget.h"

#include <QFileInfo>

namespace fennick {

using plat::db::Database;
using plat::db::Result;

namespace {

QString workCopyPath(const QString& workFolder, int n) {
    return workFolder + QStringLiteral("/source%1.db").arg(n);
}

} // namespace

bool SourceOpener::isOwnDatabase(const QString& path) {
    // The file may be open here already (the source chosen again): a descriptor of our own
    // would drop the program's locks on it when closed.
    const plat::db::EngineFile f(path);
    return f.isOpen() && f.read(0, 16) == QByteArray("SQLite format 3\0", 16);
}

Result<Database> SourceOpener::openDbf(const QString& dbfPath, const QString& workFolder, int n,
                                       const Progress& progress) {
    const QFileInfo info(dbfPath);
    plat::db::DbfFolderSource src(info.absolutePath());
    return plat::db::ForeignLoader::loadIntoNewFile(src, info.completeBaseName(), workCopyPath(workFolder, n),
                                                    progress);
}

Result<Database> SourceOpener::openMdb(const QString& mdbPath, const QString& table,
                                       const QString& workFolder, int n, const MdbHelper::Limits& limits,
                                       const Progress& progress) {
    // Our own database is edited in place: it is read whole before the first change.
    if (isOwnDatabase(mdbPath))
        return tools::WriteTarget::open(mdbPath);
    return MdbHelper::load(mdbPath, table, workCopyPath(workFolder, n), limits, progress);
}

} // namespace fennick

#pragma once

#include "platform/db/Database.h"
#include "platform/db/foreign/ForeignLoader.h"
#include "tools/fennick/MdbHelper.h"

#include <QString>

namespace fennick {

// Opens what the user chose as the import source. Our own databases are opened as they
// are, once found sound; dBase tables and tables of legacy .mdb files are read and loaded into a working
// copy "source<n>.db" in workFolder, so the files themselves are never written.
class SourceOpener {
public:
    using Progress = plat::db::ForeignLoader::Progress;

    // True when the file is one of our own (SQLite) databases.
    static bool isOwnDatabase(const QString& path);
    // A dBase table: the folder is the database, the file (without extension) the table.
    // Its rows go into the copy one at a time, read from the file a block at a time.
    static plat::db::Result<plat::db::Database> openDbf(const QString& dbfPath, const QString& workFolder,
                                                        int n, const Progress& progress = {});
    // A table of an .mdb file, ours or a legacy one; a legacy one is read by the helper
    // program within limits. Ours is refused when damaged or in use (WriteTarget).
    static plat::db::Result<plat::db::Database> openMdb(const QString& mdbPath, const QString& table,
                                                        const QString& workFolder, int n,
                                                        const MdbHelper::Limits& limits,
                                                        const Progress& progress = {});
};

} // namespace fennick

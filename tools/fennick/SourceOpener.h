#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace fennick {

// Opens what the user chose as the import source. Our own databases are opened as they
// are; dBase tables and tables of legacy .mdb files are read and loaded into a working
// copy in workFolder, so the files themselves are never written.
class SourceOpener {
public:
    // True when the file is one of our own (SQLite) databases.
    static bool isOwnDatabase(const QString& path);
    // Table names of an .mdb source, for checking the name the user types.
    static QStringList mdbTableNames(const QString& path);
    // A dBase table: the folder is the database, the file (without extension) the table.
    static plat::db::Result<plat::db::Database> openDbf(const QString& dbfPath, const QString& workFolder);
    // A table of an .mdb file, ours or a legacy one.
    static plat::db::Result<plat::db::Database> openMdb(const QString& mdbPath, const QString& table,
                                                        const QString& workFolder);
};

} // namespace fennick

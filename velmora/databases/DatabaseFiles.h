#pragma once

#include "platform/db/Status.h"

#include <QString>
#include <functional>

namespace velmora {

// The file work behind "Neue Datenbank" and "Datenbank Compactieren": a new database
// from the template, and compaction through a checked temporary copy written back into the
// file itself, a whole copy of the file as it was kept as its backup
// (plat::db::DatabaseCompaction::backupName).
class DatabaseFiles {
public:
    // The template new address databases are copied from, in the program folder.
    static QString templatePath();
    // The chosen name with ".mdb" appended unless it already ends so (in any case).
    static QString withMdbExtension(const QString& path);
    // Copies the template to target (replacing a file there) through a temporary file.
    // Refused for the open database; a missing template or a failed copy is reported in
    // the status and leaves target as it was. goOn, when given, is asked once the copy is
    // whole, before it takes the name; false leaves target as it was and gives Cancelled
    // without words.
    static plat::db::Status copyTemplate(const QString& templateFile, const QString& target,
                                         const std::function<bool()>& goOn = {});

    // Compacts path (see plat::db::DatabaseCompaction): into a temporary file, checked
    // (every table with its rows), the file copied whole as the backup, then the copy written
    // back into the file. Refused while another program of the suite has the file open, while
    // another program writes it or keeps it in WAL mode, and for a file whose backup name is
    // its own (".bak"). On any failure the file stays as it was and the status says why.
    static plat::db::Status compact(const QString& path);
};

} // namespace velmora

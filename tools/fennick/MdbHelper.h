#pragma once

#include "platform/db/Database.h"
#include "platform/db/foreign/ForeignLoader.h"

#include <QString>

namespace fennick {

// Runs the helper program fennick-mdb, which reads a table of a legacy .mdb file into a
// new database file, under a time and a memory limit. A file that makes the reader
// library loop or eat memory then ends in a message, and the import tool stays usable.
class MdbHelper {
public:
    struct Limits {
        int seconds = 120;
        int megabytes = 2048;
    };

    // The helper beside the running program.
    static QString program();
    // Loads table of mdbPath into a new database at target; progress is told the rows
    // stored so far. Failures come back with a Portuguese message for the user.
    static plat::db::Result<plat::db::Database> load(const QString& mdbPath, const QString& table,
                                                     const QString& target, const Limits& limits,
                                                     const plat::db::ForeignLoader::Progress& progress = {});
};

} // namespace fennick

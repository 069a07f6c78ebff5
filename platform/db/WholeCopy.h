#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace plat::db {

// A copy of a database file another program may be writing meanwhile: read through SQLite's
// own file layer (EngineFile) while a reader's lock keeps every writer from committing, so
// the copy is the file as it stood at one moment, byte for byte. A plain copy reads on while
// a commit rewrites pages, and mixes the file before the commit with the file after it.
class WholeCopy {
public:
    // Whether the file is a database (its header says so).
    static bool isDatabase(const QString& path);
    // Copies from to to, replacing it through a temporary file (plat::sys::Files::copy).
    // InUse when another program's write held the file for longer than a user waits.
    static Status copy(const QString& from, const QString& to);
};

} // namespace plat::db

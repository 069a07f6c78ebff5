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
    // InUse when another program's write held the file for longer than a user waits. A file
    // in WAL mode is copied by the engine, one state of it with what its log holds, also while
    // another program keeps it open (the file alone is not the database); the copy keeps no log
    // (a rollback journal, as the engine's own switch out of WAL mode leaves a file), so it
    // opens anywhere, also read-only where no log can be made. Such a file in a folder where
    // this user cannot make its log is copied alone while no log lies beside it, else refused
    // (WalLogNotMade). CutOffWrite when a program cut off in a write left its journal (the
    // file alone is half a write). A file the engine cannot read as a database (damaged) is
    // copied byte for byte all the same: its copy is what its user wants most; *damaged then
    // says so, as for a file the program found damaged before. DiskFull when the target has no
    // room (*noRoom, when given, the failure's error number); nothing of the copy is left then.
    static Status copy(const QString& from, const QString& to, bool* damaged = nullptr,
                       int* noRoom = nullptr);
    // The bytes of a file whose lock the caller holds (no other program commits meanwhile),
    // through the engine's file layer, into to (replaced through a temporary file). noRoom, when
    // given, gets a failure's error number when it was for want of room on the target, else 0.
    static bool copyHeld(const QString& from, const QString& to, int* noRoom = nullptr);
};

} // namespace plat::db

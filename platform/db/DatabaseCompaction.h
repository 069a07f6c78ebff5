#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace plat::db {

// Compaction of a closed database file in place, so that a failure never loses it:
//   1. the file is compacted into `temp` (a leftover file of that name goes first);
//   2. the copy is checked: every table of the original with as many rows;
//   3. the previous `backup` goes, and the original takes the backup's name as a second
//      name (a hard link, or a copy where the file system has none);
//   4. the copy, with the original's permissions, replaces the original in one rename.
// At every moment `path` names a whole database. On failure the original stays under its
// name as it was, `temp` is gone, and the status says why in a German clause that the
// caller puts after its own sentence start.
class DatabaseCompaction {
public:
    static Status compactInPlace(const QString& path, const QString& temp, const QString& backup);
    // Every table of the original is in the copy with as many rows.
    static Status sameContent(const QString& original, const QString& copy);
};

} // namespace plat::db

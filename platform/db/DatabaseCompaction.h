#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace plat::db {

// Compaction of a closed database file in place, so that a failure never loses it:
//   1. the file is taken into exclusive use (see FileUse): refused while any program has
//      it open, and no program opens it until step 5 is done;
//   2. the file is compacted into a temporary file made for this run beside it
//      (TemporaryNames), so no other file is ever touched under that name;
//   3. the copy is checked: every table of the original with as many rows;
//   4. the previous `backup` goes, and the original takes the backup's name as a second
//      name (a hard link, or a copy where the file system has none);
//   5. the copy, with the original's permissions, replaces the original in one rename.
// A backup name that names the file itself is refused. At every moment `path` names a
// whole database. On failure the original stays under its name as it was, the temporary
// file is gone, and the status says why in a German clause that the caller puts after its
// own sentence start. A path that is a symbolic link stays a link: the file it points to
// is compacted, and the backup is a file of its own. What an earlier run cut off left
// beside the file goes (plat::sys::TemporaryNames::removeStaleIn).
class DatabaseCompaction {
public:
    // The backup of path: "Name.bak" for a name that ends in a dot and three characters
    // ("Name.mdb"), the whole name and ".bak" for any other ("kunden.db.bak").
    static QString backupName(const QString& path);
    static Status compactInPlace(const QString& path, const QString& backup);
    // Every table of the original is in the copy with as many rows.
    static Status sameContent(const QString& original, const QString& copy);
};

} // namespace plat::db

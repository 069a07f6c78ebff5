#pragma once

#include "platform/db/Status.h"

#include <QString>
#include <functional>

namespace plat::db {

// Compaction of a closed database file in place, so that a failure never loses it:
//   1. the file is taken into exclusive use (see FileUse): refused while any program of
//      the suite has it open, and none opens it until step 6 is done;
//   2. the engine's write lock is taken, which every SQLite program honours, also one that
//      keeps the file open without the use mark: from here to step 6 no program commits
//      into the file, so nothing committed goes into the file that becomes the backup;
//      a write under way is waited for as any write is, then the compaction is refused;
//   3. the file is compacted into a temporary file made for this run beside it
//      (TemporaryNames), so no other file is ever touched under that name;
//   4. the copy is checked: every table of the original with as many rows;
//   5. the previous `backup` goes, and the original takes the backup's name as a second
//      name (a hard link, or the engine's copy where the file system has none);
//   6. the copy, with the original's permissions, replaces the original in one rename.
// A program that still has the replaced file open then fails at its next write (the
// engine sees the name lead to another file) rather than write into the backup.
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

    // Tests: while one lives, its hook runs at each step of a compaction from the copy to
    // the rename, so that another program acts exactly there.
    enum class Step {
        Copied,     // the copy made
        Checked,    // the copy checked
        BackupKept, // the original under the backup's name too, about to be replaced
    };
    class AtStep {
    public:
        explicit AtStep(std::function<void(Step)> hook);
        ~AtStep();
        AtStep(const AtStep&) = delete;
        AtStep& operator=(const AtStep&) = delete;
    };

private:
    // Steps 3 to 6, with the file taken from the suite and from other writers.
    static Status replaceByCopy(const QString& path, const QString& backup);
};

} // namespace plat::db

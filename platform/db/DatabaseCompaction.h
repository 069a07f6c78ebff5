#pragma once

#include "platform/db/Status.h"

#include <QString>
#include <functional>

namespace plat::db {

class Connection;

// Compaction of a closed database file in place, so that no commit is lost and a failure
// never loses the file:
//   1. the file is taken into exclusive use (see FileUse): refused while any program of
//      the suite has it open, and none opens it until the end;
//   2. the engine's write lock is taken and kept to the end (exclusive locking mode), which
//      every SQLite program honours whatever journal it keeps: from here on no other
//      program commits, it reads on until step 6; a write under way is waited for as any
//      write is, then the compaction is refused;
//   3. the file is compacted into a temporary file made for this run beside it
//      (TemporaryNames), so no other file is ever touched under that name;
//   4. the copy is checked: every table of the original with as many rows;
//   5. the previous `backup` goes, and the file is copied whole under that name, byte for
//      byte through the engine's file layer (WholeCopy), not a second name of the file;
//   6. the engine writes the copy's pages back into the file itself, as its own VACUUM does:
//      it waits for the other programs' reads to end, and writes under its journal, so a
//      write cut off is rolled back by the next open. A program that keeps the file open,
//      with its journal on disk, in memory or off, reads the new content at its next
//      transaction (the file's change counter moved) and commits into it.
// A file kept open in WAL mode by another program cannot be held so; the refusal says so.
// A backup name that names the file itself is refused. On failure the file stays as it
// was, the temporary file is gone with its journal, a backup made in this run goes when it
// is the file byte for byte (the write back was taken back), and the status says why in a
// German clause that the caller puts after its own sentence start; a step that found no
// room on the disk says so (DiskFull, plat::sys::NoRoom). A path that is a symbolic link stays a link:
// the file it points to is compacted. What an earlier run cut off left beside the file goes
// (plat::sys::TemporaryNames::removeStaleIn).
class DatabaseCompaction {
public:
    // The backup of path: "Name.bak" for a name that ends in a dot and three characters
    // ("Name.mdb"), the whole name and ".bak" for any other ("kunden.db.bak").
    static QString backupName(const QString& path);
    static Status compactInPlace(const QString& path, const QString& backup);
    // Every table of the original is in the copy with as many rows.
    static Status sameContent(const QString& original, const QString& copy);
    // Writes the compacted content of the open file into dest (a new file, or an empty one
    // its caller made for it), in the file's own page size.
    static Status compactInto(Connection& from, const QString& dest);

    // Tests: while one lives, its hook runs at each step of a compaction from the copy to
    // the end, so that another program acts exactly there. From the first to the last step
    // the file's write lock is held.
    enum class Step {
        Copied,      // the compacted copy made beside the file
        Checked,     // the copy checked
        BackupKept,  // the backup made, the file about to be written
        WrittenBack, // the copy's content in the file, the lock not yet given up
    };
    class AtStep {
    public:
        explicit AtStep(std::function<void(Step)> hook);
        ~AtStep();
        AtStep(const AtStep&) = delete;
        AtStep& operator=(const AtStep&) = delete;
    };

private:
    // Steps 3 to 6, with the file held by `held`.
    static Status compactHeld(Connection& held, const QString& path, const QString& backup);
};

} // namespace plat::db

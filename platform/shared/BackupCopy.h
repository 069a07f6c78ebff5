#pragma once

#include <QString>

namespace plat::shared {

// The file steps of the backup copy, each with the kind of failure the backup window
// names: the file in use, a full disk, a target that cannot be reached, a database another
// program keeps open in WAL mode, one in WAL mode whose log cannot be made in its folder, one
// left with the journal of a write cut off, or anything else. A damaged database is copied
// byte for byte, and said to be damaged.
class BackupCopy {
public:
    enum class Error {
        None,
        InUseOrFull,
        DiskFull,
        NotAccessible,
        HeldInWalMode,
        WalLogNotMade,
        CutOffWrite,
        Other
    };

    // Makes the target folder when it is missing; an existing folder is fine. For DiskFull,
    // *noRoom (when given) gets the failure's error number, which decides the words.
    static Error ensureFolder(const QString& folder, int* noRoom = nullptr);
    // Copies from to to, replacing it, through a temporary file; a failure leaves nothing of
    // the copy. A target that is the source itself is skipped; a missing source is
    // NotAccessible. *damaged tells whether the database copied was found damaged; *noRoom
    // as for ensureFolder.
    static Error copy(const QString& from, const QString& to, bool* damaged = nullptr, int* noRoom = nullptr);
    // The message of a failed database copy, with the old error number after it (the
    // planner writes a blank before the number); the words of a database held in WAL mode, one
    // whose log cannot be made or one left by a write cut off name the source; those of
    // DiskFull follow noRoom (plat::sys::NoRoom: a full disk or a file size limit).
    static QString message(Error error, bool blankBeforeNumber = false, const QString& source = {},
                           int noRoom = 0);
    // Size of a file in kilobytes, rounded up; -1 when it cannot be measured.
    static qint64 kilobytes(const QString& path);
};

} // namespace plat::shared

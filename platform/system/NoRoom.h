#pragma once

#include <QString>

namespace plat::sys {

// A write that failed for want of room: the disk is full (ENOSPC), the user's quota is used
// up (EDQUOT), or the file has grown to the most that may be written there (EFBIG, a file size
// limit). Each is one thing to the work, which cannot be done until the user makes room; the
// words tell a full disk from a file that may grow no further, whose room is made elsewhere.
// Every program, print, copy, backup and compaction says so in these words.
class NoRoom {
public:
    // Whether a failed write's errno says there was no room.
    static bool is(int err);
    // As a sentence of its own: "Der Datenträger ist voll." or, for a file size limit, "Die
    // Datei überschreitet die erlaubte Größe."
    static QString words(int err);
    // As a clause after the caller's own sentence start.
    static QString clause(int err);
};

} // namespace plat::sys

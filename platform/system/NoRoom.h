#pragma once

#include <QString>

namespace plat::sys {

// A write that failed for want of room: the disk full, the user's share of it used up, or the
// size a file of this process may have reached. Every program says so in the same words.
class NoRoom {
public:
    // Whether a failed write's errno says there was no room.
    static bool is(int err);
    // "Der Datenträger ist voll."
    static QString words();
};

} // namespace plat::sys

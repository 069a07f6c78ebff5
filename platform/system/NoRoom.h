#pragma once

#include <QString>

namespace plat::sys {

// A write that failed for want of room: the disk is full (ENOSPC), the user's quota is used
// up (EDQUOT), or the file has grown to the most that may be written there (EFBIG). Each is
// one thing to the user, who has to make room before the work can be done; every program
// says so in the same words.
class NoRoom {
public:
    // Whether a failed write's errno says there was no room.
    static bool is(int err);
    // As a sentence of its own: "Der Datenträger ist voll."
    static QString words();
    // As a clause after the caller's own sentence start.
    static QString clause();
};

} // namespace plat::sys

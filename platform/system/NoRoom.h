#pragma once

#include <QString>

namespace plat::sys {

// A write that failed for want of room: the disk is full (ENOSPC), the user's quota is used
// up (EDQUOT), or the file has grown to the most that may be written there (EFBIG). Each is
// one thing to the user, who has to make room before the work can be done.
class NoRoom {
public:
    static bool is(int err);
    // As a clause after the caller's own sentence start.
    static QString clause();
};

} // namespace plat::sys

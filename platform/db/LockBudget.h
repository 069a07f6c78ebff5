#pragma once

#include <QDeadlineTimer>

namespace plat::db {

// Whose time a wait for another program's lock takes, and so how long it may be before the
// file counts as in use (ErrorCode::InUse). The caller says it when it opens the file.
enum class LockWait {
    // The window thread: every wait of one user action shares one deadline, about a second
    // from the action's start, however many statements the action runs. Outside an action
    // (and on another thread) each wait has a second of its own.
    UserAction,
    // Work beside the window (the whole-file check, index upkeep): each wait a few seconds,
    // since another program's write takes a moment.
    Beside,
};

class LockBudget {
public:
    static constexpr int kUserActionMs = 1000;
    static constexpr int kBesideMs = 3000;

    // The deadline of a wait that begins now.
    static QDeadlineTimer deadline(LockWait wait);
};

} // namespace plat::db

#pragma once

#include <QDeadlineTimer>

namespace plat::db {

// Whose time a wait for another program's lock takes, and so how long it may be before the
// file counts as in use (ErrorCode::InUse). The caller says it when it opens the file.
enum class LockWait {
    // The window thread: every wait of one stretch of work between two waits for the user
    // (see plat::sys::UserAction) shares one deadline, about a second from the stretch's
    // start, however many statements it runs; a wait after a long piece of the stretch's own
    // work still has a moment (kFloorMs) while the stretch has waited less than its budget.
    // Outside a stretch (and on another thread) each wait has a second of its own.
    UserAction,
    // Work beside the window (the whole-file check, index upkeep): each wait a few seconds,
    // since another program's write takes a moment.
    Beside,
};

class LockBudget {
public:
    static constexpr int kUserActionMs = 1000;
    static constexpr int kBesideMs = 3000;
    static constexpr int kFloorMs = 250;

    // The deadline of a wait that begins now.
    static QDeadlineTimer deadline(LockWait wait);
    // A wait for a lock took ms (the window thread's stretch counts it).
    static void waited(qint64 ms);

    // While one lives, the waits of the thread that made it end at once (InUse): for reads
    // whose result can be shown as not read and read again later, such as a list's lines
    // once the file was found in use, so that a window stands still once per action.
    class NoWait {
    public:
        NoWait();
        ~NoWait();
        NoWait(const NoWait&) = delete;
        NoWait& operator=(const NoWait&) = delete;

    private:
        bool before_;
    };
};

} // namespace plat::db

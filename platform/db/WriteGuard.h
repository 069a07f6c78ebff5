#pragma once

#include "platform/db/Status.h"

#include <QByteArray>
#include <QString>

namespace plat::db {

class Connection;

// Whether this program may write into a database file. Until the program's check of a
// file has found it sound, no connection of this program to that file writes into it:
// no rows, no indexes, no tables. The storage itself refuses each such statement, so no
// window, sort or index upkeep goes around the rule. A refused write fails with
// ErrorCode::BeingChecked or ErrorCode::Damaged and the reason as its message.
//
//   WriteGuard::set(path, WriteGuard::State::Checking);  // before the file is opened
//   ... the check ...
//   WriteGuard::set(path, WriteGuard::State::Free);      // found sound
//
// Files nobody marked are free. The state belongs to the file (its device and inode),
// whatever name or link reaches it, and holds for connections opened before and after it
// was set. A damage mark holds for the file as it was found: once no connection here has
// it open, a file copied over it or made anew under its inode is free again, to be looked
// at anew. Set it on the thread that uses the file's connections.
class WriteGuard {
public:
    enum class State {
        Free,      // writes go ahead
        Checking,  // the check has not given its verdict yet
        Damaged,   // the check found damage; reason is the notice to show
        Unchecked, // the check ended without a verdict; reason says why
    };

    // A file's state with its reason, to be put back as it was (see FileCheck::Shut).
    struct Mark {
        State state = State::Free;
        QString reason;
        // A damage mark's file as it was found (see set): put back with the mark, so that
        // it still speaks for that file only.
        QByteArray found;
    };

    // Changes the file's state. A file that becomes free gets what its connections put off
    // while it was not (the indexes an open would have made).
    static void set(const QString& path, State state, const QString& reason = {});
    // Puts back a state taken with mark(): a file that was free is free again without
    // doing what was put off meanwhile (nothing was, while it was free); a damage mark holds
    // for the file as it was found then, not as it is now.
    static void restore(const QString& path, const Mark& mark);
    // The program leaves a file shut for its check without a verdict: once none of its
    // connections is open any more it is forgotten, so whoever opens it next looks at it
    // anew. A file still open here stays shut: nobody found it sound.
    static void leave(const QString& path);
    static State state(const QString& path);
    static Mark mark(const QString& path);
    // Why a write into the file is refused now; ok while it is free.
    static Status refusal(const QString& path);

private:
    friend class Connection;
    static void attach(Connection& conn);
    static void detach(Connection& conn);
};

} // namespace plat::db

#pragma once

#include <QtGlobal>

namespace plat::sys {

// One stretch of the window thread's work between two waits for the user: from the event that
// brings it (a click, a key, a timer's tick, a queued delivery, a paint) until the window
// waits for the user again. What is bounded per stretch, such as the wait for another
// program's lock, counts from its start: however many steps it takes, the window stands
// still that long at most.
//
// A stretch begins when the window runtime runs a handler outside every other (or work outside
// every handler that reads, see Scope), and ends with it, or earlier when the window waits for
// the user (a question, a dialog, the event loop waiting): when the answer returns inside a
// handler, the rest of the handler is a stretch of its own.
class UserAction {
public:
    // The window runtime's handler boundary, and work on the window thread outside every
    // handler that may wait (a queued delivery, a paint that reads): begins a stretch unless
    // one is on, and ends the stretch it began.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool counted_ = false;
        bool began_ = false;
    };

    // The window waits for the user (a question, a dialog, a window shown modally) while it
    // lives: the stretch ends; when it ends inside a handler, a new stretch begins.
    class AskUser {
    public:
        AskUser();
        ~AskUser();
        AskUser(const AskUser&) = delete;
        AskUser& operator=(const AskUser&) = delete;
    };

    // Whether the window waits for the user now (an AskUser lives): work outside the user's
    // gesture, a timer's tick, leaves alone what the question is about.
    static bool askingUser();
    // How long the current stretch has run, in milliseconds; -1 outside every stretch and on
    // any thread but the window's.
    static qint64 elapsedMs();
    // How long the current stretch has waited for locks so far (0 outside every stretch).
    static qint64 waitedMs();
    // A wait for a lock took ms of the current stretch (nothing outside it).
    static void noteWaited(qint64 ms);
    // Which stretch runs: a new number for each, 0 outside every stretch and on any thread
    // but the window's.
    static quint64 stretch();
};

} // namespace plat::sys

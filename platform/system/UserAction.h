#pragma once

#include <QtGlobal>

namespace plat::sys {

// One action of the user's as the window thread sees it: from the event that brings it
// (a click, a key, a timer's tick) until the window waits for the user again. What is
// bounded per action, such as the wait for another program's lock, counts from its start:
// however many steps the action takes, the window stands still that long at most.
//
// An action begins when the window runtime runs a handler outside every other, and ends
// with it, or earlier when the window's event loop waits for the user again (a question
// asked meanwhile): the handler of the answer then begins an action of its own.
class UserAction {
public:
    // The window runtime's handler boundary: begins an action unless one is on, and ends
    // the action it began.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool began_ = false;
    };

    // How long the current action has run, in milliseconds; -1 outside every action and on
    // any thread but the window's.
    static qint64 elapsedMs();
};

} // namespace plat::sys

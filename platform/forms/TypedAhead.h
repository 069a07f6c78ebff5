#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QEventLoop;
class QKeyEvent;
class QObject;

namespace plat::forms {

// What the user did while the program worked without taking events (a compaction, a copy),
// taken from the window system's queue when the work ends and held until the user sees how it
// ended. Only what was typed into a text box counts: its text and the keys that edit it (a
// space, and a Return in a box of several lines, among them) reach that box whole, in order,
// and a tab key still moves on. Every other key (a Return, Space or Escape aimed at a button
// or at a message to come, a shortcut, a function key), every click and every close request
// is dropped: the wait cursor said they would not count, and no key typed before a message
// stood on the screen answers it.
//
// The take-in ends at a mark the program puts behind the input in the window system's queue
// (on X a message to itself, after a round trip elsewhere): what came before the mark is sorted
// as above, what comes after it reaches the program as ever. The program's other queued work
// may run meanwhile; a window it shows waits until the mark has passed, so nothing the program
// shows stands under the take-in.
class TypedAhead {
public:
    TypedAhead();
    ~TypedAhead();
    TypedAhead(const TypedAhead&) = delete;
    TypedAhead& operator=(const TypedAhead&) = delete;

    // Takes in every input event the window system sent until now, sorted as above.
    void takeIn();
    // A take-in runs: no timer of the program ticks meanwhile.
    bool takingIn() const { return taking_; }
    // Something was taken in and waits for the work's result to be on the screen.
    bool holding() const { return held_; }
    // The result stands on the screen, or the work ended without one: the kept keys reach their
    // text boxes once the event loop runs.
    void release();

private:
    struct Key {
        QPointer<QObject> to;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode, virtualKey, nativeModifiers;
        QString text;
        bool autoRepeat;
        ushort count;
        void post() const;
    };
    class Catcher;
    class Mark;
    // An event during the take-in: true when it was taken.
    bool take(QObject* receiver, QEvent* event);
    // Runs the program's events until the mark has passed (or it is given up).
    void waitForMark();
    // The mark has passed: every input event before it was taken.
    void markPassed();
    void end();

    std::vector<Key> typed_;
    bool held_ = false;
    bool taking_ = false;
    bool markOut_ = false;       // put, not yet come back
    Catcher* catcher_ = nullptr; // of the take-in that runs
    std::unique_ptr<Mark> mark_;
    std::vector<QEventLoop*> waiting_; // loops that wait for the mark, the innermost last
};

} // namespace plat::forms

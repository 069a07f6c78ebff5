#pragma once

#include <QEvent>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QKeyEvent;
class QObject;
class QWidget;

namespace plat::forms {

// What the user did while the program worked without taking events (a compaction, a copy),
// taken from the window system's queue when the work ends and held until the user sees how it
// ended. Clicks and the window manager's close requests are dropped: the wait cursor said they
// would not count. Keys wait for the result: a Return, Enter, Space or Escape answers the
// message box the work ends with, the first of them only, and never presses a button or
// answers another question; every other key reaches the widget it was typed in (text goes on
// into its box, the tab key moves on), once the result is on the screen.
class TypedAhead {
public:
    // Takes in what the window system holds for the program: every input event it sent until
    // now (a round trip first), sorted as above. Everything else queued runs as well.
    void takeIn();
    bool holding() const { return !typed_.empty() || answer_.has_value(); }
    // The result's message box stands on the screen: the kept keys reach their widgets, and the
    // first answering key the box, in the order typed, once the event loop runs.
    void answer(QWidget& box);
    // The work ended without a message (or with another question): the kept keys reach their
    // widgets, the answering keys are dropped.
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
        void post(QObject* receiver) const;
        void post() const { post(to); }
    };
    class Catcher;
    // An input event the window system brought during the take-in: true when it was taken.
    bool take(QObject* receiver, QEvent* event);
    void postTyped();

    std::vector<Key> typed_;
    std::optional<Key> answer_; // its press; its release is made when it answers
};

} // namespace plat::forms

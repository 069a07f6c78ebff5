#pragma once

#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

namespace plat::forms {
class Application;
class Control;
class Form;
} // namespace plat::forms

namespace plat::shared {

class NoticeWindow;

// Work the user waits for, shown from its start to its end: the wait cursor over the whole
// program, the notice window with a text of the program's, the buttons of the shown windows
// off (no click counts meanwhile), and every shown window drawn on the screen before the work
// starts, so that a dialog that just closed leaves no picture of itself over them. No event is
// taken in meanwhile: no act of the user and no timer runs inside the work. What the user did
// meanwhile waits for the result (Application::takeQueuedInput): what was typed into a text
// box reaches it once the work's result stands on the screen; every other key, click and close
// request is dropped, so nothing typed before the result's message answers it; the notice
// takes no keys for itself. A message or input box shown during the work ends the showing
// first, so it never stands under the wait cursor and the notice.
//
//   { WaitShown waiting(app.get<Message>(), text); work(); }  // then say how it went
//   { WaitShown waiting(*this); copy(); }  // a window that shows the work itself
class WaitShown {
public:
    WaitShown(NoticeWindow& notice, const QString& text);
    // Work whose window says what is done (the backup's heading): no notice.
    explicit WaitShown(plat::forms::Form& shown);
    ~WaitShown(); // the pointer and the buttons as they were, the notice gone
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    void begin(plat::forms::Form& awaited);
    void end();

    plat::forms::Application& app_;
    QString name_; // the notice window's
    QString text_;
    int pointer_;
    std::vector<std::pair<QPointer<plat::forms::Form>, plat::forms::Control*>> waiting_; // buttons put off
    bool ended_ = false;
};

} // namespace plat::shared

#pragma once

#include <QString>

namespace plat::forms {
class Application;
class Form;
} // namespace plat::forms

namespace plat::shared {

class NoticeWindow;

// Work the user waits for, shown from its start to its end: the wait cursor over the whole
// program, the notice window with a text of the program's, and every shown window drawn on
// the screen before the work starts, so that a dialog that just closed leaves no picture of
// itself over them. No event is taken in meanwhile: no act of the user and no timer runs
// inside the work. What the user types meanwhile reaches its window once the work is done;
// the notice takes no keys for itself. A message or input box shown during the work ends the
// showing first, so it never stands under the wait cursor and the notice.
//
//   { WaitShown waiting(app.get<Message>(), text); work(); }  // then say how it went
//   { WaitShown waiting(*this); copy(); }  // a window that shows the work itself
class WaitShown {
public:
    WaitShown(NoticeWindow& notice, const QString& text);
    // Work whose window says what is done (the backup's heading): no notice. The program ends
    // after such work, or says why not; what the user typed meanwhile is not delivered (the
    // program's files are closed at its end).
    explicit WaitShown(plat::forms::Form& shown);
    ~WaitShown(); // the pointer as it was, the notice gone, the user's keys delivered
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    void end();

    plat::forms::Application& app_;
    QString name_; // the notice window's
    QString text_;
    int pointer_;
    bool deliver_ = true; // the user's keys at the end
    bool ended_ = false;
};

} // namespace plat::shared

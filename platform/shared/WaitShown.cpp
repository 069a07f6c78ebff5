/*
 * Puts the program into a waiting state for the lifetime of one object and undoes it exactly once.
 * Construction saves the mouse pointer, then begin() changes the screen; end() restores it, called
 * by the destructor or earlier by the application's hook before a question.
 */
#include "platform/shared/WaitShown.h"

#include "platform/forms/Application.h"
#include "platform/shared/NoticeWindow.h"

#include <QAbstractButton>
#include <utility>

namespace plat::shared {

using namespace plat::forms;

WaitShown::WaitShown(NoticeWindow& notice, const QString& text)
    : app_(notice.app()), name_(notice.formName()), text_(text), pointer_(app_.screen().mousePointer()) {
    notice.Timer1.setEnabled(false); // it stays until the work is done
    notice.label1.setCaption(text);
    notice.showAside();
    begin(notice);
}

WaitShown::WaitShown(Form& shown) : app_(shown.app()), pointer_(app_.screen().mousePointer()) {
    begin(shown);
}

void WaitShown::begin(Form& awaited) {
    app_.screen().setMousePointer(vbHourglass);
    for (Form* f : app_.forms())
        if (f->isShown())
            for (Control* c : f->controls())
                if (qobject_cast<QAbstractButton*>(c->widget()) && c->widget()->isEnabled()) {
                    // Only buttons enabled at this moment are recorded, so end() leaves alone
                    // those already off.
                    c->setWaiting(true);
                    waiting_.emplace_back(f, c);
                }
    app_.beforeQuestion = [this] { end(); };
    app_.drawNow(awaited);
}

WaitShown::~WaitShown() {
    end();
}

void WaitShown::end() {
    // The hook may have ended the showing before the destructor runs; the second call does
    // nothing.
    if (std::exchange(ended_, true))
        return;
    app_.beforeQuestion = {};
    // The form is tested first, because the button pointer is a plain one and does not notice its
    // form's destruction.
    for (const auto& [form, button] : waiting_)
        if (form && !form->unloaded())
            button->setWaiting(false);
    // The work may have closed the notice, or another took the window meanwhile.
    if (auto* notice = name_.isEmpty() ? nullptr : dynamic_cast<NoticeWindow*>(app_.loadedByName(name_));
        notice && notice->label1.caption() == text_)
        app_.unload(*notice);
    app_.screen().setMousePointer(pointer_);
    app_.takeQueuedInput();
}

} // namespace plat::shared

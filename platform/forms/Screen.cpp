#include "platform/forms/Screen.h"

#include "platform/forms/Application.h"
#include "platform/forms/InputMap.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace plat::forms {

double Screen::width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().width()) : 0;
}

double Screen::height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().height()) : 0;
}

void Screen::setMousePointer(int pointer) {
    if (mousePointer_ != 0 && qApp)
        QApplication::restoreOverrideCursor();
    mousePointer_ = pointer;
    if (pointer != 0 && qApp)
        QApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
}

Form* Screen::activeForm() const {
    return app_.activeForm();
}

Control* Screen::activeControl() const {
    Form* f = app_.activeForm();
    return f ? f->activeControl() : nullptr;
}

} // namespace plat::forms

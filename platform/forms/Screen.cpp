/*
 * Gives the primary screen's size in twips, fits window rectangles into a screen's free area and
 * keeps the program's mouse pointer. The active window and control are asked of the application on
 * every call, so nothing about them is stored here.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/Application.h"
#include "platform/forms/InputMap.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace plat::forms {

double Screen::width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().width()) : 0;
}

double Screen::height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().height()) : 0;
}

QRect Screen::fitted(const QRect& window) {
    QScreen* on = nullptr;
    qint64 most = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(window);
        // Strictly greater, so a screen without common area is not chosen and the first of two
        // equal ones wins.
        if (const qint64 area = qint64(common.width()) * common.height(); area > most) {
            most = area;
            on = s;
        }
    }
    if (!on)
        on = QGuiApplication::primaryScreen();
    if (!on)
        return window;
    const QRect free = on->availableGeometry();
    // A screen that reports no free area says nothing of where a window fits.
    if (free.isEmpty())
        return window;
    const int width = std::min(window.width(), free.width());
    const int height = std::min(window.height(), free.height());
    // The size is cut first, so the upper limit cannot fall below the lower one, which clamp
    // requires. With a free width of 1920 from 0, a window 400 wide at 1800 moves to 1520.
    return {std::clamp(window.left(), free.left(), free.left() + free.width() - width),
            std::clamp(window.top(), free.top(), free.top() + free.height() - height), width, height};
}

void Screen::setMousePointer(int pointer) {
    // Qt stacks override cursors. Taking the old one off before setting the next keeps at most one
    // of ours on the stack, so pointer 0 brings back the normal cursors.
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

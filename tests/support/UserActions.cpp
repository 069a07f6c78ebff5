#include "UserActions.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace suite::test {
namespace {

// The widget a user's mouse meets and the point it aims at: an item view's items sit on
// its viewport and a click there lands on the item that is chosen (a user clicks what
// they see chosen); a check box or option is hit on its box.
struct Target {
    QWidget* widget = nullptr;
    QPoint at;
};

Target aim(plat::forms::Control& c) {
    QWidget* w = c.widget();
    if (!w) {
        ADD_FAILURE() << "control " << c.fullName().toStdString() << " has nothing to click";
        return {};
    }
    if (!w->isVisibleTo(w->window())) {
        ADD_FAILURE() << "control " << c.fullName().toStdString() << " is hidden: no user can reach it";
        return {};
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        const QModelIndex current = view->currentIndex();
        const QRect item = current.isValid() ? view->visualRect(current) : QRect();
        return {view->viewport(), item.isValid() ? item.center() : view->viewport()->rect().center()};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return {w, QPoint(6, w->height() / 2)};
    return {w, w->rect().center()};
}

} // namespace

void clickOn(plat::forms::Control& c, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (auto* item = dynamic_cast<plat::forms::Menu*>(&c)) {
        choose(*item);
        return;
    }
    const Target t = aim(c);
    if (t.widget)
        QTest::mouseClick(t.widget, button, modifiers, t.at);
}

// A double click is a click, then the second press that the system reports as a double
// click, then its release.
void doubleClickOn(plat::forms::Control& c) {
    const Target t = aim(c);
    if (!t.widget)
        return;
    QTest::mouseClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
    QTest::mouseDClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
    QTest::mouseRelease(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
}

void moveOver(plat::forms::Control& c, QPoint at) {
    const Target t = aim(c);
    if (t.widget)
        sendMouse(c, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, at.x() < 0 ? t.at : at);
}

void choose(plat::forms::Menu& item) {
    if (!item.visible()) {
        ADD_FAILURE() << "menu item " << item.fullName().toStdString() << " is hidden: no user can pick it";
        return;
    }
    item.action()->trigger();
}

void sendMouse(plat::forms::Control& c, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at) {
    const Target t = aim(c);
    if (!t.widget)
        return;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), t.widget->mapToGlobal(QPointF(at)), changed, held, modifiers);
    QCoreApplication::sendEvent(t.widget, &e);
}

void typeKey(plat::forms::Form& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused ? focused : &window, key, modifiers);
}

void typeKey(plat::forms::Control& c, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (c.widget())
        QTest::keyClick(c.widget(), key, modifiers);
}

void typeText(plat::forms::Control& c, const QString& text) {
    if (c.widget())
        QTest::keyClicks(c.widget(), text);
}

} // namespace suite::test

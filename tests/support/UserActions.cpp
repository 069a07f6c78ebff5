/*
 * Plays a user's mouse and keyboard on the forms under test as Qt events. Mouse actions on a
 * control first turn it into a Target, the widget to hit and a point in that widget's pixels, and
 * then send the events there through QTest or send(). A Target without a widget means the test
 * failure is already recorded, and the action does nothing more. Menu items skip the aim and
 * trigger their action; keys go straight to a widget. Events are delivered before the call
 * returns, so a test can check the outcome at once.
 */
#include "UserActions.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace suite::test {
inline namespace actions {
namespace {

// The widget a user's mouse meets and the point it aims at: a scroll area (a list, a text
// area) is met on its viewport; a click on a list lands on the item that is chosen (a user
// clicks what they see chosen); a check box or option is hit on its box.
struct Target {
    QWidget* widget = nullptr;
    QPoint at;
};

QWidget* reachable(plat::forms::Control& c) {
    QWidget* w = c.widget();
    if (!w) {
        ADD_FAILURE() << "control " << c.fullName().toStdString() << " has nothing to click";
        return nullptr;
    }
    // Asks whether the control would show if its window did, so a control in a window not yet
    // shown still passes.
    if (!w->isVisibleTo(w->window())) {
        ADD_FAILURE() << "control " << c.fullName().toStdString() << " is hidden: no user can reach it";
        return nullptr;
    }
    return w;
}

Target aim(plat::forms::Control& c) {
    QWidget* w = reachable(c);
    if (!w)
        return {};
    // Item views are scroll areas too, so they must be tested first, or a list's click would miss
    // its current item. Without a current item, or with one that has no rectangle, the middle of
    // the viewport is hit.
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        const QModelIndex current = view->currentIndex();
        const QRect item = current.isValid() ? view->visualRect(current) : QRect();
        return {view->viewport(), item.isValid() ? item.center() : view->viewport()->rect().center()};
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return {area->viewport(), area->viewport()->rect().center()};
    // The middle of a wide check box can lie past its label, where Qt takes no click. At a height
    // of 20 this hits (6, 10).
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return {w, QPoint(6, w->height() / 2)};
    return {w, w->rect().center()};
}

// A row (a cell) of a list or grid, scrolled into sight as a user scrolls to it.
Target aimCell(plat::forms::Control& list, int row, int column) {
    QWidget* w = reachable(list);
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view) {
        // Without a widget, reachable() has already recorded the failure; this one is for a
        // control that is no list.
        if (w)
            ADD_FAILURE() << "control " << list.fullName().toStdString() << " has no rows";
        return {};
    }
    const QModelIndex index = view->model()->index(row, column);
    if (!index.isValid()) {
        ADD_FAILURE() << "list " << list.fullName().toStdString() << " has no cell " << row << "/" << column;
        return {};
    }
    // Must come before visualRect(), which gives the cell's place in the viewport as scrolled at
    // that moment.
    view->scrollTo(index);
    return {view->viewport(), view->visualRect(index).center()};
}

// A character of a text area's text, where the text shows it.
Target aimText(plat::forms::Control& textArea, int position) {
    auto* edit = qobject_cast<QTextEdit*>(reachable(textArea));
    if (!edit) {
        ADD_FAILURE() << "control " << textArea.fullName().toStdString() << " shows no text to click";
        return {};
    }
    // The position counts from 0 in UTF-16 units. The point is the caret's place before that
    // character, in viewport pixels; nothing scrolls here, so the character must be in view
    // already.
    QTextCursor at(edit->document());
    at.setPosition(position);
    return {edit->viewport(), edit->cursorRect(at).center()};
}

// A negative x alone means "not given": (-1, -1) yields the aim, (0, 5) is used as it stands.
QPoint orAim(const Target& t, QPoint at) {
    return at.x() < 0 ? t.at : at;
}

// Qt tells the button that changed from the buttons held after the event. A left drag thus sends
// left/left for the press, none/left for the move and left/none for the release.
void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), changed, held, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

// A double click is a click, then the second press that the system reports as a double
// click, then its release.
void doubleClick(const Target& t) {
    QTest::mouseClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
    QTest::mouseDClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
    QTest::mouseRelease(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
}

} // namespace

void clickOn(plat::forms::Control& c, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // A menu item is a Control as well, but is picked through its action; button and modifiers
    // play no part then.
    if (auto* item = dynamic_cast<plat::forms::Menu*>(&c)) {
        choose(*item);
        return;
    }
    const Target t = aim(c);
    if (t.widget)
        QTest::mouseClick(t.widget, button, modifiers, t.at);
}

void clickOn(plat::forms::Form& window, Qt::MouseButton button) {
    QWidget* client = window.clientArea();
    // With no point given, QTest clicks the middle of the widget.
    QTest::mouseClick(client ? client : &window, button);
}

void doubleClickOn(plat::forms::Control& c) {
    if (const Target t = aim(c); t.widget)
        doubleClick(t);
}

void clickOnText(plat::forms::Control& textArea, int position) {
    if (const Target t = aimText(textArea, position); t.widget)
        QTest::mouseClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
}

void doubleClickOnText(plat::forms::Control& textArea, int position) {
    if (const Target t = aimText(textArea, position); t.widget)
        doubleClick(t);
}

void doubleClickOn(plat::forms::Form& window, QPoint at) {
    QWidget* client = window.clientArea();
    QWidget* surface = client ? client : &window;
    doubleClick({surface, at.x() < 0 ? surface->rect().center() : at});
}

void clickRow(plat::forms::Control& list, int row, Qt::MouseButton button) {
    if (const Target t = aimCell(list, row, 0); t.widget)
        QTest::mouseClick(t.widget, button, Qt::NoModifier, t.at);
}

void doubleClickRow(plat::forms::Control& list, int row) {
    doubleClickCell(list, row, 0);
}

void clickCell(plat::forms::Control& grid, int row, int column) {
    if (const Target t = aimCell(grid, row, column); t.widget)
        QTest::mouseClick(t.widget, Qt::LeftButton, Qt::NoModifier, t.at);
}

void doubleClickCell(plat::forms::Control& grid, int row, int column) {
    if (const Target t = aimCell(grid, row, column); t.widget)
        doubleClick(t);
}

void pressOn(plat::forms::Control& c, Qt::MouseButton button, QPoint at) {
    if (const Target t = aim(c); t.widget)
        QTest::mousePress(t.widget, button, Qt::NoModifier, orAim(t, at));
}

// Aims anew rather than recalling the press: if the press changed a list's current item, the
// release goes to the new one unless `at` is given.
void releaseOn(plat::forms::Control& c, Qt::MouseButton button, QPoint at) {
    if (const Target t = aim(c); t.widget)
        QTest::mouseRelease(t.widget, button, Qt::NoModifier, orAim(t, at));
}

void dragOn(plat::forms::Control& c, QPoint by, QPoint from) {
    const Target t = aim(c);
    if (!t.widget)
        return;
    // Aimed once for all three events, so what the press changes cannot shift the path. From (50,
    // 20) by (20, 10), move and release both come at (70, 30).
    const QPoint start = orAim(t, from);
    send(t.widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, start);
    send(t.widget, QEvent::MouseMove, Qt::LeftButton, Qt::NoModifier, start + by);
    send(t.widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, start + by);
}

// Qt passes a move without a button on to a widget only if that widget tracks the mouse.
void moveOver(plat::forms::Control& c, QPoint at) {
    if (const Target t = aim(c); t.widget)
        send(t.widget, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, orAim(t, at));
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
    // The point is taken as given, without orAim(): a negative x is a place left of the widget.
    // For a list or text area it counts from the viewport.
    if (const Target t = aim(c); t.widget)
        send(t.widget, type, button, modifiers, at);
}

void sendMouse(plat::forms::Form& window, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at) {
    QWidget* client = window.clientArea();
    send(client ? client : &window, type, button, modifiers, at);
}

void closeByFrame(plat::forms::Form& window) {
    if (!window.isShown()) {
        ADD_FAILURE() << "a hidden window has no close box to press: " << window.formName().toStdString();
        return;
    }
    // Only delivers the request: unlike QWidget::close(), nothing here hides the window or reads
    // whether it accepted, so that is left to the window's own handling.
    QCloseEvent request;
    request.setAccepted(true);
    QCoreApplication::sendEvent(&window, &request);
}

void typeKey(plat::forms::Form& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // focusWidget() remembers the child that last took the focus even while the window is not
    // active, so this works without activation.
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused ? focused : &window, key, modifiers);
}

void typeKey(plat::forms::Control& c, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (c.widget())
        QTest::keyClick(c.widget(), key, modifiers);
}

void typeInto(plat::forms::Control& c, const QString& text) {
    QWidget* w = c.widget();
    if (!w)
        return;
    for (const QChar ch : text) {
        // QTest derives a key code from an ASCII character only: "a" (97) goes as a key, "ä" (228)
        // as bare text.
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void retype(plat::forms::Control& c, const QString& text) {
    QWidget* w = c.widget();
    if (!w)
        return;
    QTest::keyClick(w, Qt::Key_End);
    // The length is read once, before the first Backspace. "17" becomes "1", then empty, and
    // change handlers see each step. End stops at the end of a line, so this suits text of one
    // line.
    for (qsizetype i = c.get(QStringLiteral("Text")).toString().size(); i > 0; --i)
        QTest::keyClick(w, Qt::Key_Backspace);
    typeInto(c, text);
}

void overtype(plat::forms::Control& c, const QString& text) {
    QWidget* w = c.widget();
    if (!w)
        return;
    // Home without Shift drops any old selection and sets the start for Shift+End. The first
    // character typed replaces the selection: "17" becomes "0", then "02". With an empty new text
    // nothing is typed and the old text stays, selected.
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
    typeInto(c, text);
}

} // namespace actions
} // namespace suite::test

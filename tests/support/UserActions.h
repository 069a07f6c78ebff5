#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <Qt>

namespace plat::forms {
class Control;
class Form;
class Menu;
} // namespace plat::forms

namespace suite::test {

// What a user does to a control, sent as real Qt events to the control's widget, so the
// program sees exactly what a mouse would give it (press, release, the click the widget
// makes of them). A hidden control cannot be clicked by a user: clicking one fails the
// test. A disabled control takes the events and does nothing, as on the screen. A menu
// item is chosen (see choose).
//
//   clickOn(w.Command1);                       // a left click in the middle
//   clickOn(w.List1, Qt::RightButton);         // a list's click lands on its items
//   moveOver(w.Label5);                        // a move without a button (hints)
//   choose(hm().ctl<Menu>("mnuNeu"));          // a menu item as the user picks it
//   sendMouse(w.Panel1, QEvent::MouseButtonPress, Qt::LeftButton, {}, {10, 20});
//   sendMouse(w.Panel1, QEvent::MouseMove, Qt::LeftButton, {}, {30, 22}); // held: a drag
//   typeKey(w, Qt::Key_Escape);                // to the control that has the focus
void clickOn(plat::forms::Control& c, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickOn(plat::forms::Control& c);
// A move without a button to a point inside the control (its middle when not given).
void moveOver(plat::forms::Control& c, QPoint at = QPoint(-1, -1));
// Triggers the menu item's action, as a pick from the opened menu or its shortcut does;
// a disabled or hidden item fails the test.
void choose(plat::forms::Menu& item);
// One mouse event at a point in pixels of the control: a press or release of the button,
// or a move with the button held (Qt::NoButton: without one).
void sendMouse(plat::forms::Control& c, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at);
// A key stroke (press and release) to the window's control that has the focus, or to the
// window when none has it.
void typeKey(plat::forms::Form& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key stroke, or each character of a text, to the control (as when it has the focus).
void typeKey(plat::forms::Control& c, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(plat::forms::Control& c, const QString& text);

} // namespace suite::test

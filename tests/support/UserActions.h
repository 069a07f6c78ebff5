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
// A fixture takes all of them with `using namespace suite::test::actions;`.
inline namespace actions {

// What a user does to a control, sent as real Qt events to the control's widget, so the
// program sees exactly what a mouse would give it (press, release, the click the widget
// makes of them). A hidden control cannot be clicked by a user: clicking one fails the
// test. A disabled control takes the events and does nothing, as on the screen. A menu
// item is chosen (see choose). The mouse meets what the user sees: a list or a text area
// on its visible surface (the scroll area's viewport).
//
//   clickOn(w.Command1);                       // a left click in the middle
//   clickOn(w.List1, Qt::RightButton);         // a list's click lands on its chosen item
//   clickRow(w.List1, 3);                      // the row scrolled into sight and clicked
//   moveOver(w.Label5);                        // a move without a button (hints)
//   choose(hm().ctl<Menu>("mnuNeu"));          // a menu item as the user picks it
//   pressOn(w.Panel1); ... releaseOn(w.Panel1); // a press and its release apart
//   dragOn(w.Panel1, {20, 10});                // press, move with the button held, release
//   sendMouse(w.Panel1, QEvent::MouseButtonPress, Qt::LeftButton, {}, {10, 20});
//   typeKey(w, Qt::Key_Escape);                // to the control that has the focus
//   closeByFrame(w);                           // the title bar's close box, Alt+F4
//   typeInto(w.Text1, "Müller");               // each character as a key stroke
//   retype(w.Text1, "02");                     // the old text deleted with the keyboard first
//   overtype(w.Text1, "02");                   // the old text selected and typed over
void clickOn(plat::forms::Control& c, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click on the window's own surface (where no control lies at that point).
void clickOn(plat::forms::Form& window, Qt::MouseButton button = Qt::LeftButton);
void doubleClickOn(plat::forms::Control& c);
// A click (or double click) on the character at this place of a text area's text, where the
// text shows it: the caret put there (or the word there selected), as a user does it.
void clickOnText(plat::forms::Control& textArea, int position);
void doubleClickOnText(plat::forms::Control& textArea, int position);
// A double click on the window's own surface, at a point in pixels of its client area (its
// middle when not given).
void doubleClickOn(plat::forms::Form& window, QPoint at = QPoint(-1, -1));
// A click (or double click) on a row of a list, scrolled into sight first as a user does.
void clickRow(plat::forms::Control& list, int row, Qt::MouseButton button = Qt::LeftButton);
void doubleClickRow(plat::forms::Control& list, int row);
// The same on a cell of a grid.
void clickCell(plat::forms::Control& grid, int row, int column);
void doubleClickCell(plat::forms::Control& grid, int row, int column);
// A press or a release alone, at a point in pixels of the control (where a click aims
// when not given).
void pressOn(plat::forms::Control& c, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1));
void releaseOn(plat::forms::Control& c, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1));
// A drag with the left button: press at `from` (where a click aims when not given), a move
// by `by` pixels with the button held, the release there.
void dragOn(plat::forms::Control& c, QPoint by, QPoint from = QPoint(-1, -1));
// A move without a button to a point inside the control (where a click aims when not given).
void moveOver(plat::forms::Control& c, QPoint at = QPoint(-1, -1));
// The window's close box or Alt+F4: the close request the window system sends the window
// (the window manager turns Alt+F4 into the same request).
void closeByFrame(plat::forms::Form& window);
// Triggers the menu item's action, as a pick from the opened menu or its shortcut does;
// a disabled or hidden item fails the test.
void choose(plat::forms::Menu& item);
// One mouse event at a point in pixels of the control: a press or release of the button,
// or a move with the button held (Qt::NoButton: without one).
void sendMouse(plat::forms::Control& c, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at);
// The same on the window's own surface, at a point in pixels of its client area.
void sendMouse(plat::forms::Form& window, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPoint at);
// A key stroke (press and release) to the window's control that has the focus, or to the
// window when none has it.
void typeKey(plat::forms::Form& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key stroke to the control (as when it has the focus; the window's key preview sees it
// first).
void typeKey(plat::forms::Control& c, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character of the text as a key stroke to the control; a letter no key of the
// keyboard map names (ä, €) comes as the text of a key without a code, as an input method
// gives it.
void typeInto(plat::forms::Control& c, const QString& text);
// The control's text deleted with End and Backspace, then the new text typed.
void retype(plat::forms::Control& c, const QString& text);
// The control's text selected with Home and Shift+End and typed over (never empty between).
void overtype(plat::forms::Control& c, const QString& text);

} // namespace actions
} // namespace suite::test

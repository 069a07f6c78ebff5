#pragma once

#include <QChar>
#include <Qt>

namespace plat::forms {

// The Qt cursor for an old MousePointer number (0 = the widget's own).
Qt::CursorShape cursorFor(int mousePointer);
// The KeyCode of a Qt key (keypad keys give the numeric pad codes); 0 when it has none.
int keyCodeFromQt(int qtKey, bool keypad);
// The character a key stroke gives (KeyAscii), 0 for keys that give none.
int asciiForKey(int keyCode, int shift);
// The KeyCode and shift state that type a character.
int keyCodeForChar(QChar c, int* shift);
// Shift state (vbShiftMask | vbCtrlMask | vbAltMask) of Qt modifiers.
int shiftFromQt(Qt::KeyboardModifiers m);
// Button number of a Qt mouse button set.
int buttonFromQt(Qt::MouseButtons b);

} // namespace plat::forms

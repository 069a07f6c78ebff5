/*
 * Translates between Qt's keys, modifiers, mouse buttons and cursors and the numeric codes the
 * forms use. A key stroke runs through keyCodeFromQt and shiftFromQt, and their two results go
 * into asciiForKey to get the character. keyCodeForChar runs the other way, from a character to
 * the code and shift that type it. The functions keep no state, and input without a match gives 0,
 * or the arrow in the case of cursors.
 */
#include "platform/forms/InputMap.h"

#include "platform/forms/Constants.h"

#include <QChar>
#include <iterator>

namespace plat::forms {

namespace {

// The position in the table is the pointer number, so an entry added or removed in the middle
// shifts every number after it.
constexpr Qt::CursorShape kCursors[] = {
    Qt::ArrowCursor,     // 0 default
    Qt::ArrowCursor,     // 1 arrow
    Qt::CrossCursor,     // 2 cross
    Qt::IBeamCursor,     // 3 I-beam
    Qt::ArrowCursor,     // 4 icon
    Qt::SizeAllCursor,   // 5 size
    Qt::SizeBDiagCursor, // 6 size NE SW
    Qt::SizeVerCursor,   // 7 size N S
    Qt::SizeFDiagCursor, // 8 size NW SE
    Qt::SizeHorCursor,   // 9 size W E
    Qt::UpArrowCursor,   // 10 up arrow
    Qt::WaitCursor,      // 11 hourglass
    Qt::ForbiddenCursor, // 12 no drop
    Qt::BusyCursor,      // 13 arrow and hourglass
    Qt::WhatsThisCursor, // 14 arrow and question
    Qt::SizeAllCursor,   // 15 size all
};

struct KeyMap {
    int qt;
    int code;
};

constexpr int vbKeyCapital = 20; // Caps Lock

// Searched from the front by keyCodeFromQt. Several Qt keys may share one code: Qt reports
// Shift+Tab as Key_Backtab, which has to come out as plain Tab with the shift told separately.
constexpr KeyMap kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},   {Qt::Key_Tab, vbKeyTab},           {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},    {Qt::Key_Enter, vbKeyReturn},      {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},  {Qt::Key_Alt, vbKeyMenu},          {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape},     {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},    {Qt::Key_PageDown, vbKeyPageDown}, {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},        {Qt::Key_Left, vbKeyLeft},         {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},      {Qt::Key_Down, vbKeyDown},         {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
};

} // namespace

// Numbers outside the table, such as -1 or 16, give the arrow instead of reading past its ends.
Qt::CursorShape cursorFor(int p) {
    return p >= 0 && p < int(std::size(kCursors)) ? kCursors[p] : Qt::ArrowCursor;
}

int keyCodeFromQt(int key, bool keypad) {
    // Qt gives a keypad 5 and a main block 5 the same key value, so the keypad flag must be looked
    // at before the general digit test. Keypad keys not listed here, such as Enter or the arrows,
    // go on to the tests below.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return vbKeyNumpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return vbKeyMultiply;
        case Qt::Key_Plus:
            return vbKeyAdd;
        case Qt::Key_Minus:
            return vbKeySubtract;
        case Qt::Key_Slash:
            return vbKeyDivide;
        // The keypad's decimal key sends a period or a comma depending on the layout; both are one
        // key here.
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vbKeyDecimal;
        default:
            break;
        }
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return vbKeyF1 + (key - Qt::Key_F1);
    for (const KeyMap& k : kKeys)
        if (k.qt == key)
            return k.code;
    // Punctuation keys of the main block, as a German keyboard numbers them.
    switch (key) {
    // Qt names the key by the character it gives, so the plus key with Shift held arrives as
    // Key_Asterisk. Both characters of a key therefore lead to one code, and asciiForKey uses the
    // shift to tell them apart again.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Colon:
        return 190;
    default:
        return 0;
    }
}

int asciiForKey(int code, int shift) {
    const bool sh = shift & vbShiftMask;
    // Has to come before the letter and digit tests, or Alt+A would type an "a".
    if (shift & (vbCtrlMask | vbAltMask)) {
        if ((shift & vbCtrlMask) && code >= vbKeyA && code <= vbKeyA + 25)
            return code - vbKeyA + 1; // Ctrl+A .. Ctrl+Z give 1 .. 26
        return 0;
    }
    // A letter's code is the ASCII value of its capital: 65 stays "A" with Shift and becomes 97,
    // "a", without.
    if (code >= vbKeyA && code <= vbKeyA + 25)
        return sh ? code : code + 32;
    // A digit of the main block with Shift gives no character here, while the keypad digits below
    // ignore Shift.
    if (code >= vbKey0 && code <= vbKey0 + 9)
        return sh ? 0 : code;
    if (code >= vbKeyNumpad0 && code <= vbKeyNumpad0 + 9)
        return '0' + (code - vbKeyNumpad0);
    switch (code) {
    case vbKeyBack:
        return 8;
    case vbKeyReturn:
        return 13;
    case vbKeyEscape:
        return 27;
    case vbKeySpace:
        return 32;
    case vbKeyMultiply:
        return '*';
    case vbKeyAdd:
        return '+';
    case vbKeySubtract:
        return '-';
    case vbKeyDivide:
        return '/';
    // Comes out as a comma even if Qt reported the key as a period.
    case vbKeyDecimal:
        return ',';
    case 187:
        return sh ? '*' : '+';
    case 188:
        return sh ? ';' : ',';
    case 189:
        return sh ? '_' : '-';
    case 190:
        return sh ? ':' : '.';
    default:
        return 0;
    }
}

// Writes *shift on every path, so the pointer must not be null. "Q" gives the code of Q with
// vbShiftMask, which asciiForKey turns back into "Q"; a character without a code, such as "ä",
// gives 0 and no shift.
int keyCodeForChar(QChar c, int* shift) {
    *shift = 0;
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return vbKeyA + (u - 'a');
    if (u >= 'A' && u <= 'Z') {
        *shift = vbShiftMask;
        return vbKeyA + (u - 'A');
    }
    if (u >= '0' && u <= '9')
        return vbKey0 + (u - '0');
    switch (u) {
    case ' ':
        return vbKeySpace;
    // Both line ends become Return, so a "\n" comes back from asciiForKey as 13.
    case '\r':
    case '\n':
        return vbKeyReturn;
    case '\b':
        return vbKeyBack;
    case 27:
        return vbKeyEscape;
    case '+':
        return 187;
    case '*':
        *shift = vbShiftMask;
        return 187;
    case ',':
        return 188;
    case ';':
        *shift = vbShiftMask;
        return 188;
    case '-':
        return 189;
    case '_':
        *shift = vbShiftMask;
        return 189;
    case '.':
        return 190;
    case ':':
        *shift = vbShiftMask;
        return 190;
    default:
        return 0;
    }
}

int shiftFromQt(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

// Buttons held together are combined into one value, left and right giving both of their bits.
int buttonFromQt(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

} // namespace plat::forms

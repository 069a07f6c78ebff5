/*
 * Turns a key index into its caption, hint text and grid position, using constant tables and no
 * state of its own. The caption follows from the index and the Caps Lock flag, and the hint is
 * derived from that caption. Positions come from a search through the row table, so moving a key
 * there moves it on screen without changing what it types.
 */
#include "platform/shared/OnScreenKeyboard.h"

namespace plat::shared {

namespace {

// Captions by key index: letters a..z / A..Z at 0..25, then the signs and accented letters.
const char16_t* const kLower[OnScreenKeyboard::KeyCount - 26] = {
    u",", u"á", u"à", u"ã", u"é", u"è", u"ê",  u".", u"í", u"ì", u"î", u"-", u"ó", u"ò",
    u"ô", u"õ", u"ú", u"ù", u"û", u"ç", u"â",  u" ", u"1", u"2", u"3", u"4", u"5", u"6",
    u"7", u"8", u"9", u"0", u"`", u"=", u"\\", u"[", u"]", u";", u"'", u"/"};
// Entry n is the same key as entry n of kLower, so a change of order in one table needs the same
// change in the other.
const char16_t* const kUpper[OnScreenKeyboard::KeyCount - 26] = {
    u"<", u"Á", u"À", u"Ã", u"É", u"È", u"Ê", u">", u"Í", u"Ì", u"Î",  u"_", u"Ó", u"Ò",
    u"Ô", u"Õ", u"Ú", u"Ù", u"Û", u"Ç", u"Â", u" ", u"!", u"@", u"#",  u"$", u"%", u"^",
    u"7", u"*", u"(", u")", u"~", u"+", u"|", u"{", u"}", u":", u"\"", u"?"};

// Every index from 0 to 65 stands here exactly once. The space key, 47, ends its row, so its extra
// width covers no neighbour.
const std::array<std::initializer_list<int>, 5> kRows = {{
    {58, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 37, 59, 60},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 61, 62},
    {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 63, 64},
    {27, 28, 46, 29, 30, 31, 32, 34, 35, 36, 26, 33, 65},
    {38, 39, 40, 41, 45, 42, 43, 44, 47},
}};

} // namespace

QString OnScreenKeyboard::caption(int index, bool capsLock) {
    if (index < 0 || index >= KeyCount)
        return {};
    if (index < 26)
        return QChar(char16_t((capsLock ? u'A' : u'a') + index));
    // Index 47 reads entry 21, the space in both tables; index 48 reads entry 22, "1" or "!".
    return QString::fromUtf16((capsLock ? kUpper : kLower)[index - 26]);
}

QString OnScreenKeyboard::hint(int index, bool capsLock, const QString& spaceHint) {
    const QString c = caption(index, capsLock);
    if (c == QLatin1String(","))
        return QStringLiteral("Komma");
    if (c == QLatin1String("."))
        return QStringLiteral("Punkt");
    if (c == QLatin1String(" "))
        return spaceHint;
    return c;
}

const std::array<std::initializer_list<int>, 5>& OnScreenKeyboard::rows() {
    return kRows;
}

OnScreenKeyboard::Place OnScreenKeyboard::place(int index) {
    for (int r = 0; r < 5; ++r) {
        int column = 0;
        for (int key : kRows[r]) {
            if (key == index) {
                // Row 1 starts one pitch further left than the others.
                const double left = (r == 0 ? -PitchX : 0) + column * PitchX;
                // Key 0 (r 1, column 0) gets left 0, top 264; key 47 (r 4, column 8) gets left
                // 1728, top 1056.
                return {left, r * PitchY, key == SpaceKey ? SpaceWidth : KeyWidth};
            }
            ++column;
        }
    }
    // An index found in no row gets the default place, which equals that of key 48.
    return {};
}

OnScreenKeyboard::Place OnScreenKeyboard::backspacePlace() {
    // With 14 keys in the row this gives left 2808; adding the width of 420 ends at 3228, flush
    // with the 15 keys of the next row (14 * 216 + 204).
    return {-PitchX + double(kRows[0].size()) * PitchX, 0, BackspaceWidth};
}

} // namespace plat::shared

#pragma once

#include <QString>
#include <array>

namespace plat::shared {

// The password window's keyboard of clickable keys: 66 character keys, a backspace key
// and the Caps Lock state that chooses lower or upper case captions. A key types exactly
// its current caption.
class OnScreenKeyboard {
public:
    static constexpr int KeyCount = 66;
    static constexpr int SpaceKey = 47;

    // Key size and grid pitch (twips).
    static constexpr double KeyWidth = 204, KeyHeight = 252, PitchX = 216, PitchY = 264;
    static constexpr double BackspaceWidth = 420; // two keys and the gap
    static constexpr double SpaceWidth = 1068;    // five keys and four gaps

    // Caption of key `index` (0..65) in lower or upper case.
    static QString caption(int index, bool capsLock);
    // Hint line text of a key: its caption, "Komma", "Punkt", or the space hint.
    static QString hint(int index, bool capsLock, const QString& spaceHint);
    static QString backspaceHint() { return QStringLiteral("Voltar"); }

    struct Place {
        double left = 0, top = 0, width = KeyWidth;
    };
    // Position of key `index` relative to the left edge of rows 2..5 and the top of row 1.
    static Place place(int index);
    // Position of the backspace key, at the right end of row 1.
    static Place backspacePlace();

    // The keys of each row, left to right.
    static const std::array<std::initializer_list<int>, 5>& rows();

    // Text after the backspace key: the last character removed (empty stays empty).
    static QString backspace(const QString& text) {
        return text.isEmpty() ? text : text.left(text.size() - 1);
    }
};

} // namespace plat::shared

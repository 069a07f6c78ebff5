#pragma once

#include <QString>
#include <optional>

namespace zifra7 {

// The calculator's two conversions between the display and numbers. The display always
// carries "." as decimal sign, whatever the regional settings say.
class NumberText {
public:
    // Reads the number a text begins with: blanks and tabs are ignored wherever they
    // stand, a sign, digits, one point, digits and an exponent (E or D) are taken, and
    // reading stops at the first character that cannot continue the number. A text that
    // does not begin with a number reads as 0. Only a value too large for a double fails.
    static std::optional<double> value(const QString& text);

    // True when the text (blanks aside) begins with a number, as "7.", "-3" or ".5" do.
    static bool beginsWithNumber(const QString& text);

    // A double as the display shows it: up to 15 significant digits, exponent form for
    // large and small values ("1E+20", "1E-05"), no blank in front, "." as decimal sign.
    static QString text(double value);
};

} // namespace zifra7

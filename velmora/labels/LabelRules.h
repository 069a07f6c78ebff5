#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The number rules of the label layout, apart from the window so they can be checked on
// their own: how lengths are read and cleaned, how the rows are fitted to the page and
// how centimetres become twips.
class LabelRules {
public:
    static constexpr double TwipsPerCm = 567;

    // The longest leading number ("." the only decimal point, leading blanks and a sign
    // allowed); 0 when there is none.
    static double scan(const QString& text);
    // Every character that is no digit and no "." becomes "."; texts of any length.
    static QString decimalconvertor(const QString& text);
    // What a length box holds after its editing rule: an empty text is "0", the first
    // separator becomes ".", and a second separator costs the text its last character
    // until one is left ("4.,5" ends as "4.").
    static QString cleanLength(const QString& text);
    // A number as the layout window writes it: up to seven significant digits, "."
    // as the decimal point, no point when whole.
    static QString numberText(double value);
    // A number in the user's way of writing (font sizes, counts): the regional decimal
    // sign or "."; none when the text is no number.
    static std::optional<double> regional(const QString& text, const QString& decimalSign);
    // cm into whole twips, halves to the even neighbour; none when it leaves 32 bits.
    static std::optional<int> twips(double cm);
    // The printable page length text: cm with at most two decimals, "." as the point.
    static QString printableText(double twips);

    // The sheet's rows fitted to the printable height (all in cm, rows a count).
    struct Fit {
        double sheetHeight = 0; // top margin and the rows with their gaps
        double rows = 0;        // rows that fit (never fewer than one)
    };
    static double sheetHeight(double top, double rows, double labelHeight, double rowGap);
    // Takes rows away while the sheet is taller than the printable height less the
    // bottom margin; stops at one row, and at once when the printable height is 2 cm or
    // less, the sheet height 0, or a row takes no room (label height plus gap not positive).
    static Fit fitRows(double top, double rows, double labelHeight, double rowGap, double printable,
                       double bottom);
};

} // namespace velmora

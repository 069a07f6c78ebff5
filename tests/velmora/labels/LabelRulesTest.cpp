/*
 * Pins the rules that turn typed lengths into numbers and sheets: cleaning a text, reading it,
 * converting centimetres to twips and back, and taking rows away until a sheet fits its page. The
 * tests call LabelRules directly, with no window or printer. Table cases are wrapped in
 * SCOPED_TRACE, so a failure names its input.
 */
#include "velmora/labels/LabelRules.h"

#include "tests/support/TestBase.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// A character that is not a digit counts as a point, and the text ends at the second one: "1 cm"
// keeps the blank as its point and stops at the c, giving "1.". An empty text becomes "0".
TEST(LabelRules, LengthTextsAreCleanedToDigitsWithOnePoint) {
    const struct {
        const char* typed;
        const char* clean;
    } cases[] = {
        {"", "0"},
        {"4,5", "4.5"},
        {"-2", ".2"},
        {"4a", "4."},
        {"4.5.", "4.5"},
        {"4.,5", "4."},
        {"2,54", "2.54"},
        {"1.2.3", "1.2"},
        {"12", "12"},
        {"1 cm", "1."},
        {"12345678901,25", "12345678901.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(LabelRules::cleanLength(QString::fromUtf8(c.typed)), QString::fromUtf8(c.clean));
    }
}

// The converter swaps characters one for one, so the three after the digit in "1 cm" give three
// points. The scan stops at the first character that cannot continue the number: "2,5" reads as 2
// unless it is converted first.
TEST(LabelRules, ConverterAndScanReadNumbersWithThePointOnly) {
    EXPECT_EQ(LabelRules::decimalconvertor("2,54"), "2.54");
    EXPECT_EQ(LabelRules::decimalconvertor("1 cm"), "1...");
    EXPECT_EQ(LabelRules::decimalconvertor("-1"), ".1");
    // Texts of any length, not only the first ten characters.
    EXPECT_EQ(LabelRules::decimalconvertor("123456789012,5"), "123456789012.5");

    const struct {
        const char* text;
        double value;
    } scans[] = {{"", 0}, {"abc", 0}, {"2.5cm", 2.5}, {"1...", 1}, {".5", 0.5}, {"30.9", 30.9}, {"2,5", 2}};
    for (const auto& s : scans) {
        SCOPED_TRACE(s.text);
        EXPECT_DOUBLE_EQ(LabelRules::scan(QString::fromUtf8(s.text)), s.value);
    }
}

// One centimetre is 567 twips, so 2.5 gives 1417.5 and 16838 twips give 29.697, shown as "29.7".
// 99999999 cm would pass the 32-bit range and yields no value instead of a wrapped one.
TEST(LabelRules, TwipsRoundHalvesToEvenAndRefuseWhatLeaves32Bits) {
    EXPECT_EQ(LabelRules::twips(2.5), 1418); // 1417.5
    EXPECT_EQ(LabelRules::twips(0.5), 284);  // 283.5
    EXPECT_EQ(LabelRules::twips(0.3), 170);
    EXPECT_EQ(LabelRules::twips(99999999), std::nullopt);
    EXPECT_EQ(LabelRules::printableText(16838), "29.7");
    EXPECT_EQ(LabelRules::printableText(11906), "21");
    EXPECT_EQ(LabelRules::numberText(0 + 10 * 3 + 9 * 0.1), "30.9");
}

// The sheet height is top + rows * height + (rows - 1) * gap. With 3 cm rows and 0.1 cm gaps on 27
// cm, nine rows need 27.8 and eight need 24.7, so eight stay.
TEST(LabelRules, RowsAreTakenAwayUntilTheSheetFitsButNeverBelowOne) {
    const struct {
        const char* what;
        double top, rows, height, gap, printable, bottom;
        double fittedRows, fittedHeight;
    } cases[] = {
        {"ten rows of 3 cm on 27 cm", 0, 10, 3, 0.1, 27, 0, 8, 24.7},
        {"no printable height known", 0, 10, 3, 0.1, 0, 0, 10, 30.9},
        {"printable height of 2 cm or less", 0, 10, 3, 0.1, 2, 0, 10, 30.9},
        {"a bottom margin takes room", 0, 10, 3, 0.1, 27, 5, 7, 21.6},
        {"one row taller than the page", 1, 3, 40, 0, 27, 0, 1, 41},
        {"rows that take no room", 0, 5, 0, 0, 27, 0, 5, 0},
        {"a negative height with its gap", 30, 5, -1, 0.5, 27, 0, 5, 27},
        {"fits already", 0.5, 3, 3.8, 0, 29.7, 0, 3, 11.9},
        // Counts far beyond the page never take row after row away for ever.
        {"a 20-digit count", 0, 1e19, 3, 0.1, 27, 0, 8, 24.7},
        {"a count whose sheet no number holds", 0, 1e308, 3, 0.1, 27, 0, 8, 24.7},
        {"half rows keep their half", 0, 20.5, 3, 0.1, 27, 0, 8.5, 26.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fit = LabelRules::fitRows(c.top, c.rows, c.height, c.gap, c.printable, c.bottom);
        EXPECT_DOUBLE_EQ(fit.rows, c.fittedRows);
        EXPECT_NEAR(fit.sheetHeight, c.fittedHeight, 1e-9);
    }
}

} // namespace
} // namespace velmora::test

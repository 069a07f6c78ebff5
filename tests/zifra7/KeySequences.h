/*
 * Holds the table that drives the calculator's key tests: a row lists the keys to press, the
 * display wanted after each one and the message boxes that must appear. keysOf() splits the key
 * text, and the number of parts has to match the number of displays, which the test checks before
 * it presses anything. A new case needs just a new row.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace zifra7::test {

// A row of keys pressed one after another and the display after each key. Keys: digits,
// "." "+" "-" "X" "/" "=" "C" "CE" "BS" (Backspace), "%" "x2" "x3" "1/x" "CINT" "SQR"
// "SIN" "COS" "TAN" "ATN", "PI" (the pi key), "P" (the P key), "M+" (copy), "MR" (paste).
struct KeySequence {
    // Also names the generated test, so two rows must not share it.
    const char* name;
    const char* keys;
    std::vector<const char*> displays;
    // Texts of the expected message boxes; most rows leave this empty.
    std::vector<const char*> messages = {};
};

// Lets GoogleTest name a failing row instead of dumping the bytes of the struct.
inline std::ostream& operator<<(std::ostream& os, const KeySequence& s) {
    return os << s.name;
}

// Empty parts are dropped, so a double space makes no extra key.
inline QStringList keysOf(const KeySequence& s) {
    return QString::fromUtf8(s.keys).split(u' ', Qt::SkipEmptyParts);
}

// Each row starts on a fresh calculator whose display shows "0".
inline const std::vector<KeySequence>& keySequences() {
    // A typed number ends in a point and a result does not: 5 + 3 shows "5." and "3.", then "8". A
    // minus after C or X begins a negative number ("5 X - 3" gives -15), but after a number it
    // subtracts. CINT rounds a half to the even neighbour, 2.5 to 2 and 3.5 to 4, and leaves 40000
    // alone, which is above the 16-bit limit of 32767. Backspace takes the point first, so "123."
    // needs four presses to reach 0.
    static const std::vector<KeySequence> rows = {
        {"DigitsWithTrailingPoint", "7 8 . 5", {"7.", "78.", "78.", "78.5"}},
        {"MinusBeginsNegativeAfterC", "C - 7", {"0", "-0", "-7."}},
        {"MinusAtStartSubtracts", "5 - 3 =", {"5.", "5.", "3.", "2"}},
        {"Addition", "C 5 + 3 =", {"0", "5.", "5.", "3.", "8"}},
        {"Subtraction", "C 9 - 2 . 5 =", {"0", "9.", "9.", "2.", "2.", "2.5", "6.5"}},
        {"Multiplication", "C 1 2 X 1 2 =", {"0", "1.", "12.", "12.", "1.", "12.", "144"}},
        {"Division", "C 1 0 / 4 =", {"0", "1.", "10.", "10.", "4.", "2.5"}},
        {"DivisionByZero", "C 5 / 0 =", {"0", "5.", "5.", "0.", "5"}, {"Error divisão por 0"}},
        {"ChainedOperators", "C 2 + 3 X 4 =", {"0", "2.", "2.", "3.", "5", "4.", "20"}},
        {"ChainedMinus", "C 9 - 2 - 3 =", {"0", "9.", "9.", "2.", "7", "3.", "4"}},
        {"NegativeSecondOperand", "C 5 X - 3 =", {"0", "5.", "5.", "-", "-3.", "-15"}},
        {"ContinueAfterResult", "C 5 + 3 = - 2 =", {"0", "5.", "5.", "3.", "8", "8", "2.", "6"}},
        {"EqualsTwice", "C 5 + 3 = =", {"0", "5.", "5.", "3.", "8", "8"}},
        {"NegativeDecimal", "C - . 5", {"0", "-0", "-0.", "-0.5"}},
        {"ClearEntryKeepsOperation", "C 5 + 9 CE 2 =", {"0", "5.", "5.", "9.", "0", "2.", "7"}},
        {"ClearAllForgetsOperation", "C 5 + 9 C 2 =", {"0", "5.", "5.", "9.", "0", "2.", "2."}},
        {"BackspaceToZero", "C 1 2 3 BS BS BS BS", {"0", "1.", "12.", "123.", "123", "12", "1", "0"}},
        {"DigitAfterBackspace", "C 1 2 BS 5", {"0", "1.", "12.", "12", "15."}},
        {"MemoryCopyAndPaste",
         "C 4 2 M+ C MR + 1 =",
         {"0", "4.", "42.", "42.", "0", "42.", "42.", "1.", "43"}},
        {"PasteAfterMinusIsNegative", "C 7 M+ C - MR", {"0", "7.", "7.", "0", "-0", "-7."}},
        {"Percent", "C 5 0 %", {"0", "5.", "50.", "0.5"}},
        {"Square", "C 1 . 5 x2", {"0", "1.", "1.", "1.5", "2.25"}},
        {"Cube", "C 3 x3", {"0", "3.", "27"}},
        {"Reciprocal", "C 4 1/x", {"0", "4.", "0.25"}},
        {"ReciprocalOfZeroKeepsDisplay", "C 0 1/x", {"0", "0.", "0."}},
        {"CIntHalvesToEven",
         "C 2 . 5 CINT C 3 . 5 CINT",
         {"0", "2.", "2.", "2.5", "2", "0", "3.", "3.", "3.5", "4"}},
        {"CIntOutOfRangeKeepsDisplay",
         "C 4 0 0 0 0 CINT",
         {"0", "4.", "40.", "400.", "4000.", "40000.", "40000."}},
        {"SquareRoot", "C 1 6 SQR", {"0", "1.", "16.", "4"}},
        {"SquareRootOfNegative", "C - 4 SQR", {"0", "-0", "-4.", "-4."}, {"Rais negativa não é posivel"}},
        {"Sine", "C 3 0 SIN", {"0", "3.", "30.", "0.5"}},
        {"Cosine", "C 6 0 COS", {"0", "6.", "60.", "0.5"}},
        {"Tangent", "C 4 5 TAN", {"0", "4.", "45.", "1"}},
        {"ArcTangentInDegrees", "C 1 ATN", {"0", "1.", "45"}},
        {"FunctionResultInSum", "C 3 x2 + 1 =", {"0", "3.", "9", "9", "1.", "10"}},
        {"PiKey", "C PI X 2 =", {"0", "3.14159265358979.", "3.14159265358979.", "2.", "6.28318530717958"}},
        {"PiKeyAfterMinus", "C - PI", {"0", "-0", "-3.14159265358979."}},
        {"PiKeyReplacesTypedNumber", "C 1 2 PI", {"0", "1.", "12.", "3.14159265358979."}},
        {"ZahlPi", "C P", {"0", "3.14159265358979"}},
    };
    return rows;
}

} // namespace zifra7::test

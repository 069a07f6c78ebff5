#pragma once

#include <QString>

namespace velmora {

// The shape of a birthday as it is typed: two-digit day, separator, two-digit month,
// separator, year; a day above 31 empties the text, a month above 12 is dropped.
class BirthdayRule {
public:
    struct Result {
        QString text;
        int caret = -1; // -1: the rule did not move the caret
    };
    // The text after the rule and the length limit have run until nothing changes.
    static Result apply(const QString& text, QChar separator, int limit);
    // The value of the number a text begins with (blanks skipped, one decimal point);
    // 0 when it begins with no number.
    static double numberOf(const QString& text);
};

} // namespace velmora

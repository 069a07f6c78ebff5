#pragma once

#include <QString>

namespace velmora {

// The criteria the searches hand to the record set. A typed text goes in as a literal (a
// quote, *, ?, # or [ in it matches itself), except in containsPattern.
class SearchCriterion {
public:
    // Rows whose column begins with text (letter case and trailing blanks aside):
    // LEFT([Nachname], 3) = 'Mei'. An empty text matches every row whose column is not Null.
    static QString prefix(const QString& column, const QString& text);
    // Rows whose column holds text anywhere: [Nachname] like '*mei*'.
    static QString contains(const QString& column, const QString& text);
    // The same, but the engine's pattern characters in text (*, ?, #, [...]) act as
    // patterns; a quote is still only a quote: [Nachname] like '*m?ier*'.
    static QString containsPattern(const QString& column, const QString& text);
    // The one row whose running number is exactly the whole number the text holds; empty
    // when the text is no whole number ("12" never finds 120, "1 2" and "x" find nothing).
    static QString runningNumber(const QString& text);
    static QString runningNumber(qint64 number);
};

} // namespace velmora

/*
 * Shapes a birthday while it is typed by rewriting the text until no rule changes it. apply()
 * alternates the length limit with pass(), which makes at most one change per call and reads day
 * and month through numberOf().
 */
#include "velmora/entry/BirthdayRule.h"

namespace velmora {

// Stops at the first character that does not fit, so "31.12.2020" counts as 31.12; a lone point or
// no digits give 0.
double BirthdayRule::numberOf(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    QString digits;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0;
}

namespace {

// One pass of the rule; false when the text stays as it is.
bool pass(QString& t, QChar s, int& caret) {
    // Text that begins with no number, or with zero, is left to the length limit alone.
    if (BirthdayRule::numberOf(t) == 0)
        return false;
    if (BirthdayRule::numberOf(t.left(2)) > 31) {
        t.clear();
        return true;
    }
    const QString d = t.left(2);
    // What follows the day is dropped, not moved: "311" becomes "31.".
    if (t.size() >= 3 && t.at(2) != s) {
        t = d + s;
        caret = 3;
        return true;
    }
    if (BirthdayRule::numberOf(t.mid(3, 2)) > 12) {
        t = d + s;
        caret = 3;
        return true;
    }
    const QString m = t.mid(3, 2);
    // "31.123" becomes "31.12."; caret 7 is past its six characters and is cut to 6 in apply().
    if (t.size() >= 6 && t.at(5) != s) {
        t = d + s + m + s;
        caret = 7;
        return true;
    }
    if (t.size() > 10) {
        t = d + s + m + s + t.mid(6, 4);
        caret = 11;
        return true;
    }
    return false;
}

} // namespace

BirthdayRule::Result BirthdayRule::apply(const QString& text, QChar separator, int limit) {
    Result r{text, -1};
    // Each rewrite runs both rules again on the new text, as a change of the box does.
    for (int guard = 0; guard < 64; ++guard) {
        if (r.text.size() > limit) {
            r.text.truncate(limit);
            r.caret = int(r.text.size());
            continue;
        }
        if (!pass(r.text, separator, r.caret))
            break;
    }
    if (r.caret > r.text.size())
        r.caret = int(r.text.size());
    return r;
}

} // namespace velmora

#include "zifra7/NumberText.h"

#include <QLocale>
#include <cmath>

namespace zifra7 {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The leading number of the text, blanks removed, in the C form strtod reads ("-7.5E+3");
// empty when the text has no digit of a mantissa.
QString leadingNumber(const QString& text) {
    QString s;
    for (QChar c : text)
        if (!isBlank(c))
            s += c;
    qsizetype i = 0;
    QString out;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        out += s[i++];
    bool digits = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        out += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        out += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            out += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return {};
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        QString exp = QStringLiteral("E");
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            out += exp;
    }
    return out;
}

} // namespace

std::optional<double> NumberText::value(const QString& text) {
    const QString number = leadingNumber(text);
    if (number.isEmpty())
        return 0.0;
    QString plain = number;
    if (plain.endsWith(u'.'))
        plain.chop(1);
    if (plain.isEmpty() || plain == u"+" || plain == u"-")
        return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    // Too large a value is the one failure; a value too small becomes 0.
    if (!std::isfinite(v) || (!ok && v != 0.0))
        return std::nullopt;
    return ok ? v : 0.0;
}

bool NumberText::beginsWithNumber(const QString& text) {
    return !leadingNumber(text).isEmpty();
}

QString NumberText::text(double value) {
    if (value == 0.0)
        value = 0.0; // no "-0"
    return QString::asprintf("%.15G", value);
}

} // namespace zifra7

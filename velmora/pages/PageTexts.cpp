/*
 * Stateless helpers for paths and typed numbers; an empty optional keeps "nothing found" apart
 * from an empty folder or the number 0.
 */
#include "velmora/pages/PageTexts.h"

namespace velmora {

std::optional<QString> FolderBeforeLastSeparator(const QString& path) {
    // "C:\docs\" gives "C:", and "/a.txt" gives an empty text rather than none. Paths shorter than
    // two characters skip the loop.
    for (qsizetype i = path.size() - 2; i >= 0; --i)
        if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/'))
            return path.left(i);
    return std::nullopt;
}

bool IsAbsolutePictureName(const QString& name) {
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QStringLiteral("\\\\")))
        return true;
    return name.size() >= 3 && name[0].isLetter() && name[0].unicode() < 128 && name[1] == QLatin1Char(':') &&
           name[2] == QLatin1Char('\\');
}

std::optional<qint64> LeadingWholeNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const qsizetype from = i;
    // Twelve digits are more than any running number has.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128 && i - from < 12)
        ++i;
    // "-12 Uhr" gives -12, sign included; a sign alone gives none.
    return i == from ? std::nullopt : std::optional<qint64>(t.left(i).toLongLong());
}

} // namespace velmora

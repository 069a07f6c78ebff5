/*
 * Builds the condition strings the searches run on the record set. A column name passed in goes
 * through bracket() and typed text through a quoting helper, so neither lands raw in the
 * condition.
 */
#include "velmora/search/SearchCriterion.h"

#include "platform/db/Criteria.h"

#include <QRegularExpression>

namespace velmora {

QString SearchCriterion::prefix(const QString& column, const QString& text) {
    return QStringLiteral("LEFT(%1, %2) = %3")
        .arg(plat::db::bracket(column))
        .arg(text.size())
        .arg(plat::db::quoteText(text));
}

QString SearchCriterion::contains(const QString& column, const QString& text) {
    return plat::db::bracket(column) + QStringLiteral(" like ") + plat::db::likeContains(text);
}

QString SearchCriterion::containsPattern(const QString& column, const QString& text) {
    return plat::db::bracket(column) + QStringLiteral(" like ") +
           plat::db::quoteText(QLatin1Char('*') + text + QLatin1Char('*'));
}

QString SearchCriterion::runningNumber(const QString& text) {
    // Eighteen digits always fit a qint64, so the conversion cannot overflow. " 0012 " becomes
    // [Laufendenummer] = 12, while "-5" or nineteen digits give an empty string.
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,18})\\s*$"));
    const auto m = whole.match(text);
    if (!m.hasMatch())
        return {};
    return runningNumber(m.captured(1).toLongLong());
}

QString SearchCriterion::runningNumber(qint64 number) {
    return QStringLiteral("[Laufendenummer] = %1").arg(number);
}

} // namespace velmora

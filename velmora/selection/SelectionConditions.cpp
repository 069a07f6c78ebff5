/*
 * Keeps an ordered list of column and value pairs and renders each one twice: as a readable line
 * for the window and as a quoted criterion for the database. Both renderings use the same index,
 * so line k and criterion k belong to one condition.
 */
#include "velmora/selection/SelectionConditions.h"

#include "platform/db/Criteria.h"

namespace velmora {

bool SelectionConditions::add(const QString& column, const QString& value) {
    if (full())
        return false;
    items_.push_back({column, value});
    return true;
}

bool SelectionConditions::remove(int k) {
    if (k < 0 || k >= count())
        return false;
    // Later conditions move down by one: after removing 0 of three, the former 1 and 2 are 0 and
    // 1, so a displayed list must be refilled.
    items_.erase(items_.begin() + k);
    return true;
}

QString SelectionConditions::lineFor(const QString& column, const QString& value) {
    return QStringLiteral("[%1] LIKE '%2'").arg(column, value);
}

QString SelectionConditions::criterionFor(const QString& column, const QString& value) {
    return plat::db::bracket(column) + QStringLiteral(" LIKE ") + plat::db::quoteLike(value);
}

QString SelectionConditions::line(int k) const {
    return k >= 0 && k < count() ? lineFor(items_[k].column, items_[k].value) : QString();
}

QStringList SelectionConditions::lines() const {
    QStringList out;
    for (int k = 0; k < count(); ++k)
        out << line(k);
    return out;
}

QString SelectionConditions::criterion(int k) const {
    return k >= 0 && k < count() ? criterionFor(items_[k].column, items_[k].value) : QString();
}

QString SelectionConditions::criteria() const {
    QStringList out;
    for (int k = 0; k < count(); ++k)
        out << criterion(k);
    // A row needs to match just one condition; an empty list gives an empty string.
    return out.join(QStringLiteral(" OR "));
}

} // namespace velmora

#include "velmora/search/AllFieldSearch.h"

#include "platform/db/Recordset.h"
#include "velmora/search/SearchCriterion.h"

#include <QStringList>

namespace velmora {

namespace {

QString shown(const plat::db::Recordset& rs, const QString& column) {
    const QVariant v = rs.value(column);
    return v.isNull() ? QStringLiteral("_____") : rs.text(column);
}

} // namespace

QString AllFieldSearch::line(const plat::db::Recordset& rs, const AllFieldColumn& column,
                             const QString& caption, bool emptyText) {
    static const QString first = QStringLiteral("Vorname"), last = QStringLiteral("Nachname"),
                         firm = QStringLiteral("Firma"), street = QStringLiteral("Strasse"),
                         phone = QStringLiteral("Telefon");
    QStringList parts;
    if (emptyText) {
        parts = {shown(rs, first), shown(rs, last), shown(rs, firm), shown(rs, street), shown(rs, phone)};
    } else {
        const QString literal = QLatin1Char('[') + QLatin1String(column.column) + QLatin1Char(']');
        if (column.index == 3)
            parts = {literal, caption, shown(rs, first), shown(rs, last), shown(rs, firm), shown(rs, phone)};
        else
            parts = {literal,          caption,         shown(rs, QLatin1String(column.column)),
                     shown(rs, first), shown(rs, last), shown(rs, phone)};
    }
    return parts.join(QStringLiteral("   "));
}

plat::db::Result<std::vector<AllFieldSearch::Hit>>
AllFieldSearch::run(const plat::db::Recordset& rs, const QString& text,
                    const std::function<QString(const AllFieldColumn&)>& caption) {
    std::vector<Hit> hits;
    auto walker = rs.clone();
    if (!walker)
        return walker.status();
    const bool emptyText = text.isEmpty();
    for (const AllFieldColumn& column : SearchFields::allFields()) {
        auto found = walker->findAll(SearchCriterion::prefix(QLatin1String(column.column), text));
        if (!found)
            return found.status();
        const QString label = caption ? caption(column) : QString();
        for (int place : *found) {
            if (!walker->setAbsolutePosition(place))
                continue;
            hits.push_back({line(*walker, column, label, emptyText),
                            walker->value(QStringLiteral("Laufendenummer")).toLongLong()});
        }
        if (emptyText)
            break;
    }
    walker->close();
    return hits;
}

} // namespace velmora

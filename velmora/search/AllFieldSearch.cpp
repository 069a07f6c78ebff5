#include "velmora/search/AllFieldSearch.h"

#include "platform/db/Database.h"
#include "platform/db/GermanText.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextIndex.h"
#include "velmora/search/SearchCriterion.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace velmora {

namespace {

using plat::db::FieldType;

const QString kNull = QStringLiteral("_____");

QString shown(const plat::db::Recordset& rs, const QString& column) {
    const QVariant v = rs.value(column);
    return v.isNull() ? kNull : rs.text(column);
}

// The line from the values as shown (shownOf(column): its text, or "_____" for none).
template <class ShownOf>
QString lineOf(const AllFieldColumn& column, const QString& caption, bool emptyText, const ShownOf& shownOf) {
    static const QString first = QStringLiteral("Vorname"), last = QStringLiteral("Nachname"),
                         firm = QStringLiteral("Firma"), street = QStringLiteral("Strasse"),
                         phone = QStringLiteral("Telefon");
    QStringList parts;
    if (emptyText) {
        parts = {shownOf(first), shownOf(last), shownOf(firm), shownOf(street), shownOf(phone)};
    } else {
        const QString literal = QLatin1Char('[') + QLatin1String(column.column) + QLatin1Char(']');
        if (column.index == 3)
            parts = {literal, caption, shownOf(first), shownOf(last), shownOf(firm), shownOf(phone)};
        else
            parts = {literal,        caption,       shownOf(QLatin1String(column.column)),
                     shownOf(first), shownOf(last), shownOf(phone)};
    }
    return parts.join(QStringLiteral("   "));
}

std::string_view textAt(sqlite3_stmt* row, int k) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, k));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(row, k))) : std::string_view();
}

// A searched column as the index look-up reads it.
struct ReadColumn {
    int indexColumn = -1;  // its place among the index's columns
    bool integral = false; // a whole-number field, else a text field
};

// Every row of the table, each column a candidate: where the table has no index yet (the
// program's own upkeep builds it beside the window), one scan of the table in place of the
// look-up, rather than one scan per column.
plat::db::Status everyRow(sqlite3* h, const QString& table, QStringView, const QStringList& read,
                          const plat::db::RowsHoldingText& each) {
    return plat::db::TextIndex::everyRow(h, table, read, each);
}

// The hits through one look-up of the text index, or one scan of a table without it;
// nullopt when neither can serve the search (then every column is searched by its own query).
std::optional<plat::db::Result<std::vector<AllFieldSearch::Hit>>>
indexedRun(const plat::db::Database& db, const plat::db::Recordset& rs, const QString& text,
           const AllFieldSearch::Caption& caption) {
    using Result = plat::db::Result<std::vector<AllFieldSearch::Hit>>;
    sqlite3* h = db.rawHandle();
    // Trailing blanks and shorter texts take the criteria's own rules; rows appended within
    // an open transaction may not be in the index yet.
    if (!h || text.isEmpty() || text.back() == u' ' || !plat::db::TextIndex::canServe(text) ||
        rs.type() != plat::db::RecordsetType::Dynaset || sqlite3_get_autocommit(h) == 0)
        return std::nullopt;
    const auto fields = SearchFields::allFields();
    // Not read (another program writing the file): the column queries, which wait for it.
    const std::optional<QStringList> has = plat::db::TextIndex::readIndexedColumns(h, rs.tableName());
    if (!has)
        return std::nullopt;
    const QStringList& indexed = *has;
    const bool scan = indexed.isEmpty();
    const QList<plat::db::FieldDef> defs = rs.fieldDefs();
    std::vector<ReadColumn> columns(fields.size());
    QStringList read;
    QHash<QString, int> readAt;
    quint64 anyColumn = 0;
    for (size_t j = 0; j < fields.size(); ++j) {
        const QString name = QLatin1String(fields[j].column);
        const auto in = std::find_if(indexed.cbegin(), indexed.cend(), [&name](const QString& c) {
            return c.compare(name, Qt::CaseInsensitive) == 0;
        });
        const int b = scan ? int(j) : in == indexed.cend() ? -1 : int(in - indexed.cbegin());
        const int f = rs.fieldIndex(name);
        if (b < 0 || b >= 64 || f < 0)
            return std::nullopt;
        const FieldType type = defs[f].type;
        const bool integral =
            type == FieldType::AutoNumber || type == FieldType::Long || type == FieldType::Integer;
        if (!integral && type != FieldType::Text && type != FieldType::Memo)
            return std::nullopt;
        columns[j] = {b, integral};
        anyColumn |= quint64(1) << b;
        readAt.insert(name, int(j));
        read << name;
    }
    static const QString running = QStringLiteral("Laufendenummer");
    const int runningAt = readAt.value(running, -1);
    for (const char* needed : {"Vorname", "Nachname", "Firma", "Telefon"})
        if (!readAt.contains(QLatin1String(needed)))
            return std::nullopt;
    if (runningAt < 0)
        return std::nullopt;
    auto walker = rs.clone();
    if (!walker)
        return Result(walker.status());
    std::vector<QString> labels;
    for (const AllFieldColumn& column : fields)
        labels.push_back(caption ? caption(column) : QString());

    struct Found {
        int column, position;
        AllFieldSearch::Hit hit;
    };
    std::vector<Found> found;
    const QByteArray wanted = text.toUtf8();
    const auto want =
        plat::db::GermanText::equalityKey(std::string_view(wanted.constData(), size_t(wanted.size())));
    if (!want)
        return std::nullopt;
    const int units = int(text.size());
    std::vector<int> types(fields.size());
    auto st = (scan ? everyRow : plat::db::TextIndex::rowsHolding)(
        h, rs.tableName(), text, read, [&](qint64 rowid, quint64 holding, sqlite3_stmt* row) {
            if ((holding & anyColumn) == 0)
                return;
            // The storage classes before any text is read (reading converts).
            for (size_t j = 0; j < fields.size(); ++j)
                types[j] = sqlite3_column_type(row, int(j) + 2);
            int position = -1;
            for (size_t j = 0; j < fields.size(); ++j) {
                if ((holding >> columns[j].indexColumn & 1) == 0 || types[j] == SQLITE_NULL)
                    continue;
                // LEFT(column, n) = text, as the criterion of the column's own query.
                if (!plat::db::GermanText::leftEqualsKey(textAt(row, int(j) + 2), units, *want))
                    continue;
                // The hit's place orders the list; its row is read only where the index's
                // values do not serve the line.
                if (position < 0) {
                    position = walker->placeOf(QString::number(rowid));
                    if (position < 0)
                        return; // not a row of the set
                }
                // Values stored as their fields hold them are shown as stored; any other the
                // record set shows in its own way.
                bool plain = true;
                const auto shownOf = [&](const QString& name) {
                    const int k = readAt.value(name);
                    const int type = types[size_t(k)];
                    if (type == SQLITE_NULL)
                        return kNull;
                    if (type == (columns[size_t(k)].integral ? SQLITE_INTEGER : SQLITE_TEXT)) {
                        const std::string_view v = textAt(row, k + 2);
                        return QString::fromUtf8(v.data(), qsizetype(v.size()));
                    }
                    plain = false;
                    return QString();
                };
                AllFieldSearch::Hit hit{lineOf(fields[j], labels[j], false, shownOf), 0};
                const int runningType = types[size_t(runningAt)];
                if (runningType == SQLITE_INTEGER)
                    hit.number = sqlite3_column_int64(row, runningAt + 2);
                else if (runningType != SQLITE_NULL)
                    plain = false;
                if (!plain) {
                    if (!walker->setBookmark(QString::number(rowid)))
                        return;
                    hit = {AllFieldSearch::line(*walker, fields[j], labels[j], false),
                           walker->value(running).toLongLong()};
                }
                found.push_back({int(j), position, std::move(hit)});
            }
        });
    walker->close();
    // What the look-up or the scan could not read (another program took the file meanwhile)
    // the column queries read, which wait for it as the layer's reads do and say why in its
    // words.
    if (!st)
        return std::nullopt;
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.column != b.column ? a.column < b.column : a.position < b.position;
    });
    std::vector<AllFieldSearch::Hit> hits;
    hits.reserve(found.size());
    for (Found& f : found)
        hits.push_back(std::move(f.hit));
    return Result(std::move(hits));
}

} // namespace

QString AllFieldSearch::line(const plat::db::Recordset& rs, const AllFieldColumn& column,
                             const QString& caption, bool emptyText) {
    return lineOf(column, caption, emptyText, [&rs](const QString& name) { return shown(rs, name); });
}

plat::db::Result<std::vector<AllFieldSearch::Hit>>
AllFieldSearch::run(const plat::db::Recordset& rs, const QString& text, const Caption& caption) {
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

plat::db::Result<std::vector<AllFieldSearch::Hit>> AllFieldSearch::run(const plat::db::Database& db,
                                                                       const plat::db::Recordset& rs,
                                                                       const QString& text,
                                                                       const Caption& caption) {
    if (auto indexed = indexedRun(db, rs, text, caption))
        return std::move(*indexed);
    return run(rs, text, caption);
}

} // namespace velmora

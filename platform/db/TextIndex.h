#pragma once

#include "platform/db/Schema.h"
#include "platform/db/Status.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace plat::db {

class Connection;

// Reports the building of a text index: rows done of rows in all.
using IndexProgress = std::function<void(qint64 done, qint64 total)>;

// A trigram index (SQLite FTS5) over some text columns of a table, kept in step with the
// table by triggers of plain SQL, so any program that writes the file keeps it right.
// Criteria that ask for a piece of text in such a column read their candidate rows from it
// and test only those (see CriteriaParser).
class TextIndex {
public:
    // The index table of a table, and whether a table name is one of ours (hidden from
    // the table list).
    static QString indexTableOf(const QString& table);
    static bool isIndexTable(const QString& name);

    // The columns a table of the file has indexed; empty when it has no complete index.
    static QStringList indexedColumns(Connection& conn, const QString& table);

    // Builds the index (table, triggers, the existing rows) in one transaction.
    static Status create(Connection& conn, const TableDef& table, const QStringList& columns,
                         const IndexProgress& progress = {});
    // Drops the index of a table (before the table itself goes).
    static Status drop(Connection& conn, const QString& table);

    // Brings a writable file up to date: every table shaped like a shipped schema that
    // asks for an index gets one; indexes whose table has gone are dropped.
    static Status ensure(Connection& conn, const IndexProgress& progress = {});

    // A search text the index can serve: three characters or more, each folded to lower
    // case by the index exactly as by the layer's own comparisons.
    static bool canServe(QStringView text);
    // The index query for one column holding the text.
    static QString matchPhrase(QStringView text);
};

} // namespace plat::db

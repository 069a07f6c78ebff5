#pragma once

#include "platform/db/Schema.h"
#include "platform/db/Status.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct fts5_api;

namespace plat::db {

class Connection;

// Reports the rows of a look-up over every column of an index: the row's id, the index
// columns holding the text (bit i for the i-th of indexedColumns) and the statement standing
// on the row, whose columns from 2 on are the table's columns asked for.
using RowsHoldingText = std::function<void(qint64 rowid, quint64 columns, sqlite3_stmt* row)>;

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
    // The table an index table of ours is made from; empty for any other name.
    static QString tableOfIndex(const QString& index);
    // The engine's text index module of a connection, to add functions or find a tokenizer.
    static fts5_api* fts5(sqlite3* db);

    // The columns a table of the file has indexed; empty when it has no complete index.
    static QStringList indexedColumns(Connection& conn, const QString& table);
    static QStringList indexedColumns(sqlite3* db, const QString& table);
    // The same, or nothing when the file could not be read (another program writing it).
    static std::optional<QStringList> readIndexedColumns(sqlite3* db, const QString& table);

    // Builds the index (table, triggers, the existing rows) in steps of a transaction each, or
    // savepoints of the caller's transaction: a new file's and an older file's alike.
    static Status create(Connection& conn, const TableDef& table, const QStringList& columns,
                         const IndexProgress& progress = {});
    // Drops the index of a table (before the table itself goes).
    static Status drop(Connection& conn, const QString& table);

    // Brings a writable file up to date: every table shaped like a shipped schema that
    // asks for an index gets one; indexes whose table has gone are dropped.
    static Status ensure(Connection& conn, const IndexProgress& progress = {});

    // An index whose appended rows wait to be written in one go: its insert trigger is left
    // out for the time of a transaction (see Database::beginTransaction), and the rows after
    // `after` are written into it by one statement. The index's other triggers stay, so the
    // rows waiting must be written before any existing row changes (Connection sees to it).
    struct Waiting {
        QString table;
        QString columns;   // the index columns as the statements name them
        QString trigger;   // the insert trigger's statement, made again at the end
        qint64 after = 0;  // the rows up to this row id are in the index
        int automerge = 4; // the index's own merging of its pieces, paused meanwhile
    };
    // Leaves out the insert triggers of every index of the file, in the open transaction.
    static Result<std::vector<Waiting>> holdBack(Connection& conn);
    // Writes the rows appended since into the index, in one statement.
    static Status catchUp(Connection& conn, Waiting& index);
    // Writes them and makes the insert trigger again.
    static Status resume(Connection& conn, Waiting& index);
    // Whether a statement reads an index or changes rows that may be in one (so rows still
    // waiting must be written first).
    static bool needsIndexInStep(QStringView sql);

    // A search text the index can serve: three characters or more, each folded to lower
    // case by the index exactly as by the layer's own comparisons.
    static bool canServe(QStringView text);
    // The index query for one column holding the text.
    static QString matchPhrase(QStringView text);

    // Every row of the table whose indexed columns hold the text (one the index can serve),
    // with the columns that hold it: one look-up for a search in many columns, where one
    // look-up per column would read the same entries of the index again for each. `read`
    // names the table's columns the rows are wanted with. The table must have its index.
    static Status rowsHolding(sqlite3* db, const QString& table, QStringView text, const QStringList& read,
                              const RowsHoldingText& each);
    // The same report of every row of the table, each with every column (all bits set): where
    // the table has no index yet, one scan of it rather than one per column.
    static Status everyRow(sqlite3* db, const QString& table, const QStringList& read,
                           const RowsHoldingText& each);
};

} // namespace plat::db

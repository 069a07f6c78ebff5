#pragma once

#include "platform/db/Schema.h"
#include "platform/db/Status.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace plat::db {

// A piece of SQLite text with its bound values, in the order of their '?'.
struct SqlFragment {
    QString sql;
    QVariantList params;
};

struct SortKey {
    int field = -1; // ordinal in the table
    bool descending = false;
    // CDATE([column]): a day-first date text ("31.01.2016") in calendar order (year, month,
    // day); texts that are no such date sort before every date.
    bool dayFirstDate = false;
};

// Column types that hold numbers, as SQLite stores them (not as texts).
bool isIntegerType(FieldType t);
bool isNumericType(FieldType t);

// The statements of the old dialect that openRecordset and execute accept.
struct ParsedStatement {
    enum class Kind { Select, Delete, Update, DropTable } kind = Kind::Select;
    QString table;
    QStringList columns;                        // Select: empty for "*"
    QString where;                              // criterion text, empty for none
    QString orderBy;                            // sort text, empty for none
    QList<QPair<QString, QString>> assignments; // Update: column, expression text
};

// Reads criteria, sort texts and statements of the old engine's language and turns them
// into SQLite with bound values and the layer's own SQL functions (see SqlFunctions).
class CriteriaParser {
public:
    // A criterion (the WHERE part, a Filter, a Find): must be a condition.
    static Result<SqlFragment> translateCriteria(const QString& criteria, const TableDef& table);
    // An expression giving a value (the right side of UPDATE ... SET).
    static Result<SqlFragment> translateValue(const QString& expression, const TableDef& table);
    // "[Nachname]", "[Datanacimento] DESC", "Nachname ASC, Vorname".
    static Result<std::vector<SortKey>> parseSort(const QString& sort, const TableDef& table);
    // SELECT / DELETE / UPDATE / DROP TABLE; the table is not checked here.
    static Result<ParsedStatement> parseStatement(const QString& sql);
    // Whether a text starts like a statement (SELECT ...) rather than a table name.
    static bool looksLikeStatement(const QString& source);

    // "Nachname" -> "\"Nachname\"" for SQLite.
    static QString quoteIdentifier(const QString& name);
};

} // namespace plat::db

#pragma once

#include "platform/db/Status.h"
#include "velmora/search/SearchFields.h"

#include <QString>
#include <functional>
#include <vector>

namespace plat::db {
class Database;
class Recordset;
} // namespace plat::db

namespace velmora {

// The search of a text at the start of every searched column: one line per hit and column,
// the columns in their order, the hits of a column in the record set's order.
class AllFieldSearch {
public:
    struct Hit {
        QString line;
        qint64 number = 0; // running number of the entry
    };
    using Caption = std::function<QString(const AllFieldColumn&)>;
    // caption gives the caption shown before the value of a column (the main window's
    // label, which the user may rename). An empty text lists every entry with a firm.
    // One query per column.
    static plat::db::Result<std::vector<Hit>> run(const plat::db::Recordset& rs, const QString& text,
                                                  const Caption& caption);
    // The same hits, for a record set of db's table: where the table's text index can look
    // the text up, one look-up of the index names every row and column that may hold it.
    static plat::db::Result<std::vector<Hit>> run(const plat::db::Database& db, const plat::db::Recordset& rs,
                                                  const QString& text, const Caption& caption);
    // The line of the current row: column literal, caption, value, names and telephone.
    static QString line(const plat::db::Recordset& rs, const AllFieldColumn& column, const QString& caption,
                        bool emptyText);
};

} // namespace velmora

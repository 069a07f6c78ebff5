#pragma once

#include "platform/db/Status.h"
#include "velmora/search/SearchFields.h"

#include <QString>
#include <functional>
#include <vector>

namespace plat::db {
class Recordset;
}

namespace velmora {

// The search of a text at the start of every searched column: one query per column, one
// line per hit and column, in the record set's order within a column.
class AllFieldSearch {
public:
    struct Hit {
        QString line;
        qint64 number = 0; // running number of the entry
    };
    // caption gives the caption shown before the value of a column (the main window's
    // label, which the user may rename). An empty text lists every entry with a firm.
    static plat::db::Result<std::vector<Hit>>
    run(const plat::db::Recordset& rs, const QString& text,
        const std::function<QString(const AllFieldColumn&)>& caption);
    // The line of the current row: column literal, caption, value, names and telephone.
    static QString line(const plat::db::Recordset& rs, const AllFieldColumn& column, const QString& caption,
                        bool emptyText);
};

} // namespace velmora

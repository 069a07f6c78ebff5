#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace plat::db {

class Connection;

// Plain SQLite indexes on single columns. A set that needs one column of every row (its
// keys in table order, the values it sorts by) reads them from the index's few pages where
// the table would make it read every row whole: at 100,000 addresses some 300 pages
// against 7,000. SQLite picks such an index by itself and keeps it right on every write;
// results and their order do not depend on it.
class OrderIndex {
public:
    static QString nameOf(const QString& table, const QString& column);

    // Every table shaped like a shipped schema gets the indexes the schema asks for. A file
    // opened read-only, or held by another program, stays as it is: reads work without.
    static Status ensure(Connection& conn);
    // An index on one column of a table (one the user sorts by).
    static Status ensureColumn(Connection& conn, const QString& table, const QString& column);
};

} // namespace plat::db

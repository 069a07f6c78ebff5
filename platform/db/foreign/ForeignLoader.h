#pragma once

#include "platform/db/Database.h"
#include "platform/db/foreign/ForeignSource.h"

#include <functional>

namespace plat::db {

// Copies a foreign table into one of our databases, so the regular record sets work on
// it. The copy gets the foreign columns in their order with the nearest of our types.
class ForeignLoader {
public:
    // Told the rows stored so far and the rows there are, so a window can show how far
    // a long load has come.
    using Progress = std::function<void(int done, int total)>;

    static TableDef tableDefFor(const std::vector<ForeignColumn>& columns, const QString& tableName);
    // Creates tableName in target and fills it with the rows, all in one transaction:
    // on a failure nothing of the table is left. Returns the row count.
    static Result<int> load(const ForeignTableData& data, Database& target, const QString& tableName,
                            const Progress& progress = {});
    // The same for rows handed over one at a time: only one row is held.
    static Result<int> load(ForeignRows& rows, Database& target, const QString& tableName,
                            const Progress& progress = {});
    // Reads table from source and loads it into a new database file at path.
    static Result<Database> loadIntoNewFile(ForeignSource& source, const QString& table, const QString& path,
                                            const Progress& progress = {});
    // Old engine type number (1 yes/no ... 12 memo) of one of our column types.
    static int engineTypeNumber(FieldType type);
};

} // namespace plat::db

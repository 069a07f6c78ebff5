#pragma once

#include "platform/db/foreign/ForeignSource.h"

namespace plat::db {

class DbfTable;

// A folder opened as a database: each .dbf file in it is a table named after the file.
class DbfFolderSource : public ForeignSource {
public:
    explicit DbfFolderSource(const QString& folder);

    QStringList tableNames() const override;
    std::optional<std::vector<ForeignColumn>> columns(const QString& table) override;
    std::optional<ForeignTableData> readTable(const QString& table) override;
    // Read from the file a block at a time, never held whole.
    std::unique_ptr<ForeignRows> openRows(const QString& table) override;

    // Path of the file that holds a table, empty when there is none.
    QString tableFile(const QString& table) const;

private:
    // Opens the table's file into t; its path, or empty with the error set.
    QString openTable(const QString& table, DbfTable& t);

    QString folder_;
};

} // namespace plat::db

#pragma once

#include "platform/db/foreign/ForeignColumn.h"

#include <QStringList>
#include <optional>

namespace plat::db {

// A database of another program, read only: a folder of dBase files or a legacy .mdb file.
class ForeignSource {
public:
    virtual ~ForeignSource() = default;

    virtual QStringList tableNames() const = 0;
    // Table names are matched without regard to case. Empty when the table is unknown or
    // unreadable; lastError() then says why.
    virtual std::optional<std::vector<ForeignColumn>> columns(const QString& table) = 0;
    virtual std::optional<ForeignTableData> readTable(const QString& table) = 0;

    QString lastError() const { return error_; }

protected:
    void setError(const QString& text) { error_ = text; }

private:
    QString error_;
};

} // namespace plat::db

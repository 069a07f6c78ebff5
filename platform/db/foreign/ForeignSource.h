#pragma once

#include "platform/db/foreign/ForeignColumn.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace plat::db {

// The rows of a foreign table handed over one at a time.
class ForeignRows {
public:
    virtual ~ForeignRows() = default;

    QString name; // the table's own spelling
    std::vector<ForeignColumn> columns;

    // How many rows next() gives.
    virtual qint64 count() = 0;
    // Moves to the next row; false after the last one or when the reading failed.
    virtual bool next() = 0;
    // A field of the current row, a null QVariant for Null.
    virtual QVariant value(int column) = 0;
    // Why the reading stopped before the end; empty when it did not.
    virtual QString error() const { return {}; }
};

// A table read whole, its rows handed over one at a time: the data lent, or kept.
class TableDataRows : public ForeignRows {
public:
    explicit TableDataRows(const ForeignTableData& data) : data_(&data) {
        name = data.name;
        columns = data.columns;
    }
    explicit TableDataRows(ForeignTableData&& data) : kept_(std::move(data)), data_(&kept_) {
        name = kept_.name;
        columns = kept_.columns;
    }
    // It points into itself when it keeps the data.
    TableDataRows(const TableDataRows&) = delete;
    TableDataRows& operator=(const TableDataRows&) = delete;
    qint64 count() override { return qint64(data_->rows.size()); }
    bool next() override { return ++current_ < qint64(data_->rows.size()); }
    QVariant value(int column) override { return data_->rows[size_t(current_)].value(column); }

private:
    ForeignTableData kept_;
    const ForeignTableData* data_;
    qint64 current_ = -1;
};

// A database of another program, read only: a folder of dBase files or a legacy .mdb file.
class ForeignSource {
public:
    virtual ~ForeignSource() = default;

    virtual QStringList tableNames() const = 0;
    // Table names are matched without regard to case. Empty when the table is unknown or
    // unreadable; lastError() then says why.
    virtual std::optional<std::vector<ForeignColumn>> columns(const QString& table) = 0;
    virtual std::optional<ForeignTableData> readTable(const QString& table) = 0;
    // The rows of a table one at a time; null when the table is unknown or unreadable.
    // Unless a source reads its rows so, they are the ones readTable gives.
    virtual std::unique_ptr<ForeignRows> openRows(const QString& table) {
        auto data = readTable(table);
        return data ? std::make_unique<TableDataRows>(std::move(*data)) : nullptr;
    }

    QString lastError() const { return error_; }

protected:
    void setError(const QString& text) { error_ = text; }

private:
    QString error_;
};

} // namespace plat::db

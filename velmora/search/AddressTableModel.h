#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <functional>
#include <span>

namespace velmora {

// The address table as the table view shows it: 24 columns of every entry by running
// number, read from the record set only for the rows in view. A changed cell is written
// to its row at once; a value the column refuses leaves the row as stored.
class AddressTableModel : public QAbstractTableModel {
public:
    struct Column {
        const char* column;
        const char* caption;
        double width; // twips
    };
    static std::span<const Column> columns();
    // The query the table view opens on the address table.
    static QString recordSource(const QString& table);

    // Shows the rows of rs. Without writing, no cell is editable.
    void setRecords(plat::db::Recordset rs, bool writable);
    void clear();
    const plat::db::Recordset& records() const { return rs_; }

    // The row of the entry with this running number; -1 when it has none.
    int rowOfNumber(qint64 number);
    // The running number of a row, read whole; 0 without one. Why not when the row cannot
    // be read (Gone: another program deleted it).
    plat::db::Result<qint64> numberAt(int row);

    // No cell may change while this says no (the main window has an entry open).
    std::function<bool()> editAllowed;
    // Asked before a changed value is written; false keeps the row as stored (it has
    // said why).
    std::function<bool()> mayWrite;
    // A row was written (row, running number).
    std::function<void(int row, qint64 number)> onWritten;
    // A value was refused; the message says why, in German.
    std::function<void(const QString& message)> onRefused;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool onRow(int row) const;
    mutable plat::db::Recordset rs_;
    int rows_ = 0;
    bool writable_ = false;
};

} // namespace velmora

#pragma once

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Status.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace suite::test {

// One row of a fixture table: column values by name; columns left out stay Null.
using Row = QMap<QString, QVariant>;

// The table a fixture address database holds: one of the shipped schemas, under another
// table name, without some columns, or changed further.
struct AddressTable {
    QString schema = QStringLiteral("AddressRecord");
    QString table;    // the schema's own table name when empty
    QStringList drop; // columns the table lacks; rows may still name them
    std::function<void(plat::db::TableDef&)> change;
};

// Makes a new database file at path with that table and these rows, in order, written as
// the program writes them (running numbers 1, 2, ...). Fails on a value the table does
// not take.
plat::db::Status makeAddressDb(const QString& path, const QList<Row>& rows, const AddressTable& table = {});

// Every row of a table, in table order (none when the file or table cannot be read).
QList<Row> readRows(const QString& path, const QString& table,
                    plat::db::OpenMode mode = plat::db::OpenMode::Shared);

// The names of a table's plain indexes in an open file, sorted.
QStringList indexesOf(const plat::db::Database& db, const QString& table);

} // namespace suite::test

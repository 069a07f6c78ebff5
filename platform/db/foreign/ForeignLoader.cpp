/*
 * Copies a foreign table into a Database. The columns become a table definition, the table is
 * created inside a transaction, and the rows are pulled one by one into a recordset, so the source
 * need not be held in memory. Data already read whole takes the same path through a row adapter.
 * Once the transaction has begun, each failure rolls it back before the error is returned.
 */
#include "platform/db/foreign/ForeignLoader.h"

#include <QFile>

namespace plat::db {

namespace {

// Some foreign types share one here: Byte with Integer, Single with Double, Binary with
// LongBinary. Only a text field gets a size, 255 when the column names none.
FieldDef fieldFor(const ForeignColumn& column) {
    FieldDef f;
    f.name = column.name;
    switch (column.type) {
    case ForeignType::Boolean:
        f.type = FieldType::Boolean;
        break;
    case ForeignType::Byte:
    case ForeignType::Integer:
        f.type = FieldType::Integer;
        break;
    case ForeignType::Long:
        f.type = FieldType::Long;
        break;
    case ForeignType::Currency:
        f.type = FieldType::Currency;
        break;
    case ForeignType::Single:
    case ForeignType::Double:
        f.type = FieldType::Double;
        break;
    case ForeignType::Date:
        f.type = FieldType::Date;
        break;
    case ForeignType::Binary:
    case ForeignType::LongBinary:
        f.type = FieldType::Binary;
        break;
    case ForeignType::Memo:
        f.type = FieldType::Memo;
        break;
    case ForeignType::Text:
        f.type = FieldType::Text;
        f.size = column.size > 0 ? column.size : 255;
        break;
    }
    return f;
}

} // namespace

TableDef ForeignLoader::tableDefFor(const std::vector<ForeignColumn>& columns, const QString& tableName) {
    TableDef def;
    def.name = tableName;
    // The fields keep the order of the columns; load() relies on this when it sets values by
    // column number.
    for (const auto& c : columns)
        def.fields << fieldFor(c);
    return def;
}

Result<int> ForeignLoader::load(const ForeignTableData& data, Database& target, const QString& tableName,
                                const Progress& progress) {
    TableDataRows rows(data);
    return load(rows, target, tableName, progress);
}

Result<int> ForeignLoader::load(ForeignRows& rows, Database& target, const QString& tableName,
                                const Progress& progress) {
    if (Status st = target.beginTransaction(); !st)
        return st;
    auto fail = [&target](const Status& st) {
        target.rollbackTransaction();
        return st;
    };
    if (Status st = target.createTable(tableDefFor(rows.columns, tableName)); !st)
        return fail(st);
    auto rs = target.openRecordset(tableName, RecordsetType::Table);
    if (!rs)
        return fail(rs.status());
    // Counting may read the table through once: only for a window that shows it.
    const int total = progress ? static_cast<int>(rows.count()) : 0;
    const int columns = static_cast<int>(rows.columns.size());
    int count = 0;
    while (rows.next()) {
        if (Status st = rs->addNew(); !st)
            return fail(st);
        for (int i = 0; i < columns; ++i) {
            // A Null is not set at all, so the field stays as addNew() left it.
            const QVariant v = rows.value(i);
            if (v.isNull())
                continue;
            if (Status st = rs->setValue(i, v); !st) {
                // The half-filled record is given up before the transaction is rolled back.
                rs->cancelUpdate();
                return fail(st);
            }
        }
        if (Status st = rs->update(); !st)
            return fail(st);
        ++count;
        if (progress)
            progress(count, total);
    }
    // next() returns false at the end and on a read error alike. Without this test before the
    // commit, a table cut short would be kept as complete.
    if (const QString error = rows.error(); !error.isEmpty())
        return fail(Status(ErrorCode::CannotOpen, error));
    rs->close();
    if (Status st = target.commitTransaction(); !st)
        return fail(st);
    return count;
}

Result<Database> ForeignLoader::loadIntoNewFile(ForeignSource& source, const QString& table,
                                                const QString& path, const Progress& progress) {
    auto rows = source.openRows(table);
    if (!rows)
        return Status(ErrorCode::TableNotFound, source.lastError());
    // Removed only once the source table is open, so a wrong table name leaves an existing file at
    // this path untouched.
    QFile::remove(path);
    auto db = Database::create(path, {});
    if (!db)
        return db.status();
    auto loaded = load(*rows, *db, rows->name, progress);
    if (!loaded) {
        db->close();
        return loaded.status();
    }
    return db;
}

// The numbers match those of ForeignType. AutoNumber counts as Long, Binary as LongBinary, and a
// value outside the enum as Text.
int ForeignLoader::engineTypeNumber(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return 1;
    case FieldType::Integer:
        return 3;
    case FieldType::Long:
    case FieldType::AutoNumber:
        return 4;
    case FieldType::Currency:
        return 5;
    case FieldType::Double:
        return 7;
    case FieldType::Date:
        return 8;
    case FieldType::Text:
        return 10;
    case FieldType::Binary:
        return 11;
    case FieldType::Memo:
        return 12;
    }
    return 10;
}

} // namespace plat::db

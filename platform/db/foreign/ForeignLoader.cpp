#include "platform/db/foreign/ForeignLoader.h"

#include <QFile>

namespace plat::db {

namespace {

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

TableDef ForeignLoader::tableDefFor(const ForeignTableData& data, const QString& tableName) {
    TableDef def;
    def.name = tableName;
    for (const auto& c : data.columns)
        def.fields << fieldFor(c);
    return def;
}

Result<int> ForeignLoader::load(const ForeignTableData& data, Database& target, const QString& tableName,
                                const Progress& progress) {
    if (Status st = target.beginTransaction(); !st)
        return st;
    auto fail = [&target](const Status& st) {
        target.rollbackTransaction();
        return st;
    };
    if (Status st = target.createTable(tableDefFor(data, tableName)); !st)
        return fail(st);
    auto rs = target.openRecordset(tableName, RecordsetType::Table);
    if (!rs)
        return fail(rs.status());
    const int total = static_cast<int>(data.rows.size());
    int count = 0;
    for (const auto& row : data.rows) {
        if (Status st = rs->addNew(); !st)
            return fail(st);
        for (int i = 0; i < row.size(); ++i) {
            if (row[i].isNull())
                continue;
            if (Status st = rs->setValue(i, row[i]); !st) {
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
    rs->close();
    if (Status st = target.commitTransaction(); !st)
        return fail(st);
    return count;
}

Result<Database> ForeignLoader::loadIntoNewFile(ForeignSource& source, const QString& table,
                                                const QString& path, const Progress& progress) {
    auto data = source.readTable(table);
    if (!data)
        return Status(ErrorCode::TableNotFound, source.lastError());
    QFile::remove(path);
    auto db = Database::create(path, {});
    if (!db)
        return db.status();
    auto loaded = load(*data, *db, data->name, progress);
    if (!loaded) {
        db->close();
        return loaded.status();
    }
    return db;
}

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

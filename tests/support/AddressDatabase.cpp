/*
 * Builds database files for tests and reads them back. makeAddressDb adapts a schema, creates the
 * file from the result and adds the rows through a recordset, returning the first failing status
 * it meets. readRows and indexesOf report no error: a failure gives an empty or shorter list.
 */
#include "tests/support/AddressDatabase.h"

#include <sqlite3.h>

namespace suite::test {

using namespace plat::db;

Status makeAddressDb(const QString& path, const QList<Row>& rows, const AddressTable& table) {
    auto def = schemas::byName(table.schema);
    if (!def)
        return def.status();
    if (!table.table.isEmpty())
        def->name = table.table;
    for (const QString& column : table.drop)
        if (const int i = def->indexOf(column); i >= 0)
            def->fields.removeAt(i);
    // Runs after the renaming and dropping, so it sees their result; a name it sets is the one
    // created and opened below.
    if (table.change)
        table.change(*def);
    auto db = Database::create(path, {*def});
    if (!db)
        return db.status();
    auto rs = db->openRecordset(def->name);
    if (!rs)
        return rs.status();
    for (const Row& row : rows) {
        if (auto st = rs->addNew(); !st)
            return st;
        for (auto it = row.begin(); it != row.end(); ++it) {
            // Skips a value only while its column is really gone: one that change put back is
            // written, and a name not in drop still reaches setValue.
            if (def->indexOf(it.key()) < 0 && table.drop.contains(it.key(), Qt::CaseInsensitive))
                continue;
            if (auto st = rs->setValue(it.key(), it.value()); !st)
                return Status(st.code(), it.key() + QStringLiteral(": ") + st.message());
        }
        if (auto st = rs->update(); !st)
            return st;
    }
    db->close();
    return {};
}

QList<Row> readRows(const QString& path, const QString& table, OpenMode mode) {
    QList<Row> rows;
    auto db = Database::open(path, mode);
    if (!db)
        return rows;
    auto rs = db->openRecordset(table);
    // A failed move also ends the loop, keeping the rows read so far.
    if (rs && rs->recordCount() > 0)
        for (auto st = rs->moveFirst(); st && !rs->eof(); st = rs->moveNext()) {
            Row row;
            for (const auto& f : rs->fieldDefs())
                row[f.name] = rs->value(f.name);
            rows << row;
        }
    db->close();
    return rows;
}

QStringList indexesOf(const Database& db, const QString& table) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    // sql is NULL for the indexes SQLite makes itself for UNIQUE and PRIMARY KEY constraints, so
    // those are left out. The table name must match in case.
    if (sqlite3_prepare_v2(db.rawHandle(),
                           "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                           "AND sql IS NOT NULL ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK)
        return out;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

} // namespace suite::test

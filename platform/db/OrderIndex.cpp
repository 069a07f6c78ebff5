#include "platform/db/OrderIndex.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/Schema.h"

#include <sqlite3.h>

namespace plat::db {

namespace {

bool writable(Connection& conn) {
    return !conn.readOnly() && conn.handle() && sqlite3_db_readonly(conn.handle(), "main") == 0;
}

// A table with every column of the schema, whatever their order and case.
bool shapedLike(const TableDef& table, const TableDef& schema) {
    for (const FieldDef& f : schema.fields)
        if (table.indexOf(f.name) < 0)
            return false;
    return true;
}

} // namespace

QString OrderIndex::nameOf(const QString& table, const QString& column) {
    return QStringLiteral("_order_") + table + u'_' + column;
}

Status OrderIndex::ensure(Connection& conn) {
    if (!writable(conn))
        return {};
    for (const QString& name : conn.tableNames()) {
        auto def = conn.tableDef(name);
        if (!def)
            continue;
        for (const QString& schemaName : schemas::names()) {
            auto schema = schemas::byName(schemaName);
            if (!schema || schema->orderIndex.isEmpty() || !shapedLike(def.value(), schema.value()))
                continue;
            for (const QString& column : schema->orderIndex)
                if (auto st = ensureColumn(conn, name, column); !st)
                    return st;
            break;
        }
    }
    return {};
}

Status OrderIndex::ensureColumn(Connection& conn, const QString& table, const QString& column) {
    if (!writable(conn))
        return {};
    auto def = conn.tableDef(table);
    if (!def)
        return def.status();
    const int o = def->indexOf(column);
    if (o < 0)
        return Status(ErrorCode::FieldNotFound, QStringLiteral("Das Feld \"%1\" ist unbekannt.").arg(column));
    // Named by the table's and the column's spelling in the file, so a second call finds it.
    const QString& field = def->fields[o].name;
    const QString name = nameOf(def->name, field);
    // Looked up first: the statement below, even when it finds the index, would wait for a
    // file another program is writing.
    auto st = conn.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    if (!st)
        return st.status();
    Connection::bind(st->get(), {name});
    const bool there = sqlite3_step(st->get()) == SQLITE_ROW;
    sqlite3_reset(st->get());
    if (there)
        return {};
    const Status made = conn.execWithUsualPageCache(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                                        .arg(CriteriaParser::quoteIdentifier(name),
                                                             CriteriaParser::quoteIdentifier(def->name),
                                                             CriteriaParser::quoteIdentifier(field)));
    // The table's description says which columns have an index to seek in.
    conn.forgetTableDefs();
    return made;
}

} // namespace plat::db

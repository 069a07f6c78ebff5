#include "platform/db/TextIndex.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"

#include <memory>
#include <optional>
#include <sqlite3.h>

namespace plat::db {

namespace {

constexpr QLatin1StringView kPrefix("_textindex_");
constexpr int kFillRows = 2000;

QString q(const QString& name) {
    return CriteriaParser::quoteIdentifier(name);
}

QString triggerName(const QString& table, const char* what) {
    return TextIndex::indexTableOf(table) + u'_' + QLatin1StringView(what);
}

// The first column of every row; nothing when the rows could not all be read (another
// program's write met on the way), which is not the same as no rows.
std::optional<QStringList> firstColumn(sqlite3_stmt* st) {
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return out;
}

Result<QStringList> read(Connection& conn, const QString& sql, const QVariantList& params = {}) {
    auto st = conn.prepare(sql);
    if (!st)
        return st.status();
    Connection::bind(st->get(), params);
    const std::optional<QStringList> out = firstColumn(st->get());
    const Status failed = out ? Status() : conn.lastError(QStringLiteral("Fehler beim Lesen"));
    sqlite3_reset(st->get());
    if (!failed)
        return failed;
    return *out;
}

QStringList query(Connection& conn, const QString& sql, const QVariantList& params = {}) {
    return read(conn, sql, params).valueOr({});
}

// A statement of its own on a bare handle, finalised when it goes.
struct OwnStatement {
    sqlite3_stmt* st = nullptr;
    OwnStatement(sqlite3* db, const QString& sql) {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
            st = nullptr;
    }
    ~OwnStatement() { sqlite3_finalize(st); }
    OwnStatement(const OwnStatement&) = delete;
    OwnStatement& operator=(const OwnStatement&) = delete;
    void bindText(int i, const QString& text) {
        const QByteArray u = text.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
};

const char* const kColumnsHolding = "textindex_columns";

// The index columns holding the phrase of the query, as bits: each instance of the phrase
// names its column.
void columnsHolding(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int,
                    sqlite3_value**) {
    int count = 0;
    if (const int rc = api->xInstCount(fts, &count); rc != SQLITE_OK) {
        sqlite3_result_error_code(ctx, rc);
        return;
    }
    quint64 columns = 0;
    for (int i = 0; i < count; ++i) {
        int phrase = 0, column = 0, offset = 0;
        if (const int rc = api->xInst(fts, i, &phrase, &column, &offset); rc != SQLITE_OK) {
            sqlite3_result_error_code(ctx, rc);
            return;
        }
        if (column >= 0 && column < 64)
            columns |= quint64(1) << column;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(columns));
}

bool addColumnsHolding(sqlite3* db) {
    fts5_api* api = nullptr;
    OwnStatement st(db, QStringLiteral("SELECT fts5(?1)"));
    if (!st.st)
        return false;
    sqlite3_bind_pointer(st.st, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(st.st);
    return api && api->xCreateFunction(api, kColumnsHolding, nullptr, columnsHolding, nullptr) == SQLITE_OK;
}

bool sameColumns(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (const QString& c : a)
        if (!b.contains(c, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

QString TextIndex::indexTableOf(const QString& table) {
    return kPrefix + table;
}

bool TextIndex::isIndexTable(const QString& name) {
    return name.startsWith(kPrefix, Qt::CaseInsensitive);
}

QStringList TextIndex::indexedColumns(Connection& conn, const QString& table) {
    return indexedColumns(conn.handle(), table);
}

QStringList TextIndex::indexedColumns(sqlite3* db, const QString& table) {
    return readIndexedColumns(db, table).value_or(QStringList());
}

std::optional<QStringList> TextIndex::readIndexedColumns(sqlite3* db, const QString& table) {
    const QString index = indexTableOf(table);
    OwnStatement find(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE (type = 'table' AND name = ?1 AND sql LIKE "
                           "'CREATE VIRTUAL TABLE%') OR (type = 'trigger' AND tbl_name = ?2 AND name IN "
                           "(?3, ?4, ?5))"));
    if (!find.st)
        return std::nullopt;
    const QString names[] = {index, table, triggerName(table, "insert"), triggerName(table, "delete"),
                             triggerName(table, "update")};
    for (int i = 0; i < 5; ++i)
        find.bindText(i + 1, names[i]);
    const std::optional<QStringList> found = firstColumn(find.st);
    if (!found)
        return std::nullopt;
    // Without all three triggers the index may lag behind the table: not to be used.
    if (found->size() != 4)
        return QStringList();
    OwnStatement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    if (!columns.st)
        return std::nullopt;
    columns.bindText(1, index);
    return firstColumn(columns.st);
}

Status TextIndex::drop(Connection& conn, const QString& table) {
    for (const char* t : {"insert", "delete", "update"})
        if (auto st = conn.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + q(triggerName(table, t))); !st)
            return st;
    return conn.exec(QStringLiteral("DROP TABLE IF EXISTS ") + q(indexTableOf(table)));
}

Status TextIndex::create(Connection& conn, const TableDef& table, const QStringList& columns,
                         const IndexProgress& progress) {
    // Only columns the table has: a table made without some of them still gets the rest.
    QStringList present;
    for (const QString& c : columns)
        if (const int o = table.indexOf(c); o >= 0)
            present << table.fields[o].name;
    if (present.isEmpty())
        return {};
    const QString index = q(indexTableOf(table.name));
    const QString tableSql = q(table.name);
    QStringList cols, newCols, oldCols;
    QStringList updateOf;
    for (const QString& c : present) {
        cols << q(c);
        newCols << QStringLiteral("new.") + q(c);
        oldCols << QStringLiteral("old.") + q(c);
    }
    updateOf = cols;
    // The row identity is the AutoNumber column; a changed one moves the row in the index.
    for (const FieldDef& f : table.fields)
        if (f.type == FieldType::AutoNumber && !present.contains(f.name, Qt::CaseInsensitive))
            updateOf << q(f.name);
    const QString colList = cols.join(u',');
    const QString insertNew = QStringLiteral("INSERT INTO %1 (rowid,%2) VALUES (new.rowid,%3);")
                                  .arg(index, colList, newCols.join(u','));
    const QString deleteOld = QStringLiteral("INSERT INTO %1 (%1,rowid,%2) VALUES ('delete',old.rowid,%3);")
                                  .arg(index, colList, oldCols.join(u','));
    QString contentName = table.name;
    contentName.replace(u'\'', QStringLiteral("''"));
    const QStringList statements = {
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='rowid', "
                       "tokenize='trigram')")
            .arg(index, colList, contentName),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(q(triggerName(table.name, "insert")), tableSql, insertNew),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(q(triggerName(table.name, "delete")), tableSql, deleteOld),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
            .arg(q(triggerName(table.name, "update")), updateOf.join(u','), tableSql, deleteOld, insertNew),
    };
    if (auto st = conn.exec(QStringLiteral("SAVEPOINT textindex")); !st)
        return st;
    auto fail = [&](const Status& st) {
        conn.exec(QStringLiteral("ROLLBACK TO textindex"));
        conn.exec(QStringLiteral("RELEASE textindex"));
        conn.forgetTableDefs();
        return st;
    };
    if (auto st = drop(conn, table.name); !st)
        return fail(st);
    for (const QString& s : statements)
        if (auto st = conn.exec(s); !st)
            return fail(st);

    // The rows already there, a slice at a time so the caller can show how far it got.
    auto count = read(conn, QStringLiteral("SELECT count(*) FROM ") + tableSql);
    if (!count)
        return fail(count.status());
    const qint64 total = count->isEmpty() ? 0 : count->first().toLongLong();
    qint64 done = 0;
    qint64 last = std::numeric_limits<qint64>::min();
    const QString fill = QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT rowid,%2 FROM %3 WHERE rowid > ? "
                                        "ORDER BY rowid LIMIT %4")
                             .arg(index, colList, tableSql)
                             .arg(kFillRows);
    const QString lastOfSlice =
        QStringLiteral(
            "SELECT max(rowid) FROM (SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT %2)")
            .arg(tableSql)
            .arg(kFillRows);
    if (progress)
        progress(0, total);
    while (done < total) {
        // A slice not read is no end of the rows: the index would lack the rest.
        auto edge = read(conn, lastOfSlice, {last});
        if (!edge)
            return fail(edge.status());
        if (edge->isEmpty() || edge->first().isEmpty())
            break;
        int changes = 0;
        if (auto st = conn.exec(fill, {last}, &changes); !st)
            return fail(st);
        last = edge->first().toLongLong();
        done += changes;
        if (progress)
            progress(std::min(done, total), total);
    }
    if (auto st = conn.exec(QStringLiteral("RELEASE textindex")); !st)
        return fail(st);
    conn.forgetTableDefs();
    return {};
}

Status TextIndex::ensure(Connection& conn, const IndexProgress& progress) {
    if (conn.readOnly() || !conn.handle() || sqlite3_db_readonly(conn.handle(), "main") != 0)
        return {};
    // What could not be read is kept as it is: a list another program's write cut short
    // says nothing of which tables have gone.
    auto tables = conn.readTableNames();
    if (!tables)
        return tables.status();
    // Indexes left behind by a table that has gone.
    auto indexes = read(conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
    if (!indexes)
        return indexes.status();
    for (const QString& index : indexes.value()) {
        if (!isIndexTable(index))
            continue;
        const QString table = index.mid(kPrefix.size());
        if (!tables->contains(table))
            if (auto st = drop(conn, table); !st)
                return st;
    }
    for (const QString& name : tables.value()) {
        auto def = conn.tableDef(name);
        if (!def)
            return def.status();
        QStringList wanted;
        for (const QString& schemaName : schemas::names()) {
            auto schema = schemas::byName(schemaName);
            if (!schema || schema->textIndex.isEmpty())
                continue;
            QStringList cols;
            for (const QString& c : schema->textIndex)
                if (const int o = def->indexOf(c); o >= 0)
                    cols << def->fields[o].name;
            if (cols.size() == schema->textIndex.size()) {
                wanted = cols;
                break;
            }
        }
        if (wanted.isEmpty())
            continue;
        const std::optional<QStringList> has = readIndexedColumns(conn.handle(), name);
        if (!has)
            return conn.lastError(QStringLiteral("Fehler beim Lesen"));
        if (sameColumns(*has, wanted))
            continue;
        if (auto st = create(conn, def.value(), wanted, progress); !st)
            return st;
    }
    return {};
}

Result<std::vector<TextIndex::Waiting>> TextIndex::holdBack(Connection& conn) {
    std::vector<Waiting> out;
    if (conn.readOnly())
        return out;
    for (const QString& table : conn.tableNames()) {
        const QStringList columns = indexedColumns(conn, table);
        if (columns.isEmpty())
            continue;
        const QString trigger = triggerName(table, "insert");
        const QStringList sql =
            query(conn, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                  {trigger});
        const QStringList last =
            query(conn, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") + q(table));
        if (sql.size() != 1 || last.size() != 1)
            return Status(ErrorCode::SqlError,
                          QStringLiteral("Der Suchindex der Tabelle \"%1\" ist nicht lesbar.").arg(table));
        QStringList quoted;
        for (const QString& c : columns)
            quoted << q(c);
        if (auto st = conn.exec(QStringLiteral("DROP TRIGGER ") + q(trigger)); !st)
            return st;
        // Merging the index's pieces after every write of many rows costs more than the
        // writes themselves; it waits until the end, when the index's own setting returns.
        const QString index = indexTableOf(table);
        const QStringList merge = query(conn, QStringLiteral("SELECT v FROM %1 WHERE k = 'automerge'")
                                                  .arg(q(index + QStringLiteral("_config"))));
        const int automerge = merge.isEmpty() ? 4 : merge.first().toInt();
        if (auto st =
                conn.exec(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('automerge', 0)").arg(q(index)));
            !st)
            return st;
        out.push_back({table, quoted.join(u','), sql.first(), last.first().toLongLong(), automerge});
    }
    if (!out.empty())
        conn.forgetTableDefs();
    return out;
}

Status TextIndex::catchUp(Connection& conn, Waiting& index) {
    const QStringList last =
        query(conn, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") + q(index.table));
    if (last.size() != 1)
        return conn.lastError(QStringLiteral("Fehler beim Lesen"));
    const qint64 upTo = last.first().toLongLong();
    if (upTo <= index.after)
        return {};
    const QString fill =
        QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT rowid,%2 FROM %3 WHERE rowid > ? AND rowid <= ?")
            .arg(q(indexTableOf(index.table)), index.columns, q(index.table));
    if (auto st = conn.exec(fill, {index.after, upTo}); !st)
        return st;
    index.after = upTo;
    return {};
}

Status TextIndex::resume(Connection& conn, Waiting& index) {
    if (auto st = catchUp(conn, index); !st)
        return st;
    if (auto st = conn.exec(index.trigger); !st)
        return st;
    if (auto st = conn.exec(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('automerge', ?)")
                                .arg(q(indexTableOf(index.table))),
                            {index.automerge});
        !st)
        return st;
    conn.forgetTableDefs();
    return {};
}

bool TextIndex::needsIndexInStep(QStringView sql) {
    if (sql.contains(kPrefix, Qt::CaseInsensitive))
        return true;
    const QStringView s = sql.trimmed();
    for (const char* word : {"UPDATE", "DELETE", "DROP", "ALTER", "REPLACE"})
        if (s.startsWith(QLatin1StringView(word), Qt::CaseInsensitive))
            return true;
    return false;
}

bool TextIndex::canServe(QStringView text) {
    if (text.size() < 3)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Latin letters, digits and signs, whose lower case the index and QChar agree on;
        // the long s, the micro sign and the Turkish i fold differently in the two.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u > 0x17E || u == 0xB5 || u == 0x130 || u == 0x131)
            return false;
    }
    return true;
}

QString TextIndex::matchPhrase(QStringView text) {
    QString p = text.toString();
    p.replace(u'"', QStringLiteral("\"\""));
    return u'"' + p + u'"';
}

Status TextIndex::rowsHolding(sqlite3* db, const QString& table, QStringView text, const QStringList& read,
                              const RowsHoldingText& each) {
    const auto failed = [db] {
        return Status(ErrorCode::SqlError,
                      QStringLiteral("Fehler bei der Suche: ") + QString::fromUtf8(sqlite3_errmsg(db)));
    };
    const QString index = q(indexTableOf(table));
    QString columns;
    for (const QString& c : read)
        columns += QStringLiteral(",t.") + q(c);
    // The index is read first, and each of its rows fetches its table row.
    const QString sql = QStringLiteral("SELECT %1.rowid,%2(%1)%3 FROM %1 CROSS JOIN %4 AS t ON t.rowid = "
                                       "%1.rowid WHERE %1 MATCH ?")
                            .arg(index, QLatin1StringView(kColumnsHolding), columns, q(table));
    auto st = std::make_unique<OwnStatement>(db, sql);
    // The function is added to a connection once, when it is first missed: each adding
    // would stay with the connection.
    if (!st->st) {
        if (!addColumnsHolding(db))
            return failed();
        st = std::make_unique<OwnStatement>(db, sql);
        if (!st->st)
            return failed();
    }
    st->bindText(1, matchPhrase(text));
    int rc;
    while ((rc = sqlite3_step(st->st)) == SQLITE_ROW)
        each(sqlite3_column_int64(st->st, 0), quint64(sqlite3_column_int64(st->st, 1)), st->st);
    if (rc != SQLITE_DONE)
        return failed();
    return {};
}

} // namespace plat::db

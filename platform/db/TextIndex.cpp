#include "platform/db/TextIndex.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/OwnStatement.h"

#include <memory>
#include <optional>
#include <sqlite3.h>

namespace plat::db {

namespace {

constexpr QLatin1StringView kPrefix("_textindex_");
// A build in steps: how far it got, and the triggers that keep the part done in step.
constexpr QLatin1StringView kBuildPrefix("_textbuild_");
constexpr int kFillRows = 2000;

QString q(const QString& name) {
    return CriteriaParser::quoteIdentifier(name);
}

QString triggerName(const QString& table, const char* what) {
    return TextIndex::indexTableOf(table) + u'_' + QLatin1StringView(what);
}

QString buildMarkOf(const QString& table) {
    return kBuildPrefix + table;
}

QString buildTriggerName(const QString& table, const char* what) {
    return buildMarkOf(table) + u'_' + QLatin1StringView(what);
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
    fts5_api* api = TextIndex::fts5(db);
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

QString TextIndex::tableOfIndex(const QString& index) {
    return index.startsWith(kPrefix, Qt::CaseInsensitive) ? index.mid(kPrefix.size()) : QString();
}

fts5_api* TextIndex::fts5(sqlite3* db) {
    fts5_api* api = nullptr;
    OwnStatement st(db, QStringLiteral("SELECT fts5(?1)"));
    if (!st.st)
        return nullptr;
    sqlite3_bind_pointer(st.st, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(st.st);
    return api;
}

bool TextIndex::isIndexTable(const QString& name) {
    return name.startsWith(kPrefix, Qt::CaseInsensitive) ||
           name.startsWith(kBuildPrefix, Qt::CaseInsensitive);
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

namespace {

Status dropBuild(Connection& conn, const QString& table) {
    for (const char* t : {"insert", "delete", "update"})
        if (auto st = conn.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + q(buildTriggerName(table, t)));
            !st)
            return st;
    return conn.exec(QStringLiteral("DROP TABLE IF EXISTS ") + q(buildMarkOf(table)));
}

// The statements of an index over the columns of a table the table has.
struct IndexSql {
    QStringList present;
    QString index, table, colList, updateOf;
    QString create;               // the index table
    QString insertNew, deleteOld; // one row into the index, one out of it
    QString fill;                 // the next slice of rows after ?1 into the index
    QString lastOfSlice;          // the last row id of that slice
    // The triggers that keep the index in step with every row, or with the rows up to upto
    // (an expression) while a build in steps goes on.
    QStringList triggers(const QString& table, const QString& upto = {}) const;
};

IndexSql indexSql(const TableDef& table, const QStringList& columns) {
    IndexSql x;
    // Only columns the table has: a table made without some of them still gets the rest.
    for (const QString& c : columns)
        if (const int o = table.indexOf(c); o >= 0)
            x.present << table.fields[o].name;
    x.index = q(TextIndex::indexTableOf(table.name));
    x.table = q(table.name);
    QStringList cols, newCols, oldCols;
    for (const QString& c : x.present) {
        cols << q(c);
        newCols << QStringLiteral("new.") + q(c);
        oldCols << QStringLiteral("old.") + q(c);
    }
    QStringList updateOf = cols;
    // The row identity is the AutoNumber column; a changed one moves the row in the index.
    for (const FieldDef& f : table.fields)
        if (f.type == FieldType::AutoNumber && !x.present.contains(f.name, Qt::CaseInsensitive))
            updateOf << q(f.name);
    x.colList = cols.join(u',');
    x.updateOf = updateOf.join(u',');
    x.insertNew = QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT new.rowid,%3")
                      .arg(x.index, x.colList, newCols.join(u','));
    x.deleteOld = QStringLiteral("INSERT INTO %1 (%1,rowid,%2) SELECT 'delete',old.rowid,%3")
                      .arg(x.index, x.colList, oldCols.join(u','));
    QString contentName = table.name;
    contentName.replace(u'\'', QStringLiteral("''"));
    x.create = QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='rowid', "
                              "tokenize='trigram')")
                   .arg(x.index, x.colList, contentName);
    x.fill = QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT rowid,%2 FROM %3 WHERE rowid > ? "
                            "ORDER BY rowid LIMIT %4")
                 .arg(x.index, x.colList, x.table)
                 .arg(kFillRows);
    x.lastOfSlice =
        QStringLiteral(
            "SELECT max(rowid) FROM (SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT %2)")
            .arg(x.table)
            .arg(kFillRows);
    return x;
}

QStringList IndexSql::triggers(const QString& tableName, const QString& upto) const {
    const auto name = [&](const char* what) {
        return q(upto.isEmpty() ? triggerName(tableName, what) : buildTriggerName(tableName, what));
    };
    const auto upTo = [&](const char* row) {
        return upto.isEmpty() ? QString()
                              : QStringLiteral(" WHERE %1.rowid <= %2").arg(QLatin1StringView(row), upto);
    };
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3%4; END")
            .arg(name("insert"), table, insertNew, upTo("new")),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3%4; END")
            .arg(name("delete"), table, deleteOld, upTo("old")),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4%5; %6%7; END")
            .arg(name("update"), updateOf, table, deleteOld, upTo("old"), insertNew, upTo("new")),
    };
}

} // namespace

Status TextIndex::drop(Connection& conn, const QString& table) {
    if (auto st = dropBuild(conn, table); !st)
        return st;
    for (const char* t : {"insert", "delete", "update"})
        if (auto st = conn.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + q(triggerName(table, t))); !st)
            return st;
    return conn.exec(QStringLiteral("DROP TABLE IF EXISTS ") + q(indexTableOf(table)));
}

namespace {

// Builds the index in steps of a transaction each, which keep what they did: a step given up
// costs only itself, and the next build of the same columns goes on where the last one
// stopped. Until the last step the index is not used (see indexedColumns): its triggers
// keep only the rows done so far in step. Each step reads how far the build came from the
// file's mark, in its own transaction: another program may build the same index meanwhile,
// and a place kept from an earlier step would fill rows again and set the mark back, so
// that the triggers left rows saved in between out of the index.
Status build(Connection& conn, const TableDef& table, const QStringList& columns,
             const IndexProgress& progress) {
    const IndexSql x = indexSql(table, columns);
    if (x.present.isEmpty())
        return {};
    const QString mark = q(buildMarkOf(table.name));
    const QString upto = QStringLiteral("(SELECT upto FROM %1)").arg(mark);
    // One transaction a step, which takes the write lock first (another builder's step is
    // waited for); inside a transaction of the caller a savepoint of it.
    const auto step = [&conn](const std::function<Status()>& work) {
        const bool own = sqlite3_get_autocommit(conn.handle()) != 0;
        if (auto st =
                conn.exec(own ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT textbuild"));
            !st)
            return st;
        Status done = work();
        if (done)
            done = conn.exec(own ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE textbuild"));
        if (!done) {
            if (own) {
                conn.exec(QStringLiteral("ROLLBACK"));
            } else {
                conn.exec(QStringLiteral("ROLLBACK TO textbuild"));
                conn.exec(QStringLiteral("RELEASE textbuild"));
            }
        }
        return done;
    };
    // Whether the index of these columns is whole (another program finished it).
    const auto whole = [&]() -> Result<bool> {
        const std::optional<QStringList> has = TextIndex::readIndexedColumns(conn.handle(), table.name);
        if (!has)
            return conn.lastError(QStringLiteral("Fehler beim Lesen"));
        return sameColumns(*has, x.present);
    };
    // How far the build of these columns came, or nothing when none stands in the file.
    const auto place = [&]() -> Result<std::optional<qint64>> {
        auto marked =
            read(conn, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?)"),
                 {buildMarkOf(table.name), buildTriggerName(table.name, "insert"),
                  buildTriggerName(table.name, "delete"), buildTriggerName(table.name, "update")});
        if (!marked)
            return marked.status();
        if (marked->value(0).toInt() != 4)
            return std::optional<qint64>();
        auto cols = read(conn, QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                         {TextIndex::indexTableOf(table.name)});
        if (!cols)
            return cols.status();
        auto at = read(conn, QStringLiteral("SELECT upto FROM ") + mark);
        if (!at)
            return at.status();
        if (!sameColumns(cols.value(), x.present) || at->size() != 1)
            return std::optional<qint64>();
        return std::optional<qint64>(at->first().toLongLong());
    };
    bool finished = false;
    qint64 last = std::numeric_limits<qint64>::min();
    // A build of the same columns that stopped part way, or that another program is doing,
    // goes on where it is.
    Status begun = step([&]() -> Status {
        auto isWhole = whole();
        if (!isWhole)
            return isWhole.status();
        if (*isWhole) {
            finished = true;
            return {};
        }
        auto at = place();
        if (!at)
            return at.status();
        if (*at) {
            last = **at;
            return {};
        }
        if (auto st = TextIndex::drop(conn, table.name); !st)
            return st;
        for (const QString& s :
             QStringList{x.create, QStringLiteral("CREATE TABLE %1 (upto INTEGER)").arg(mark)} +
                 x.triggers(table.name, upto))
            if (auto st = conn.exec(s); !st)
                return st;
        return conn.exec(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(mark), {last});
    });
    conn.forgetTableDefs();
    if (!begun || finished)
        return begun;
    auto count = read(conn, QStringLiteral("SELECT count(*) FROM ") + x.table);
    if (!count)
        return count.status();
    const qint64 total = count->isEmpty() ? 0 : count->first().toLongLong();
    // The rows up to a place, for the progress.
    const auto rowsUpTo = [&](qint64 place) -> Result<qint64> {
        auto counted =
            read(conn, QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?").arg(x.table), {place});
        if (!counted)
            return counted.status();
        return counted->isEmpty() ? 0 : counted->first().toLongLong();
    };
    auto counted = rowsUpTo(last);
    if (!counted)
        return counted.status();
    qint64 done = *counted;
    if (progress)
        progress(done, total);
    while (!finished) {
        qint64 from = last, to = last;
        int changes = 0;
        const Status stepped = step([&]() -> Status {
            auto at = place();
            if (!at)
                return at.status();
            if (!*at) {
                // The mark has gone: another program finished the index, or began it anew
                // for other columns and sees to it.
                auto isWhole = whole();
                if (!isWhole)
                    return isWhole.status();
                finished = true;
                return {};
            }
            from = **at;
            auto edge = read(conn, x.lastOfSlice, {from});
            if (!edge)
                return edge.status();
            // The last step: the rest of the rows, and the triggers of an index in use.
            if (edge->isEmpty() || edge->first().isEmpty()) {
                if (auto st = dropBuild(conn, table.name); !st)
                    return st;
                for (const QString& s : x.triggers(table.name))
                    if (auto st = conn.exec(s); !st)
                        return st;
                finished = true;
                return {};
            }
            if (auto st = conn.exec(x.fill, {from}, &changes); !st)
                return st;
            to = edge->first().toLongLong();
            // Never back: a mark set lower would leave rows saved meanwhile out of the index.
            return conn.exec(QStringLiteral("UPDATE %1 SET upto = max(upto, ?)").arg(mark), {to});
        });
        if (!stepped)
            return stepped;
        if (finished)
            break;
        // Counted again where another program went on meanwhile.
        if (from == last) {
            done += changes;
        } else if (progress) {
            auto upTo = rowsUpTo(to);
            if (!upTo)
                return upTo.status();
            done = *upTo;
        }
        last = to;
        // Told once the step is kept.
        if (progress)
            progress(std::min(done, total), total);
    }
    conn.forgetTableDefs();
    return {};
}

} // namespace

Status TextIndex::create(Connection& conn, const TableDef& table, const QStringList& columns,
                         const IndexProgress& progress) {
    return build(conn, table, columns, progress);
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

namespace {

Status searchFailed(sqlite3* db) {
    return Status(ErrorCode::SqlError,
                  QStringLiteral("Fehler bei der Suche: ") + QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

Status TextIndex::rowsHolding(sqlite3* db, const QString& table, QStringView text, const QStringList& read,
                              const RowsHoldingText& each) {
    const auto failed = [db] { return searchFailed(db); };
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

Status TextIndex::everyRow(sqlite3* db, const QString& table, const QStringList& read,
                           const RowsHoldingText& each) {
    QString sql = QStringLiteral("SELECT rowid, 0");
    for (const QString& c : read)
        sql += u',' + q(c);
    OwnStatement st(db, sql + QStringLiteral(" FROM ") + q(table));
    if (!st.st)
        return searchFailed(db);
    int rc;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
        each(sqlite3_column_int64(st.st, 0), ~quint64(0), st.st);
    if (rc != SQLITE_DONE)
        return searchFailed(db);
    return {};
}

} // namespace plat::db

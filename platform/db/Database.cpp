/*
 * Opens, creates, reads, changes and checks a database kept in an SQLite file, through handles
 * that share one connection. Opening or creating makes that connection; the working methods then
 * test that it is still open and pass the request on to it or to the helpers for record sets,
 * indexes and criteria. Statements of the old dialect are parsed first and rebuilt as SQLite text
 * with separate parameters. Transactions and read holds share the connection's one engine
 * transaction, so whether one is open is asked of the engine itself and not kept in a flag here.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/DatabaseCompaction.h"
#include "platform/db/OrderIndex.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/TextIndex.h"
#include "platform/db/WriteGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace plat::db {

namespace {

Status notOpen() {
    return Status(ErrorCode::NotOpen, Connection::noDatabase());
}

// Accepts both spellings of a table: " [Adressenstamm] " and "Adressenstamm" give the same name.
// The trim comes first, or a blank outside the brackets would hide them; blanks inside the
// brackets stay.
QString bareTableName(QString name) {
    name = name.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

// The mode becomes the connection's read-only flag, and only a shared open puts the index work on
// its list, so a read-only file gets none.
Result<Database> Database::open(const QString& path, OpenMode mode, LockWait wait) {
    auto c = Connection::open(path, mode == OpenMode::ExclusiveReadOnly, false, wait);
    if (!c)
        return c.status();
    // A file from before the text indexes gets them now, or, while the file takes no
    // writes before its check, once it does: beside the window, since a build grows with
    // the file. Without them (a busy file, a full disk) searches still work, only slower.
    if (mode == OpenMode::Shared) {
        // The waiting job holds the connection weakly: a strong reference would keep the file open
        // for as long as the job waits, even after the last handle is gone. If the connection has
        // gone by then, the job does nothing. The progress handler is looked up when the job runs,
        // so one set after the open still counts.
        std::weak_ptr<Connection> conn = c.value();
        c.value()->putOffUntilWritable([conn] {
            if (auto open = conn.lock())
                open->seeToIndexes(indexProgress());
        });
    }
    return Database(c.value());
}

Result<Database> Database::create(const QString& path, const QList<TableDef>& tables) {
    auto c = Connection::open(path, false, true);
    if (!c)
        return c.status();
    Connection& conn = *c.value();
    // The tables and their indexes in one transaction: the file is written once.
    Status made = conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // A failed BEGIN or a failed table ends the loop and leads to the clean-up below. The index
    // results are left out of the status on purpose, since a database without them is still
    // complete.
    for (const TableDef& t : tables) {
        if (made)
            made = conn.createTable(t);
        if (!made)
            break;
        // Without the text index (a SQLite without its full-text module) searches still
        // work, only slower; the next writable open tries again.
        TextIndex::create(conn, t, t.textIndex);
        for (const QString& column : t.orderIndex)
            OrderIndex::ensureColumn(conn, t.name, column);
    }
    if (made)
        made = conn.exec(QStringLiteral("COMMIT"));
    // The message of the first failure is kept in made, so the results of the rollback and the
    // removal do not replace it. The connection lets go of the file before the file is deleted.
    if (!made) {
        conn.exec(QStringLiteral("ROLLBACK"));
        conn.close();
        QFile::remove(path);
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datenbank \"%1\" konnte nicht angelegt werden: %2")
                          .arg(path, made.message()));
    }
    return Database(c.value());
}

Result<Database> Database::createFromSchema(const QString& path, const QString& schemaName,
                                            const QString& tableName) {
    // With no table name the schema is taken as it is; with one, the same schema is made under
    // that name. An unknown schema returns here, before a file is made.
    auto def =
        tableName.isEmpty() ? schemas::byName(schemaName) : schemas::withTableName(schemaName, tableName);
    if (!def)
        return def.status();
    return create(path, {def.value()});
}

Status Database::compact(const QString& source, const QString& dest) {
    // An empty file is one made for this copy (its name reserved by the caller).
    if (QFileInfo::exists(dest) && QFileInfo(dest).size() > 0)
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datei \"%1\" ist bereits vorhanden.").arg(dest));
    auto c = Connection::open(source, true, false);
    if (!c)
        return c.status();
    // The status is kept while the source is closed, so the source is let go whether the copy
    // worked or not.
    const Status st = DatabaseCompaction::compactInto(*c.value(), dest);
    c.value()->close();
    return st;
}

// The connection object stays in the handle after closing. Copies of the handle share it, so they
// report closed too, and a second call ends at the test.
void Database::close() {
    if (!conn_ || !conn_->isOpen())
        return;
    conn_->close();
}

bool Database::isOpen() const {
    return conn_ && conn_->isOpen();
}
void Database::setSmallPageCache(bool on) {
    if (isOpen())
        conn_->setSmallPageCache(on);
}

// Ok does not promise that the index exists: inside a transaction nothing is made and the answer
// is still ok, so a caller must not rely on the index for anything but speed.
Status Database::ensureOrderIndex(const QString& table, const QString& column) {
    if (!isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // Inside a transaction (an open's read hold among them) the index waits for a later
    // sort: making it there would turn a moment's read into a write other programs wait for.
    if (inTransaction())
        return Status::ok();
    return OrderIndex::ensureColumn(*conn_, table, column);
}

// A handle that is not set also answers false, so false alone does not mean that the database can
// be written.
bool Database::isReadOnly() const {
    return conn_ && conn_->readOnly();
}
QString Database::path() const {
    return conn_ ? conn_->path() : QString();
}
::sqlite3* Database::rawHandle() const {
    return conn_ ? conn_->handle() : nullptr;
}

// A closed database gives an empty list, the same answer as a file without tables; ask isOpen()
// where the difference matters.
QStringList Database::tableNames() const {
    return isOpen() ? conn_->tableNames() : QStringList();
}

Result<TableDef> Database::tableDef(const QString& table) const {
    if (!isOpen())
        return notOpen();
    return conn_->tableDef(bareTableName(table));
}

// The handler is built at the first call, so it can be set or read at any point of the program's
// start. An empty one stands there until setIndexProgress replaces it.
IndexProgress& Database::indexProgress() {
    static IndexProgress handler;
    return handler;
}

void Database::setIndexProgress(IndexProgress progress) {
    indexProgress() = std::move(progress);
}

// Any failure of the lookup counts as no table, a closed database included. Use tableDef() when
// the reason is needed.
bool Database::hasTable(const QString& table) const {
    return tableDef(table).isOk();
}

Status Database::createTable(const TableDef& table) {
    if (!isOpen())
        return notOpen();
    return conn_->createTable(table);
}

Status Database::beginTransaction(IndexWrites writes) {
    if (!isOpen())
        return notOpen();
    // IMMEDIATE: a second writer is refused here, not half-way through the work.
    if (auto st = conn_->exec(QStringLiteral("BEGIN IMMEDIATE")); !st)
        return st;
    if (writes == IndexWrites::AtCommit)
        if (auto st = conn_->holdBackTextIndexes(); !st) {
            // A begin that reports failure must not leave a transaction open, or the caller's next
            // begin would be refused as nested.
            rollbackTransaction();
            return st;
        }
    return {};
}

Status Database::writeWaitingIndexes() {
    if (!isOpen())
        return notOpen();
    return conn_->catchUpTextIndexes();
}

Status Database::commitTransaction() {
    if (!isOpen())
        return notOpen();
    // The held-back index rows go in before the COMMIT, so rows and index entries become visible
    // together. If this fails, COMMIT is not run and the caller still has to roll back.
    if (auto st = conn_->resumeTextIndexes(); !st)
        return st;
    return conn_->exec(QStringLiteral("COMMIT"));
}

Status Database::rollbackTransaction() {
    if (!isOpen())
        return notOpen();
    // Nothing is left to roll back after the engine did it: only what was held back goes.
    const Status st = inTransaction() ? conn_->exec(QStringLiteral("ROLLBACK")) : Status();
    // This runs even when the ROLLBACK failed; its status is returned only after the caches are
    // cleared.
    conn_->forgetWaitingTextIndexes();
    // Rows the record sets had seen, and tables made since the begin, may be gone again.
    conn_->noteWrite();
    conn_->forgetTableDefs();
    return st;
}

// Opens a plain BEGIN, which locks nothing by itself, and then makes one small read to get the
// lock at once instead of at the caller's first query.
Result<Database::ReadHold> Database::holdReads() {
    if (!isOpen())
        return notOpen();
    ReadHold hold;
    // The empty hold has no connection, so its release does nothing. Otherwise the end of the hold
    // would commit the transaction that was already running around it.
    if (inTransaction())
        return hold;
    if (auto st = conn_->exec(QStringLiteral("BEGIN")); !st)
        return st;
    // The first read takes the file's shared lock, which the transaction keeps to its end.
    if (auto st = conn_->exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")); !st) {
        // Without this the connection would stay inside the transaction just begun, with no hold
        // to end it.
        conn_->exec(QStringLiteral("ROLLBACK"));
        return st;
    }
    // The hold gets the connection only once the lock is taken, and shares ownership of it, so the
    // connection outlives the hold.
    hold.conn_ = conn_;
    return hold;
}

Database::ReadHold& Database::ReadHold::operator=(ReadHold&& other) noexcept {
    if (this != &other) {
        // The hold already here is ended before the other is taken over, or its transaction would
        // stay open with nobody to end it. Moving a hold onto itself is skipped, as this release
        // would end it.
        release();
        conn_ = std::move(other.conn_);
    }
    return *this;
}

void Database::ReadHold::release() {
    // The member is emptied first, so a second release, such as the destructor's after an explicit
    // call, finds nothing to do.
    const std::shared_ptr<Connection> conn = std::move(conn_);
    conn_.reset();
    // A non-zero autocommit means that no transaction is open any more, for instance after the
    // engine rolled it back, so there is nothing to commit.
    if (!conn || !conn->isOpen() || sqlite3_get_autocommit(conn->handle()) != 0)
        return;
    // A COMMIT that fails can leave the transaction open and the file locked; the ROLLBACK then
    // ends it.
    if (!conn->exec(QStringLiteral("COMMIT")))
        conn->exec(QStringLiteral("ROLLBACK"));
}

// SQLite switches autocommit off between BEGIN and the end of the transaction, so 0 means one is
// open. A read hold counts as well, which is why a begin during a hold is refused.
bool Database::inTransaction() const {
    return isOpen() && sqlite3_get_autocommit(conn_->handle()) == 0;
}

Result<Recordset> Database::openRecordset(const QString& source, RecordsetType type) {
    if (!isOpen())
        return notOpen();
    QString table = bareTableName(source);
    QStringList columns;
    QString where, orderBy;
    // For a bare table name the columns, criteria and order stay empty. A statement replaces the
    // name taken above with the one it parsed.
    if (CriteriaParser::looksLikeStatement(source)) {
        auto st = CriteriaParser::parseStatement(source);
        if (!st)
            return st.status();
        if (st->kind != ParsedStatement::Kind::Select)
            return Status(ErrorCode::SyntaxError,
                          QStringLiteral("Nur SELECT-Abfragen ergeben ein Recordset."));
        table = st->table;
        columns = st->columns;
        where = st->where;
        orderBy = st->orderBy;
    }
    auto r = RecordsetImpl::open(conn_, table, columns, where, orderBy, type);
    if (!r)
        return r.status();
    return Recordset(r.value());
}

Result<int> Database::execute(const QString& sql) {
    if (!isOpen())
        return notOpen();
    auto parsed = CriteriaParser::parseStatement(sql);
    if (!parsed)
        return parsed.status();
    const ParsedStatement& st = parsed.value();
    // Refused before anything is looked up, which is why the Select case in the switch below has
    // nothing to do.
    if (st.kind == ParsedStatement::Kind::Select)
        return Status(ErrorCode::SyntaxError,
                      QStringLiteral("Eine Auswahlabfrage kann nicht ausgeführt werden."));
    if (conn_->readOnly())
        return Status(ErrorCode::ReadOnly, QStringLiteral("Die Datenbank ist schreibgeschützt geöffnet."));
    auto def = conn_->tableDef(st.table);
    if (!def)
        return def.status();
    // The name comes from the table's definition, not from the statement, and is quoted because it
    // becomes part of the SQL text.
    const QString tableSql = CriteriaParser::quoteIdentifier(def->name);
    QString out;
    QVariantList params;
    switch (st.kind) {
    case ParsedStatement::Kind::DropTable:
        // The text index goes first; if that fails, the table is left in place.
        if (auto dropped = TextIndex::drop(*conn_, def->name); !dropped)
            return dropped;
        out = QStringLiteral("DROP TABLE ") + tableSql;
        conn_->forgetTableDefs();
        break;
    case ParsedStatement::Kind::Delete:
        out = QStringLiteral("DELETE FROM ") + tableSql;
        break;
    case ParsedStatement::Kind::Update: {
        QStringList sets;
        // Each assignment adds one piece to the SET list and its values to params. An unknown
        // column returns here, before anything has been run, so no row is changed by half a
        // statement.
        for (const auto& [column, expression] : st.assignments) {
            const int o = def->indexOf(column);
            if (o < 0)
                return Status(ErrorCode::FieldNotFound,
                              QStringLiteral("Das Feld \"%1\" ist unbekannt.").arg(column));
            auto v = CriteriaParser::translateValue(expression, def.value());
            if (!v)
                return v.status();
            sets << CriteriaParser::quoteIdentifier(def->fields[o].name) + QStringLiteral(" = ") + v->sql;
            params += v->params;
        }
        out = QStringLiteral("UPDATE %1 SET %2").arg(tableSql, sets.join(QStringLiteral(", ")));
        break;
    }
    case ParsedStatement::Kind::Select:
        break;
    }
    // The criteria's values are appended after those of the assignments, in the order in which the
    // text uses them. For an UPDATE with one value in SET and one in WHERE, params holds the SET
    // value first. Without criteria the statement covers the whole table.
    if (!st.where.isEmpty()) {
        auto w = CriteriaParser::translateCriteria(st.where, def.value());
        if (!w)
            return w.status();
        out += QStringLiteral(" WHERE ") + w->sql;
        params += w->params;
    }
    int changes = 0;
    if (auto r = conn_->exec(out, params, &changes); !r)
        return r;
    return changes;
}

} // namespace plat::db

namespace plat::db {

Status Database::quickCheck() const {
    if (!isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // The 1 lets the engine stop at the first fault. A sound file gives a single row with the text
    // "ok".
    auto st = conn_->prepareOwned(QStringLiteral("PRAGMA quick_check(1)"));
    if (!st)
        return st.status();
    sqlite3_stmt* s = st.value();
    const int rc = sqlite3_step(s);
    QString verdict;
    if (rc == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    Status result;
    // Only a fault the check finds makes the file damaged: a file another program holds
    // while it writes is in use, and says so.
    if (rc != SQLITE_ROW) {
        // The error is read before the statement is finalized, while it is still the connection's
        // latest.
        result = conn_->lastError(QStringLiteral("Fehler beim Prüfen der Datenbank"));
    } else if (verdict != QLatin1String("ok")) {
        result = Connection::damaged(path(), verdict);
    }
    // The statement belongs to this method and must be finalized on each path. The verdict was
    // copied into a QString before, as SQLite's text is gone after this.
    sqlite3_finalize(s);
    // Every page was read: the verdict holds for every write into the file.
    if (result)
        WriteGuard::set(path(), WriteGuard::State::Free);
    else if (result.code() == ErrorCode::Damaged)
        WriteGuard::set(path(), WriteGuard::State::Damaged, damageNotice(QDir::toNativeSeparators(path())));
    // A check that could not run, for example on a busy file, leaves the write guard as it was.
    return result;
}

// The path goes in as given, so the caller converts it for display, as quickCheck does. The
// notices below take the plain path and convert it themselves.
QString Database::damageNotice(const QString& shownPath) {
    return QStringLiteral("Die Datenbank %1 ist beschädigt. Einträge können nicht geändert werden; bitte "
                          "stellen Sie eine Sicherung wieder her.")
        .arg(shownPath);
}

QString Database::heldInWalModeNotice(const QString& path) {
    return QStringLiteral("Die Datei %1 hält ein anderes Programm im WAL-Modus geöffnet (mit einer "
                          "Protokolldatei daneben); so kann dieses Programm sie nicht mit ihm teilen. Bitte "
                          "schließen Sie das andere Programm und versuchen Sie es dann erneut.")
        .arg(QDir::toNativeSeparators(path));
}

QString Database::walModeReadOnlyNotice(const QString& path) {
    return QStringLiteral("Die Datei %1 führt eine Protokolldatei (WAL-Modus); so kann dieses Programm sie "
                          "nicht schreibgeschützt öffnen. Bitte öffnen Sie sie ohne Schreibschutz.")
        .arg(QDir::toNativeSeparators(path));
}

QString Database::cutOffWriteNotice(const QString& path) {
    return QStringLiteral("Ein Programm wurde mitten im Schreiben in die Datei %1 unterbrochen; sein "
                          "Journal liegt noch daneben. Bitte öffnen Sie die Datei einmal mit dem Programm "
                          "(dabei wird die unvollendete Änderung zurückgenommen) und versuchen Sie es dann "
                          "erneut.")
        .arg(QDir::toNativeSeparators(path));
}

QString Database::walLogNotMadeNotice(const QString& path) {
    return QStringLiteral(
               "Die Datei %1 führt eine Protokolldatei (WAL-Modus), die dieses Programm in ihrem Ordner "
               "nicht anlegen kann: dort darf es nicht schreiben. Bitte kopieren Sie die Datei in "
               "einen Ordner, in dem Sie schreiben dürfen, und öffnen Sie sie dort.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace plat::db

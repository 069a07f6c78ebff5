#pragma once

// The record-set model of the old database engine over SQLite. File names stay the old
// ones (velmora.mdb, Telephone.mdb ...); their content is SQLite.
//
//   auto db = plat::db::Database::open(path);                 // shared, writable
//   if (!db) { showError(db.message()); return; }
//   auto rs = db->openRecordset("Adressenstamm");              // dynaset, table order
//   rs->setSort("[Nachname]");
//   auto sorted = rs->openRecordset();                         // takes Sort and Filter
//   auto st = sorted->findFirst("LEFT([Laufendenummer],4) = '137 '");
//   if (st && !sorted->noMatch()) qDebug() << sorted->value("Nachname");
//   db->close();                                               // safe twice, any order
//
// Handles (Database, Recordset) are cheap shared references, like the old object
// variables: copies refer to the same object; a default-constructed one is "not set".
// Every call that can fail returns Status or Result<T>; nothing throws.

#include "platform/db/LockBudget.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Status.h"
#include "platform/db/TextIndex.h"

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace plat::db {

class Connection;

// When the text indexes take the rows a transaction appends.
enum class IndexWrites {
    EachRow,  // with each row, as always outside a transaction
    AtCommit, // all at once at the commit: for many rows appended in one go
};

enum class OpenMode {
    Shared,            // shared and writable (the default)
    ExclusiveReadOnly, // exclusive and read-only: every write is refused with ReadOnly
};

class Database {
public:
    Database() = default;

    // Opens an existing file. A second open of the same file is a separate database that
    // sees the other's committed rows. A writable file made before the text indexes gets
    // them beside the window (see IndexUpkeep, setIndexProgress); a read-only one is never
    // written. wait: whose time a wait for another program's lock takes.
    static Result<Database> open(const QString& path, OpenMode mode = OpenMode::Shared,
                                 LockWait wait = LockWait::UserAction);
    // Makes a new file holding the given tables (fails if the file exists).
    static Result<Database> create(const QString& path, const QList<TableDef>& tables);
    // Makes a new file from one of the shipped schemas (schemas::byName).
    static Result<Database> createFromSchema(const QString& path, const QString& schemaName,
                                             const QString& tableName = {});
    // Called, from the upkeep's own thread, while a text index is built for a file open()
    // opened, so the program can show how far it got. One handler for the process; empty
    // for none.
    static void setIndexProgress(IndexProgress progress);
    // Copies source into a new, compacted file dest (dest must not exist, or be an empty
    // file its caller made for the copy).
    static Status compact(const QString& source, const QString& dest);

    // Closes the database and every recordset opened on it, and stops the index upkeep of a
    // writable one; the last handle of an open dropped does the same. Safe twice.
    void close();
    bool isOpen() const;
    bool isReadOnly() const;
    QString path() const;

    // While on, pages go through a small page cache of SQLite's own (off after open): a
    // read of every row once (the keys of a start) then neither claims fresh memory for
    // every page it reads nor keeps them.
    void setSmallPageCache(bool on);

    // A plain index on a column the program sorts a table by, made once in a writable
    // file: the sort then reads the column from the index instead of every row. Not inside
    // a transaction or a read hold: the next sort outside one makes it.
    Status ensureOrderIndex(const QString& table, const QString& column);

    // A quick look over the whole file for damage (pages overwritten, cut short): Damaged
    // with the first fault found, or ok. Reads every page once, without the index checks.
    // A file another program holds while it writes cannot be read now: that is no damage,
    // the status says the file is in use. A verdict opens the file for writes (sound) or
    // shuts it for good (damaged; see WriteGuard).
    Status quickCheck() const;
    // A damage found put to the user: a notice naming the file (shown as `shownPath`) and
    // what to do. Every program says it in these words; what the storage found was logged
    // when it was found and is no word for the user.
    static QString damageNotice(const QString& shownPath);
    // The words for a file another program keeps open with a write-ahead log (WAL mode): a
    // compaction's hold of the file cannot share it with that program (ErrorCode::HeldInWalMode).
    static QString heldInWalModeNotice(const QString& path);
    // The words for a file in WAL mode opened read-only: such an open holds the file for itself,
    // which a file with a write-ahead log does not allow (ErrorCode::HeldInWalMode).
    static QString walModeReadOnlyNotice(const QString& path);
    // The words for a file a program cut off in a write left with its journal, seen by an
    // open that may not roll it back (ErrorCode::CutOffWrite).
    static QString cutOffWriteNotice(const QString& path);
    // The words for a file in WAL mode in a folder where this user may not write: the engine
    // reads such a file only with its log files beside it, which cannot be made there
    // (ErrorCode::WalLogNotMade).
    static QString walLogNotMadeNotice(const QString& path);

    // TableDefs: the user tables, and the fields of one table in schema order.
    QStringList tableNames() const;
    Result<TableDef> tableDef(const QString& table) const;
    bool hasTable(const QString& table) const;

    // A table name (bracketed or bare) or "SELECT ... FROM t [WHERE ...] [ORDER BY ...]"
    // of the old dialect. Dynaset is the updatable, ordered key set; Snapshot a frozen copy.
    Result<Recordset> openRecordset(const QString& source, RecordsetType type = RecordsetType::Dynaset);
    // The old CreateDynaset.
    Result<Recordset> createDynaset(const QString& source) { return openRecordset(source); }

    // Runs a statement of the old dialect: "DELETE FROM t [WHERE crit]",
    // "UPDATE t SET [c] = value, ... [WHERE crit]", "CREATE TABLE" / "DROP TABLE t".
    // Returns the number of rows touched.
    Result<int> execute(const QString& sql);

    // Creates a table in this database (used by the import into new databases).
    Status createTable(const TableDef& table);

    // One unit of work, as the old BeginTrans/CommitTrans/Rollback: the rows written in
    // between reach the file together (a bulk import stores its rows in one go instead
    // of syncing the disk for each) or, rolled back, not at all. Other opens of the file
    // see none of them before the commit. Transactions do not nest: a second begin fails.
    // With IndexWrites::AtCommit the text indexes take the rows appended in between with one
    // statement at the commit instead of one index write for each row (each write of an
    // index stores its pending terms anew); a search or a change of existing rows in between
    // first brings them up to date, so readers never see the difference. A failed commit
    // leaves the transaction open for the rollback.
    Status beginTransaction(IndexWrites writes = IndexWrites::EachRow);
    // Writes the rows appended so far into the text indexes an AtCommit transaction holds
    // back: a long run can spread that work along its progress instead of leaving all of it
    // to the commit. Nothing to do outside such a transaction.
    Status writeWaitingIndexes();
    Status commitTransaction();
    // Also after the engine rolled the transaction back itself: forgets what it held back.
    Status rollbackTransaction();
    // Whether a transaction is open. The engine may roll one back by itself when a write
    // fails (a full disk, a trigger's RAISE(ROLLBACK)): the rows written since the begin are
    // gone then, and each later write would be stored on its own. A run of many rows looks
    // after each one.
    bool inTransaction() const;

    // Reads of one piece, such as everything an open shows: from holdReads() until the
    // hold ends, no other program can change the file (a writer waits, as for any reader),
    // so every read of this database in between succeeds and sees one state of the file.
    // Taking it waits as a read does; InUse when the file is not to be had now. Held for a
    // moment only, never across a question to the user; a write of this database in
    // between is stored when the hold ends. Inside a transaction it holds nothing more.
    class ReadHold {
    public:
        ReadHold() = default;
        ReadHold(ReadHold&& other) noexcept : conn_(std::move(other.conn_)) {}
        ReadHold& operator=(ReadHold&& other) noexcept;
        ~ReadHold() { release(); }
        void release();

    private:
        friend class Database;
        std::shared_ptr<Connection> conn_;
    };
    Result<ReadHold> holdReads();

    // The same underlying object (old "Is" comparison).
    bool sameAs(const Database& other) const { return conn_ == other.conn_; }

    // For the benchmarks and the foreign-table loaders: the raw SQLite handle (or null).
    ::sqlite3* rawHandle() const;

private:
    static IndexProgress& indexProgress();
    explicit Database(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) {}
    std::shared_ptr<Connection> conn_;
};

} // namespace plat::db

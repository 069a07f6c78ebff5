#pragma once

#include "platform/db/LockBudget.h"
#include "platform/db/Schema.h"
#include "platform/db/Status.h"
#include "platform/db/TextIndex.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;

namespace plat::db {

class BesideStop;
class FileUse;
class RecordsetImpl;

// One open database file: the SQLite handle, its prepared statements and the record sets
// opened on it. Internal to the layer.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    ~Connection();

    // wait: whose time the waits for another program's lock take (see LockWait).
    static Result<std::shared_ptr<Connection>> open(const QString& path, bool readOnly, bool create,
                                                    LockWait wait = LockWait::UserAction);
    // A connection of its own for one piece of work beside the program's (a search of every
    // row, the index upkeep, the whole-file check), on whatever thread does it: shared and
    // writable, it takes the file into use as every open does, and stays out of the write
    // guard, which only the program's own connections answer to. A stop ends every wait and
    // every statement under way or to come at once. A file that reads as no database at all
    // is damaged: the program had it open before. stop outlives the connection.
    static Result<std::shared_ptr<Connection>> openAside(const QString& path, LockWait wait,
                                                         BesideStop& stop);

    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool readOnly() const { return readOnly_; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // A statement of the cache, the holder's alone while the handle lives: nobody else
    // resets or finalizes it meanwhile. It goes back to the cache (reset, bindings
    // cleared) with the handle. A handle lives no longer than its connection.
    class Statement {
    public:
        Statement() = default;
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        ~Statement();
        sqlite3_stmt* get() const { return st_; }

    private:
        friend class Connection;
        Statement(Connection* conn, QString sql, sqlite3_stmt* st)
            : conn_(conn), sql_(std::move(sql)), st_(st) {}
        void release();
        Connection* conn_ = nullptr;
        QString sql_;
        sqlite3_stmt* st_ = nullptr;
    };

    // A statement for the text: the cache's own when no one holds it, else a fresh one
    // (a text used within its own use gets one of its own). Reset, no values bound.
    Result<Statement> prepare(const QString& sql);
    // A statement of the caller's own, to finalize itself.
    Result<sqlite3_stmt*> prepareOwned(const QString& sql);
    static Status bind(sqlite3_stmt* st, const QVariantList& params, int first = 1);
    // The value as bind() binds it, as the result of an SQL function of the layer's own.
    static void result(sqlite3_context* ctx, const QVariant& v);
    Status exec(const QString& sql, const QVariantList& params = {}, int* changes = nullptr);
    // While on, a small page cache (pages read once, as a start reads them); off at open.
    void setSmallPageCache(bool on);
    // Runs the statement with SQLite's usual page cache of 2 MB, whatever the connection's own
    // (the small one, or the wide one of the program's own connections): making an index sorts
    // every row in memory as large as the cache.
    Status execWithUsualPageCache(const QString& sql);
    // Before a read of many rows: a connection of the program's own that has read more pages
    // than its file holds reads it again, and keeps its pages from now on.
    void widenCacheWhenReadAgain();
    Status lastError(const QString& what) const;
    // The one wording of a damaged file at path, in the user's words: the file named and
    // the backup asked for. What the storage found goes to the log, not to the user.
    static Status damaged(const QString& path, const QString& detail);

    // Counts every write through any connection of this process to this file, so record
    // sets know when their cached rows may be stale.
    quint64 changeStamp() const { return stamp_ ? stamp_->load(std::memory_order_relaxed) : 0; }
    void noteWrite();
    // Changes when another connection (this process or another) has changed the file.
    qint64 dataVersion();
    // Tests: how often dataVersion looked at a file since the program's start.
    static quint64 dataVersionLooks();
    // What dataVersion gives after one commit of this connection's own, taken from before
    // under the write lock: the file's counter moves by one, SQLite's own count not at all.
    static qint64 afterOwnCommit(qint64 before);

    Result<TableDef> tableDef(const QString& table);
    QStringList tableNames(); // empty also when the list could not be read
    Result<QStringList> readTableNames();
    // The tables changed (an index made or dropped): every connection of this process to
    // the file reads their descriptions again.
    void forgetTableDefs();

    Status createTable(const TableDef& table);
    static QString declaration(const FieldDef& field, bool primaryKey);
    static FieldDef fieldFromDeclaration(const QString& name, const QString& declared, bool primaryKey);

    void addRecordset(const std::shared_ptr<RecordsetImpl>& rs);

    // Text indexes whose appended rows wait for one write (see Database::beginTransaction).
    // While rows wait, a statement that reads an index or changes existing rows first writes
    // them, so nothing sees or changes an index out of step with its table.
    Status holdBackTextIndexes();
    Status catchUpTextIndexes();     // writes the rows waiting so far; the triggers stay out
    Status resumeTextIndexes();      // writes the waiting rows and the triggers, before a commit
    void forgetWaitingTextIndexes(); // after a rollback, which took back the triggers' removal

    static QString noDatabase();

    // While on, the storage refuses every statement that would change the file (rows,
    // indexes, tables); the temporary storage stays writable. See WriteGuard.
    void refuseWrites(bool on);
    bool refusingWrites() const { return refusingWrites_; }
    // The file's indexes are seen to beside the window (IndexUpkeep) for this open, until it
    // closes, whether by close() or by its last handle dropped.
    void seeToIndexes(const IndexProgress& progress);
    // Runs then once the file takes writes again (at once when it does now).
    void putOffUntilWritable(std::function<void()> then);
    std::function<void()> takePutOffWrites() { return std::exchange(putOff_, {}); }

private:
    Connection() = default;
    static Result<std::shared_ptr<Connection>> open(const QString& path, bool readOnly, bool create,
                                                    LockWait wait, BesideStop* stop);
    static int waitForLock(void* self, int tries);
    static int refuseFileWrites(void* self, int action, const char* a1, const char* a2, const char* dbName,
                                const char* trigger);
    // Whether table is one the engine keeps a spatial index of the file in, as the schema was
    // last read: asked while a statement is prepared, it runs no SQL. After a change of the
    // file since, it says no and asks for the schema to be read again.
    bool spatialIndexPart(const char* table);
    // Reads which spatial indexes the file has, when the file changed since the last look
    // and its schema with it; runs SQL, so never while a statement is prepared.
    void knowSpatialIndexes();
    unsigned pagerVersion() const; // SQLite's count of the file's changes this connection saw
    qint64 fileVersion();          // dataVersion without counting the look
    static int stopped(void* stop);
    Status catchUpTextIndexes(const QString& before);
    Status writeWaitingIndexes(Status (*write)(Connection&, TextIndex::Waiting&));
    void giveBack(const QString& sql, sqlite3_stmt* st);
    sqlite3* db_ = nullptr;
    std::shared_ptr<FileUse> use_; // given up after the handle is closed
    QString path_;
    bool readOnly_ = false;
    LockWait lockWait_ = LockWait::UserAction;
    BesideStop* stop_ = nullptr;                    // work beside the window: out of the write guard
    QDeadlineTimer lockDeadline_;                   // of the wait under way
    std::optional<QDeadlineTimer> ownWorkDeadline_; // of the wait for the program's own work
    // The wait just given up ended while own work held the file: told once, by the refusal of
    // the statement that waited, and forgotten when another statement begins.
    mutable bool heldByOwnWork_ = false;
    std::optional<QDeadlineTimer> openDeadline_; // the open's, shared by its first read
    bool smallPageCache_ = false;
    // The program's own connections may widen their page cache (see kWideCache), once.
    bool mayWiden_ = false;
    bool wideCache_ = false;
    int filePages_ = 0; // the file's pages at the last look
    const QString& ownPageCache() const;
    // Only the statements no handle holds.
    QHash<QString, sqlite3_stmt*> cache_;
    QHash<QString, TableDef> tableDefs_; // by lower-case name
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets_;
    std::shared_ptr<std::atomic<quint64>> stamp_;
    std::shared_ptr<std::atomic<quint64>> tablesChanged_; // by any connection of the file
    quint64 tablesSeen_ = 0;                              // when tableDefs_ were read
    std::vector<TextIndex::Waiting> waiting_;
    bool writingIndexes_ = false;
    bool refusingWrites_ = false;
    // The tables of the file's spatial indexes (lower-case), the only ones a refusing
    // connection writes; read at the pager's version spatialSeen_, with the schema's cookie.
    QSet<QByteArray> spatialParts_;
    std::optional<unsigned> spatialSeen_;
    qint64 spatialFile_ = -1; // the file's dataVersion then
    bool knowingSpatial_ = false;
    int spatialCookie_ = -1;
    bool spatialAsked_ = false; // a spatial index's write was refused for a stale look
    QString upkeepKey_;         // of the upkeep this open started, empty for none
    std::function<void()> putOff_;
};

} // namespace plat::db

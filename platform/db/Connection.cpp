#include "platform/db/Connection.h"

#include "platform/db/BeforeRead.h"
#include "platform/db/BesideWork.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/FileLayer.h"
#include "platform/db/FileUse.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/TextIndex.h"
#include "platform/db/WriteGuard.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace plat::db {

namespace {

// One counter per file and theme for every connection of this process.
std::shared_ptr<std::atomic<quint64>> counterFor(const QString& canonicalPath, const char* theme) {
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<std::atomic<quint64>>> counters;
    QMutexLocker lock(&mutex);
    const QString key = QLatin1StringView(theme) + u':' + canonicalPath;
    auto s = counters.value(key).lock();
    if (!s) {
        s = std::make_shared<std::atomic<quint64>>(1);
        counters.insert(key, s);
    }
    return s;
}

// A declared type that gives the column TEXT affinity: its numbers are stored as texts, so
// all its values but Null and blobs sort as texts do.
bool textAffinity(const QString& declared) {
    const QString d = declared.toUpper();
    return !d.contains(u"INT") && (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT"));
}

// The module a virtual table's schema text names ("CREATE VIRTUAL TABLE <name> USING
// <module>(...)", names quoted or not), lower-case; nothing for any other text.
std::optional<QByteArray> moduleOf(QByteArrayView sql) {
    qsizetype i = 0;
    const auto space = [&] {
        while (i < sql.size() && std::isspace(uchar(sql[i])))
            ++i;
    };
    const auto identifierChar = [&](qsizetype at) {
        const uchar c = uchar(sql[at]);
        return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
    };
    const auto keyword = [&](QByteArrayView word) {
        space();
        if (sql.size() - i < word.size() || qstrnicmp(sql.data() + i, word.size(), word.data(), word.size()))
            return false;
        i += word.size();
        return i == sql.size() || !identifierChar(i);
    };
    const auto name = [&]() -> std::optional<QByteArray> {
        space();
        if (i == sql.size())
            return std::nullopt;
        const char open = sql[i];
        if (open == '"' || open == '\'' || open == '`' || open == '[') {
            const char close = open == '[' ? ']' : open;
            QByteArray out;
            for (++i; i < sql.size(); ++i) {
                if (sql[i] != close) {
                    out += sql[i];
                } else if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                    out += close; // a doubled quote stands for one
                    ++i;
                } else {
                    ++i;
                    return out;
                }
            }
            return std::nullopt;
        }
        const qsizetype from = i;
        while (i < sql.size() && identifierChar(i))
            ++i;
        return i > from ? std::optional(sql.sliced(from, i - from).toByteArray()) : std::nullopt;
    };
    if (!keyword("CREATE") || !keyword("VIRTUAL") || !keyword("TABLE") || !name())
        return std::nullopt;
    space();
    if (i < sql.size() && sql[i] == '.') { // schema.table
        ++i;
        if (!name())
            return std::nullopt;
    }
    if (!keyword("USING"))
        return std::nullopt;
    const auto module = name();
    return module ? std::optional(module->toLower()) : std::nullopt;
}

// The virtual tables of the file's schema with their modules (see moduleOf); nothing when
// the schema could not be read.
std::optional<std::vector<std::pair<QByteArray, QByteArray>>> virtualTables(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND sql LIKE "
                           "'CREATE VIRTUAL TABLE%'",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto text = [st](int i) {
            return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i));
        };
        if (const auto module = moduleOf(text(1)))
            tables.emplace_back(text(0).toByteArray(), *module);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return tables;
}

// A table of the file whose module this engine lacks: the engine says no more than "no such
// module: <name>", with no code of its own, so the file's schema tells which table needs it.
// The words name the table and what it needs, never a fault of the file.
std::optional<Status> lackedModule(sqlite3* db, int code, const QString& detail) {
    static const QLatin1StringView said("no such module: ");
    if (code != SQLITE_ERROR || !detail.startsWith(said))
        return std::nullopt;
    const QString module = detail.mid(said.size()).trimmed();
    QStringList tables;
    if (const auto all = virtualTables(db))
        for (const auto& [name, named] : *all)
            if (QString::fromUtf8(named).compare(module, Qt::CaseInsensitive) == 0)
                tables << QString::fromUtf8(name);
    const QString needs = tables.size() == 1 ? QStringLiteral("Die Tabelle %1 braucht").arg(tables.first())
                          : tables.isEmpty()
                              ? QStringLiteral("Die Datei braucht")
                              : QStringLiteral("Die Tabellen %1 brauchen").arg(tables.join(u", "));
    return Status(
        ErrorCode::SqlError,
        QStringLiteral("%1 das Tabellenmodul „%2“, das in diesem Programm fehlt.").arg(needs, module));
}

bool binaryCollation(sqlite3* db, const QString& table, const QString& column) {
    const char* collation = nullptr;
    return sqlite3_table_column_metadata(db, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                         nullptr, &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
           collation && qstricmp(collation, "BINARY") == 0;
}

// Pragmas that change the file rather than this connection, when given a value.
bool changesFile(const char* pragma) {
    static const char* const names[] = {"user_version", "application_id", "journal_mode",   "page_size",
                                        "auto_vacuum",  "schema_version", "writable_schema"};
    for (const char* n : names)
        if (pragma && qstricmp(pragma, n) == 0)
            return true;
    return false;
}

// The tables the engine keeps a spatial index (R*Tree) in, by the ends the module gives their
// names.
constexpr const char* kSpatialIndexParts[] = {"_node", "_rowid", "_parent"};

bool spatialIndexModule(const QByteArray& module) {
    return module == "rtree" || module == "rtree_i32";
}

} // namespace

// Refuses, while it is installed, whatever would change the main file. Asked while a
// statement is prepared; installing it again sends every prepared statement through it.
int Connection::refuseFileWrites(void* self, int action, const char* a1, const char* a2, const char* dbName,
                                 const char*) {
    const bool temp = dbName && qstrcmp(dbName, "temp") == 0;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // The schema table is written only by a change of the schema, refused by its own
        // action below; a text index declaring itself to a new connection "updates" it too.
        if (a1 && qstrcmp(a1, "sqlite_master") == 0)
            return SQLITE_OK;
        // A spatial index prepares the writes of its own tables when it is first read: they
        // run only through a write of the index itself, which is refused here. Only the
        // tables of a spatial index the file has, whatever other tables are named.
        if (a1 && dbName && qstrcmp(dbName, "main") == 0 &&
            static_cast<Connection*>(self)->spatialIndexPart(a1))
            return SQLITE_OK;
        return temp ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_ANALYZE:
    case SQLITE_REINDEX:
        return temp ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        return a2 && !temp && changesFile(a1) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

unsigned Connection::pagerVersion() const {
    unsigned version = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

bool Connection::spatialIndexPart(const char* table) {
    const QByteArray name = QByteArray(table).toLower(); // as the engine compares names
    if (std::none_of(std::begin(kSpatialIndexParts), std::end(kSpatialIndexParts),
                     [&](const char* part) { return name.endsWith(part); }))
        return false;
    // The file changed since the schema was read: another program may have changed it.
    if (spatialSeen_ != pagerVersion()) {
        spatialAsked_ = true;
        return false;
    }
    return spatialParts_.contains(name);
}

void Connection::knowSpatialIndexes() {
    if (knowingSpatial_)
        return;
    // The file as it is now, not only as the engine last read it: a statement prepared
    // before reads another program's change of the schema at its step, and prepares itself
    // again then.
    knowingSpatial_ = true;
    const qint64 file = fileVersion();
    knowingSpatial_ = false;
    if (spatialSeen_ == pagerVersion() && file == spatialFile_ && file != -1)
        return;
    spatialFile_ = file;
    // Another program's change (or a write of the program's own before the refusal): the
    // tables are read anew only when the schema changed.
    int cookie = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        cookie = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (spatialSeen_ && cookie != -1 && cookie == spatialCookie_) {
        spatialSeen_ = pagerVersion();
        return;
    }
    spatialSeen_.reset();
    spatialParts_.clear();
    const auto tables = virtualTables(db_);
    if (!tables)
        return;
    for (const auto& [name, module] : *tables)
        if (spatialIndexModule(module))
            for (const char* part : kSpatialIndexParts)
                spatialParts_.insert(name.toLower() + part);
    spatialCookie_ = cookie;
    spatialSeen_ = pagerVersion();
}

namespace {

// A wait for the program's own work beside the window, which gives way at once (a commit
// under way ends first): the window waits for it this long, even where the stretch's budget
// is spent.
constexpr int kOwnWorkMs = 1000;

// The page caches of a connection (negative sizes count KiB). SQLite's usual 2 MB also bounds
// the memory of a sort of SQLite's own (making an index): a larger one made such sorts slower.
const QString kSmallCache = QStringLiteral("PRAGMA cache_size=-256");
const QString kSortCache = QStringLiteral("PRAGMA cache_size=-2000");
// The program's own connections read whole tables again and again (walks in name order, finds,
// counts, the searches' one statement per column). Without a memory map each page not in the
// cache is a system call of its own, and a table of 100,000 entries (28 MB) goes through the
// usual 2 MB anew for every walk: this cache keeps it, bounded whatever the file's size. Fresh
// memory for every page costs a page fault each, more than a read that reuses the usual cache's
// buffers: a connection takes it only once it has read more pages than its file holds, so a
// work that reads the file once stays as it was. SQLite drops the pages when another program has
// changed the file.
const QString kWideCache = QStringLiteral("PRAGMA cache_size=-65536");

// Whether this user (its effective rights, not those it started with) may make files in the
// file's folder.
bool folderWritable(const QString& path) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK,
                       AT_EACCESS) == 0;
}

} // namespace

QString Connection::noDatabase() {
    return QStringLiteral("Die Datenbank ist nicht geöffnet.");
}

Connection::~Connection() {
    close();
}

int Connection::waitForLock(void* self, int tries) {
    auto* c = static_cast<Connection*>(self);
    // A new wait asks for its deadline: on the window thread what is left of the action's.
    if (tries == 0) {
        c->lockDeadline_ = c->openDeadline_ ? *c->openDeadline_ : LockBudget::deadline(c->lockWait_);
        c->ownWorkDeadline_.reset();
        c->heldByOwnWork_ = false;
    }
    // The program's own index upkeep or check of the file's indexes may be what holds the
    // lock: they give way to the program's own reads and writes at once, and are waited for
    // meanwhile, whatever is left of the wait's budget. Asked at every try: one that takes the
    // file meanwhile too.
    const QDeadlineTimer ownWork = c->ownWorkDeadline_.value_or(QDeadlineTimer(kOwnWorkMs));
    bool ownWorkInWay = false;
    if (!c->stop_) {
        const bool upkeep = IndexUpkeep::letIn(c->path_, ownWork);
        ownWorkInWay = BesideWork::letIn(c->path_, ownWork) || upkeep;
    }
    if (ownWorkInWay && !c->ownWorkDeadline_)
        c->ownWorkDeadline_ = ownWork;
    qint64 left = c->lockDeadline_.remainingTime();
    if (ownWorkInWay)
        left = std::max(left, c->ownWorkDeadline_->remainingTime());
    if (left <= 0 || (c->stop_ && c->stop_->stopped())) {
        c->heldByOwnWork_ = ownWorkInWay;
        return 0;
    }
    // Short steps first, as the engine's own wait: most writes of others end at once.
    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = kSteps[std::min<size_t>(size_t(tries), std::size(kSteps) - 1)];
    LockBudget::waited(sqlite3_sleep(int(std::min<qint64>(step, left))));
    return 1;
}

int Connection::stopped(void* stop) {
    return static_cast<const BesideStop*>(stop)->stopped() ? 1 : 0;
}

Result<std::shared_ptr<Connection>> Connection::openAside(const QString& path, LockWait wait,
                                                          BesideStop& stop) {
    return open(path, false, false, wait, &stop);
}

Result<std::shared_ptr<Connection>> Connection::open(const QString& path, bool readOnly, bool create,
                                                     LockWait wait) {
    return open(path, readOnly, create, wait, nullptr);
}

Result<std::shared_ptr<Connection>> Connection::open(const QString& path, bool readOnly, bool create,
                                                     LockWait wait, BesideStop* stop) {
    const QFileInfo info(path);
    if (!create && !info.isFile())
        return Status(ErrorCode::FileNotFound,
                      QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(path));
    if (create && info.exists())
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datei \"%1\" ist bereits vorhanden.").arg(path));

    std::shared_ptr<Connection> c(new Connection());
    // One wait for another program, whatever it does with the file: the wait for a
    // compaction and the wait for a write share one deadline.
    const QDeadlineTimer deadline = LockBudget::deadline(wait);
    c->lockWait_ = wait;
    c->stop_ = stop;
    // An existing file is taken into use before SQLite opens it, so that a compaction
    // cannot put another file under the name in between.
    if (!create) {
        auto use = FileUse::shared(path, deadline, stop ? &stop->flag() : nullptr);
        if (!use)
            return use.status();
        c->use_ = *use;
    }
    c->path_ = path;
    c->readOnly_ = readOnly;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    flags |= SQLITE_OPEN_NOMUTEX;
    const QByteArray file = QFile::encodeName(path);
    FileLayer::install();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        return Status(create ? ErrorCode::CannotCreate : ErrorCode::CannotOpen,
                      QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden (%2).").arg(path, msg));
    }
    c->db_ = db;
    if (stop)
        stop->enter(db);
    if (create) {
        auto use = FileUse::shared(path, QDeadlineTimer(0));
        if (!use) {
            c->close();
            return use.status();
        }
        c->use_ = *use;
    }
    sqlite3_extended_result_codes(db, 1);
    c->openDeadline_ = deadline;
    sqlite3_busy_handler(db, &Connection::waitForLock, c.get());
    // A stop ends the statement under way and every one after it, not only the wait.
    if (stop)
        sqlite3_progress_handler(db, 1000, &Connection::stopped, stop);
    if (!SqlFunctions::registerAll(db)) {
        c->close();
        return Status(ErrorCode::CannotOpen,
                      QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden.").arg(path));
    }
    if (readOnly)
        c->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // The first read of the file, before any setting that reads its schema: a file another
    // program holds is waited for here once, and a file that is not one of our databases
    // is refused here, not at the first read.
    const Status firstRead = c->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    c->openDeadline_.reset();
    if (auto st = firstRead; !st) {
        // A file another program holds while it writes is no damaged file.
        const int extended = sqlite3_extended_errcode(c->db_);
        const int code = extended & 0xFF;
        const QString detail = QString::fromUtf8(sqlite3_errmsg(c->db_));
        c->close();
        // What was seen, never "not valid" for a database: its header says it is one.
        const QByteArray header = EngineFile(path).read(0, 20);
        const bool database = header.startsWith(QByteArray("SQLite format 3", 16));
        if (extended == SQLITE_READONLY_ROLLBACK)
            return Status(ErrorCode::CutOffWrite, Database::cutOffWriteNotice(path));
        const bool walMode = database && header.size() == 20 && (header[18] == 2 || header[19] == 2);
        // The engine reads a file in WAL mode only with its log files beside it; in a folder
        // this user may not write they cannot be made. Without them nobody shares the file in
        // WAL mode either: a lock refused here is for want of the log, not another program's.
        if (walMode && (extended == SQLITE_READONLY_DIRECTORY ||
                        (!folderWritable(path) && (code == SQLITE_CANTOPEN || code == SQLITE_READONLY ||
                                                   ((code == SQLITE_BUSY || extended == SQLITE_IOERR_LOCK) &&
                                                    !QFileInfo::exists(path + QStringLiteral("-shm")))))))
            return Status(ErrorCode::WalLogNotMade, Database::walLogNotMadeNotice(path));
        if (walMode && (extended == SQLITE_IOERR_LOCK || (readOnly && code == SQLITE_BUSY)))
            return Status(ErrorCode::HeldInWalMode, Database::walModeReadOnlyNotice(path));
        if ((stop || database) && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB))
            return damaged(path, detail);
        if (st.code() == ErrorCode::BeingPrepared)
            return IndexUpkeep::inTheWay(path);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return Status(ErrorCode::InUse,
                          QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Programm benutzt. "
                                         "Bitte versuchen Sie es in einem Augenblick erneut.")
                              .arg(path));
        return Status(ErrorCode::CannotOpen,
                      QStringLiteral("Die Datei \"%1\" ist keine gültige Datenbank.").arg(path));
    }
    // Plain reads, never a memory map, also where SQLite's own file layer is in use (see
    // FileLayer): another program may cut the file in the middle of a read.
    c->exec(QStringLiteral("PRAGMA mmap_size=0"));
    // Work beside the window reads once, through the usual cache.
    c->mayWiden_ = !stop;
    // A snapshot copies its rows into the temporary storage and reads them back: large
    // pages there make few large writes and reads, in a page cache of the same bound.
    c->exec(QStringLiteral("PRAGMA temp.page_size=65536"));
    const QString canonical = QFileInfo(path).canonicalFilePath();
    c->stamp_ = counterFor(canonical, "writes");
    c->tablesChanged_ = counterFor(canonical, "tables");
    c->tablesSeen_ = c->tablesChanged_->load();
    // A file made just now holds nothing to be damaged, whatever was under its name before.
    if (create)
        WriteGuard::set(path, WriteGuard::State::Free);
    if (!stop)
        WriteGuard::attach(*c);
    return c;
}

void Connection::setSmallPageCache(bool on) {
    // Pages read once (a start's keys) take turns in a few buffers instead of each claiming
    // fresh memory up to the usual bound.
    smallPageCache_ = on;
    exec(ownPageCache());
}

void Connection::widenCacheWhenReadAgain() {
    if (!mayWiden_ || wideCache_ || !db_)
        return;
    int misses = 0, highest = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    if (misses <= filePages_)
        return;
    // The file may have grown since the last look.
    auto st = prepare(QStringLiteral("PRAGMA page_count"));
    if (!st)
        return;
    filePages_ = sqlite3_step(st->get()) == SQLITE_ROW ? sqlite3_column_int(st->get(), 0) : misses;
    sqlite3_reset(st->get());
    if (misses <= filePages_)
        return;
    wideCache_ = true;
    if (!smallPageCache_)
        exec(kWideCache);
}

const QString& Connection::ownPageCache() const {
    return smallPageCache_ ? kSmallCache : wideCache_ ? kWideCache : kSortCache;
}

Status Connection::execWithUsualPageCache(const QString& sql) {
    if (ownPageCache() == kSortCache)
        return exec(sql);
    exec(kSortCache);
    const Status done = exec(sql);
    exec(ownPageCache());
    return done;
}

void Connection::close() {
    if (!db_)
        return;
    // What the program started beside the window for this open ends with it.
    if (!upkeepKey_.isEmpty())
        IndexUpkeep::stop(std::exchange(upkeepKey_, {}), this);
    for (auto& w : recordsets_)
        if (auto rs = w.lock())
            rs->close();
    recordsets_.clear();
    for (sqlite3_stmt* st : std::as_const(cache_))
        sqlite3_finalize(st);
    cache_.clear();
    tableDefs_.clear();
    waiting_.clear();
    WriteGuard::detach(*this);
    refusingWrites_ = false;
    putOff_ = {};
    if (stop_)
        stop_->leave(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    use_.reset();
}

void Connection::refuseWrites(bool on) {
    if (!db_ || on == refusingWrites_)
        return;
    refusingWrites_ = on;
    // Installing the authorizer expires every prepared statement, so a write prepared while
    // the file was free is looked at again before it runs.
    if (on)
        sqlite3_set_authorizer(db_, &Connection::refuseFileWrites, this);
    else
        sqlite3_set_authorizer(db_, nullptr, nullptr);
    // The tables of a spatial index pass the refusal for the index's own writes; a statement
    // of the program's own writing them directly is refused by the engine.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, on ? 1 : 0, nullptr);
}

void Connection::seeToIndexes(const IndexProgress& progress) {
    if (!db_ || readOnly_ || stop_)
        return;
    upkeepKey_ = IndexUpkeep::start(path_, this, progress);
}

void Connection::putOffUntilWritable(std::function<void()> then) {
    if (!refusingWrites_) {
        then();
        return;
    }
    putOff_ = std::move(then);
}

void Connection::addRecordset(const std::shared_ptr<RecordsetImpl>& rs) {
    // Drop the entries of closed sets now and then.
    if (recordsets_.size() > 64)
        std::erase_if(recordsets_, [](const std::weak_ptr<RecordsetImpl>& w) { return w.expired(); });
    recordsets_.push_back(rs);
}

void Connection::noteWrite() {
    if (stamp_)
        stamp_->fetch_add(1, std::memory_order_relaxed);
}

namespace {
std::atomic<quint64> versionLooks{0};
} // namespace

quint64 Connection::dataVersionLooks() {
    return versionLooks.load(std::memory_order_relaxed);
}

qint64 Connection::dataVersion() {
    versionLooks.fetch_add(1, std::memory_order_relaxed);
    return fileVersion();
}

qint64 Connection::fileVersion() {
    // With a rollback journal every commit raises the change counter in the file's header.
    // Read through SQLite's own handle it costs no lock and no look for a journal, which a
    // walk of finds would otherwise pay at every step; a commit under way is either seen
    // or not yet begun.
    sqlite3_file* file = nullptr;
    if (db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
        file->pMethods) {
        // A file cut short reads short, which is no success.
        unsigned char h[10]; // from the write version (offset 18) to the counter (24..27)
        if (file->pMethods->xRead(file, h, sizeof h, 18) == SQLITE_OK && h[0] == 1)
            return qint64(h[6]) << 24 | qint64(h[7]) << 16 | qint64(h[8]) << 8 | h[9];
    }
    // An empty file, or one with a write-ahead log, whose commits leave the header be: what
    // SQLite counts, apart from the counters above.
    auto st = prepare(QStringLiteral("PRAGMA data_version"));
    if (!st)
        return -1;
    const qint64 v = sqlite3_step(st->get()) == SQLITE_ROW ? sqlite3_column_int64(st->get(), 0) : -1;
    sqlite3_reset(st->get());
    return v < 0 ? v : v + (qint64(1) << 32);
}

qint64 Connection::afterOwnCommit(qint64 before) {
    if (before < 0 || before >= (qint64(1) << 32))
        return before;
    return (before + 1) & 0xFFFFFFFF;
}

Status Connection::lastError(const QString& what) const {
    if (!db_)
        return Status(ErrorCode::NotOpen, noDatabase());
    const int extended = sqlite3_extended_errcode(db_);
    const int code = extended & 0xFF;
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
    // The file was replaced under the open database (another program compacted or restored
    // it): what is open here is the old file, which takes nothing any more.
    if (extended == SQLITE_READONLY_DBMOVED)
        return Status(
            ErrorCode::ReadOnly,
            QStringLiteral("Die Datenbank wurde inzwischen von einem anderen Programm ersetzt (zum "
                           "Beispiel komprimiert). Bitte öffnen Sie sie erneut, bevor Sie Änderungen "
                           "speichern."));
    // A statement refused while prepared says so in its message; one refused when prepared
    // again at its step carries the code.
    if (refusingWrites_ && (code == SQLITE_AUTH || detail == QLatin1String("not authorized") ||
                            (code == SQLITE_ERROR && detail.endsWith(QLatin1String(" may not be modified")))))
        if (Status refused = WriteGuard::refusal(path_); !refused)
            return refused;
    if (code == SQLITE_READONLY)
        return Status(ErrorCode::ReadOnly, QStringLiteral("Die Datenbank ist schreibgeschützt geöffnet."));
    if (code == SQLITE_FULL)
        return Status(ErrorCode::DiskFull,
                      QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei. Bitte schaffen Sie Platz "
                                     "und speichern Sie dann erneut."));
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return damaged(path_, detail);
    if ((code == SQLITE_BUSY || code == SQLITE_LOCKED) && std::exchange(heldByOwnWork_, false))
        return IndexUpkeep::inTheWay();
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        // The engine's words ("database is locked") tell a user nothing more.
        return Status(ErrorCode::InUse,
                      QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt."));
    if (auto lacked = lackedModule(db_, code, detail))
        return *lacked;
    if (code == SQLITE_CONSTRAINT)
        return Status(extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY
                          ? ErrorCode::Duplicate
                          : ErrorCode::Refused,
                      QStringLiteral("%1: %2").arg(what, detail));
    return Status(ErrorCode::SqlError, QStringLiteral("%1: %2").arg(what, detail));
}

Status Connection::damaged(const QString& path, const QString& detail) {
    const QString shown = QDir::toNativeSeparators(path);
    qWarning().noquote() << QStringLiteral("%1: %2").arg(shown, detail);
    return Status(
        ErrorCode::Damaged,
        QStringLiteral("Die Datenbank %1 ist beschädigt. Bitte stellen Sie eine Sicherung wieder her.")
            .arg(shown));
}

Status Connection::holdBackTextIndexes() {
    auto held = TextIndex::holdBack(*this);
    if (!held)
        return held.status();
    waiting_ = std::move(held.value());
    return {};
}

Status Connection::writeWaitingIndexes(Status (*write)(Connection&, TextIndex::Waiting&)) {
    writingIndexes_ = true;
    Status st;
    for (TextIndex::Waiting& index : waiting_)
        if (st = write(*this, index); !st)
            break;
    writingIndexes_ = false;
    return st;
}

Status Connection::catchUpTextIndexes(const QString& before) {
    if (waiting_.empty() || writingIndexes_ || !TextIndex::needsIndexInStep(before))
        return {};
    return writeWaitingIndexes(&TextIndex::catchUp);
}

Status Connection::catchUpTextIndexes() {
    return writeWaitingIndexes(&TextIndex::catchUp);
}

Status Connection::resumeTextIndexes() {
    Status st = writeWaitingIndexes(&TextIndex::resume);
    if (st)
        waiting_.clear();
    return st;
}

void Connection::forgetWaitingTextIndexes() {
    waiting_.clear();
}

Result<sqlite3_stmt*> Connection::prepareOwned(const QString& sql) {
    if (!db_)
        return Status(ErrorCode::NotOpen, noDatabase());
    heldByOwnWork_ = false;
    if (auto st = catchUpTextIndexes(sql); !st)
        return st;
    const QByteArray u = sql.toUtf8();
    // The tables of the file's spatial indexes, known before the refusal is asked.
    spatialAsked_ = false;
    if (refusingWrites_)
        knowSpatialIndexes();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, nullptr);
    // The statement read a schema another program changed meanwhile: read it too, once.
    if (rc != SQLITE_OK && spatialAsked_) {
        sqlite3_finalize(std::exchange(st, nullptr));
        knowSpatialIndexes();
        rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, nullptr);
    }
    if (rc != SQLITE_OK || !st)
        return lastError(QStringLiteral("Fehler in der Abfrage"));
    return st;
}

Result<Connection::Statement> Connection::prepare(const QString& sql) {
    if (!db_)
        return Status(ErrorCode::NotOpen, noDatabase());
    heldByOwnWork_ = false;
    // Out of the cache while held, so that nothing the holder calls meanwhile (the
    // index writes below among them) resets it or lets it go with a full cache.
    if (sqlite3_stmt* cached = cache_.take(sql)) {
        Statement held(this, sql, cached);
        if (refusingWrites_)
            knowSpatialIndexes();
        if (auto caught = catchUpTextIndexes(sql); !caught)
            return caught;
        return held;
    }
    auto st = prepareOwned(sql);
    if (!st)
        return st.status();
    return Statement(this, sql, st.value());
}

void Connection::giveBack(const QString& sql, sqlite3_stmt* st) {
    // After a close, or when the cache took another statement of the text meanwhile
    // (a text used within its own use), the statement goes.
    if (!db_ || cache_.contains(sql)) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (cache_.size() > 200) {
        for (sqlite3_stmt* old : std::as_const(cache_))
            sqlite3_finalize(old);
        cache_.clear();
    }
    cache_.insert(sql, st);
}

Connection::Statement::Statement(Statement&& other) noexcept
    : conn_(std::exchange(other.conn_, nullptr)), sql_(std::move(other.sql_)),
      st_(std::exchange(other.st_, nullptr)) {}

Connection::Statement& Connection::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        release();
        conn_ = std::exchange(other.conn_, nullptr);
        sql_ = std::move(other.sql_);
        st_ = std::exchange(other.st_, nullptr);
    }
    return *this;
}

Connection::Statement::~Statement() {
    release();
}

void Connection::Statement::release() {
    if (st_)
        conn_->giveBack(sql_, st_);
    st_ = nullptr;
    conn_ = nullptr;
}

namespace {

// The one mapping of a value to SQLite's: put gets the value as SQLite stores it.
template <class Put> int putValue(const QVariant& v, Put&& put) {
    if (v.isNull())
        return put(nullptr);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return put(qint64(v.toBool() ? -1 : 0));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return put(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return put(v.toDouble());
    case QMetaType::QByteArray:
        return put(v.toByteArray());
    case QMetaType::QDateTime:
        return put(v.toDateTime().toString(Qt::ISODate));
    case QMetaType::QDate:
        return put(QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODate));
    default:
        return put(v.toString());
    }
}

} // namespace

Status Connection::bind(sqlite3_stmt* st, const QVariantList& params, int first) {
    for (int i = 0; i < params.size(); ++i) {
        const int k = first + i;
        const int rc = putValue(params[i], [st, k](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return sqlite3_bind_null(st, k);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return sqlite3_bind_int64(st, k, x);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(st, k, x);
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                return sqlite3_bind_blob(st, k, x.constData(), int(x.size()), SQLITE_TRANSIENT);
            } else {
                const QByteArray u = x.toUtf8();
                return sqlite3_bind_text(st, k, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        });
        if (rc != SQLITE_OK)
            return Status(ErrorCode::SqlError, QStringLiteral("Ein Wert konnte nicht übergeben werden."));
    }
    return {};
}

void Connection::result(sqlite3_context* ctx, const QVariant& v) {
    putValue(v, [ctx](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            sqlite3_result_null(ctx);
        } else if constexpr (std::is_same_v<T, qint64>) {
            sqlite3_result_int64(ctx, x);
        } else if constexpr (std::is_same_v<T, double>) {
            sqlite3_result_double(ctx, x);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            sqlite3_result_blob(ctx, x.constData(), int(x.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray u = x.toUtf8();
            sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        return SQLITE_OK;
    });
}

Status Connection::exec(const QString& sql, const QVariantList& params, int* changes) {
    auto st = prepare(sql);
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    if (auto b = bind(s, params); !b)
        return b;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    Status result;
    if (rc != SQLITE_DONE)
        result = lastError(QStringLiteral("Fehler beim Ausführen"));
    sqlite3_reset(s);
    if (result && !sqlite3_stmt_readonly(s)) {
        if (changes)
            *changes = sqlite3_changes(db_);
        noteWrite();
    }
    return result;
}

QString Connection::declaration(const FieldDef& f, bool primaryKey) {
    // Declared types keep the old type and size readable; each carries the SQLite
    // affinity that keeps values as they were written (TEXT for texts, INT for numbers).
    switch (f.type) {
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN_INT");
    case FieldType::Integer:
        return QStringLiteral("INT16");
    case FieldType::Long:
        return QStringLiteral("INT32");
    case FieldType::AutoNumber:
        return primaryKey ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INT32");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY_REAL");
    case FieldType::Date:
        return QStringLiteral("DATETIME_TEXT");
    case FieldType::Text:
        return QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 255);
    case FieldType::Memo:
        return QStringLiteral("MEMO_TEXT");
    case FieldType::Binary:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

FieldDef Connection::fieldFromDeclaration(const QString& name, const QString& declared, bool primaryKey) {
    FieldDef f;
    f.name = name;
    const QString d = declared.trimmed().toUpper();
    static const QRegularExpression sized(
        QStringLiteral("^(?:VAR)?(?:CHAR|TEXT|VARCHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (primaryKey && d == u"INTEGER") {
        f.type = FieldType::AutoNumber;
    } else if (const auto m = sized.match(d); m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(1).toInt();
    } else if (d.startsWith(u"BOOLEAN") || d == u"BIT") {
        f.type = FieldType::Boolean;
    } else if (d == u"INT16" || d == u"SMALLINT") {
        f.type = FieldType::Integer;
    } else if (d.startsWith(u"CURRENCY")) {
        f.type = FieldType::Currency;
    } else if (d.startsWith(u"DATETIME") || d == u"DATE") {
        f.type = FieldType::Date;
    } else if (d.startsWith(u"MEMO") || d == u"LONGTEXT") {
        f.type = FieldType::Memo;
    } else if (d.contains(u"INT")) {
        f.type = FieldType::Long;
    } else if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB")) {
        f.type = FieldType::Double;
    } else if (d.contains(u"BLOB") || d.contains(u"BINARY")) {
        f.type = FieldType::Binary;
    } else {
        f.type = FieldType::Text;
        f.size = 255;
    }
    return f;
}

Status Connection::createTable(const TableDef& table) {
    if (!db_)
        return Status(ErrorCode::NotOpen, noDatabase());
    if (readOnly_)
        return Status(ErrorCode::ReadOnly, QStringLiteral("Die Datenbank ist schreibgeschützt geöffnet."));
    QStringList cols;
    bool keyGiven = false;
    for (const FieldDef& f : table.fields) {
        const bool pk = f.type == FieldType::AutoNumber && !keyGiven;
        keyGiven = keyGiven || pk;
        cols << CriteriaParser::quoteIdentifier(f.name) + u' ' + declaration(f, pk);
    }
    const QString sql =
        QStringLiteral("CREATE TABLE %1 (%2)")
            .arg(CriteriaParser::quoteIdentifier(table.name), cols.join(QStringLiteral(", ")));
    tableDefs_.clear();
    return exec(sql);
}

QStringList Connection::tableNames() {
    return readTableNames().valueOr({});
}

Result<QStringList> Connection::readTableNames() {
    BeforeRead::reached(path_, BeforeRead::Read::TableList);
    auto st = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                     "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    if (!st)
        return st.status();
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 0)));
        if (!TextIndex::isIndexTable(name))
            names << name;
    }
    // A list another program's write cut short is no list of the file's tables.
    const Status result = rc == SQLITE_DONE ? Status() : lastError(QStringLiteral("Fehler beim Lesen"));
    sqlite3_reset(st->get());
    if (!result)
        return result;
    return names;
}

void Connection::forgetTableDefs() {
    tableDefs_.clear();
    if (tablesChanged_)
        tablesSeen_ = ++*tablesChanged_;
}

Result<TableDef> Connection::tableDef(const QString& table) {
    if (!db_)
        return Status(ErrorCode::NotOpen, noDatabase());
    if (const quint64 now = tablesChanged_->load(); now != tablesSeen_) {
        tableDefs_.clear();
        tablesSeen_ = now;
    }
    const QString key = table.trimmed().toLower();
    if (auto it = tableDefs_.constFind(key); it != tableDefs_.constEnd())
        return *it;
    auto names = readTableNames();
    if (!names)
        return names.status();
    QString realName;
    for (const QString& n : names.value())
        if (n.toLower() == key)
            realName = n;
    if (realName.isEmpty())
        return Status(ErrorCode::TableNotFound,
                      QStringLiteral("Die Tabelle \"%1\" wurde nicht gefunden.").arg(table));
    auto st = prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    if (!st)
        return st.status();
    bind(st->get(), {realName});
    TableDef def;
    def.name = realName;
    QStringList texts;
    int rc;
    while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 0)));
        const QString type =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 1)));
        def.fields << fieldFromDeclaration(name, type, sqlite3_column_int(st->get(), 2) == 1);
        if (textAffinity(type))
            texts << name;
    }
    const Status columnsRead = rc == SQLITE_DONE ? Status() : lastError(QStringLiteral("Fehler beim Lesen"));
    sqlite3_reset(st->get());
    if (!columnsRead)
        return columnsRead;
    def.textIndex = TextIndex::indexedColumns(*this, realName);
    // Only what this file holds: an older or read-only file may lack the indexes we make.
    auto ix = prepare(QStringLiteral("SELECT DISTINCT x.name FROM pragma_index_list(?) AS l, "
                                     "pragma_index_xinfo(l.name) AS x WHERE l.partial = 0 AND x.seqno = 0 "
                                     "AND x.cid >= 0 AND x.coll = 'BINARY' COLLATE NOCASE"));
    if (!ix)
        return ix.status();
    bind(ix->get(), {realName});
    while (sqlite3_step(ix->get()) == SQLITE_ROW) {
        const QString column =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ix->get(), 0)));
        if (texts.contains(column, Qt::CaseInsensitive) && binaryCollation(db_, realName, column))
            def.indexed << column;
    }
    sqlite3_reset(ix->get());
    tableDefs_.insert(key, def);
    return def;
}

} // namespace plat::db

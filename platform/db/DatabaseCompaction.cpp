#include "platform/db/DatabaseCompaction.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/FileUse.h"
#include "platform/db/WholeCopy.h"
#include "platform/system/NoRoom.h"
#include "platform/system/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::db {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

Status failure(const QString& text) {
    return Status(ErrorCode::CannotCreate, text);
}

// What a step could not do for want of room (err: the failed write's error number), and why.
Status noRoom(const QString& what, int err) {
    return Status(ErrorCode::DiskFull, what + QStringLiteral(": ") + plat::sys::NoRoom::clause(err));
}

// When the engine's last failure on c was a write that found no room, its error number: SQLITE_FULL
// (a full disk), or a write refused as the file may grow no further there; 0 otherwise.
int metNoRoom(int rc, sqlite3* c) {
    if ((rc & 0xFF) == SQLITE_FULL)
        return ENOSPC;
    const int err = sqlite3_system_errno(c);
    return (rc & 0xFF) == SQLITE_IOERR && plat::sys::NoRoom::is(err) ? err : 0;
}

// The file and what the engine keeps beside it while writing it.
void removeWithJournals(const QString& path) {
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(end));
}

// Both files hold the same bytes, the first read through the engine's file layer (the
// program holds it).
bool sameBytes(const QString& held, const QString& other) {
    const EngineFile a(held);
    QFile b(other);
    if (a.size() < 0 || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr int kPiece = 1 << 16;
    for (qint64 at = 0; at < a.size(); at += kPiece)
        if (a.read(at, kPiece) != b.read(kPiece))
            return false;
    return true;
}

QString writtenElsewhere() {
    return QStringLiteral("ein anderes Programm schreibt gerade hinein. Bitte in einem Augenblick noch "
                          "einmal versuchen.");
}

// The refusal as a clause after the caller's sentence start, its code kept: the words of a
// refused open name the file and what was seen in whole sentences of their own.
Status refused(const Status& why) {
    if (why.code() == ErrorCode::InUse)
        return Status(ErrorCode::InUse, writtenElsewhere());
    return Status(why.code() == ErrorCode::None ? ErrorCode::CannotCreate : why.code(), why.message());
}

bool inWalMode(Connection& c) {
    auto st = c.prepare(QStringLiteral("PRAGMA main.journal_mode"));
    if (!st)
        return false;
    const bool wal = sqlite3_step(st->get()) == SQLITE_ROW &&
                     qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 0)), "wal") == 0;
    sqlite3_reset(st->get());
    return wal;
}

// The engine's write lock on the file, kept until the connection closes (exclusive locking
// mode keeps what a transaction took): other programs read on, none commits, whatever
// journal it keeps. A write under way elsewhere is waited for as any write is.
Result<std::shared_ptr<Connection>> holdFile(const QString& path) {
    auto c = Connection::open(path, false, false);
    if (!c)
        return refused(c.status());
    Connection& held = *c.value();
    if (sqlite3_db_readonly(held.handle(), "main") == 1) {
        held.close();
        return failure(QStringLiteral("die Datei ist schreibgeschützt."));
    }
    Status st = held.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    if (st)
        st = held.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!st) {
        // A program with a write-ahead log keeps a lock on the file as long as it has it
        // open, not only while it writes.
        const bool wal = st.code() == ErrorCode::InUse && inWalMode(held);
        held.close();
        if (wal)
            return Status(ErrorCode::HeldInWalMode, Database::heldInWalModeNotice(path));
        return refused(st);
    }
    if (st = held.exec(QStringLiteral("ROLLBACK")); !st) {
        held.close();
        return refused(st);
    }
    return c;
}

// The copy's pages written into the held file by the engine, under the file's journal, as
// its own VACUUM writes them: the other programs' reads are waited for, and each of them
// sees the new content at its next transaction.
Status writeBack(const QString& copy, Connection& into) {
    sqlite3* from = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &from, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(from);
        return failure(QStringLiteral("die kompaktierte Kopie lässt sich nicht lesen."));
    }
    sqlite3_backup* b = sqlite3_backup_init(into.handle(), "main", from, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(into.handle());
    if (b && sqlite3_backup_finish(b) != SQLITE_OK && rc == SQLITE_DONE)
        rc = sqlite3_errcode(into.handle());
    sqlite3_close(from);
    if (rc == SQLITE_DONE)
        return {};
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        return Status(ErrorCode::InUse, QStringLiteral("ein anderes Programm liest gerade darin. Bitte in "
                                                       "einem Augenblick noch einmal versuchen."));
    if (const int err = metNoRoom(rc, into.handle()))
        return noRoom(QStringLiteral("die kompaktierte Kopie lässt sich nicht zurückschreiben"), err);
    return failure(QStringLiteral("die kompaktierte Kopie lässt sich nicht zurückschreiben (%1).")
                       .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

Result<qint64> rowsOf(Connection& c, const QString& table) {
    auto st =
        c.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(CriteriaParser::quoteIdentifier(table)));
    if (!st)
        return st.status();
    const bool read = sqlite3_step(st->get()) == SQLITE_ROW;
    const qint64 rows = read ? sqlite3_column_int64(st->get(), 0) : -1;
    sqlite3_reset(st->get());
    if (!read)
        return c.lastError(QStringLiteral("Fehler beim Lesen"));
    return rows;
}

// Every table of the original is in the copy with as many rows.
Status sameRows(Connection& original, const QString& copy) {
    auto other = Connection::open(copy, true, false);
    if (!other)
        return other.status();
    auto tables = original.readTableNames();
    Status st = tables.status();
    for (const QString& table : tables.valueOr({})) {
        // What the file itself cannot give is said as it is, not blamed on the copy.
        const auto a = rowsOf(original, table);
        if (!a) {
            st = a.status();
            break;
        }
        const auto b = rowsOf(*other.value(), table);
        if (!b || a.value() != b.value()) {
            st = failure(QStringLiteral("Die Tabelle %1 ist in der Kopie nicht vollständig.").arg(table));
            break;
        }
    }
    other.value()->close();
    return st;
}

// One name for both: the same path, or paths that differ in case only on a file system
// that ignores case. (A hard link under another name is a name of its own: removing it
// keeps the file.)
bool sameName(const QString& a, const QString& b) {
    const QString ca = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    const QString cb = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    if (ca == cb)
        return true;
    if (ca.compare(cb, Qt::CaseInsensitive) != 0)
        return false;
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Set and ended on the test's thread, reached on whatever thread compacts.
std::mutex& hookGuard() {
    static auto* m = new std::mutex;
    return *m;
}
std::shared_ptr<const std::function<void(DatabaseCompaction::Step)>>& hook() {
    static auto* h = new std::shared_ptr<const std::function<void(DatabaseCompaction::Step)>>;
    return *h;
}

void reached(DatabaseCompaction::Step step) {
    std::shared_ptr<const std::function<void(DatabaseCompaction::Step)>> h;
    {
        const std::lock_guard g(hookGuard());
        h = hook();
    }
    if (h && *h)
        (*h)(step);
}

} // namespace

DatabaseCompaction::AtStep::AtStep(std::function<void(Step)> h) {
    const std::lock_guard g(hookGuard());
    hook() = std::make_shared<const std::function<void(Step)>>(std::move(h));
}

DatabaseCompaction::AtStep::~AtStep() {
    const std::lock_guard g(hookGuard());
    hook().reset();
}

Status DatabaseCompaction::sameContent(const QString& original, const QString& copy) {
    auto a = Connection::open(original, true, false);
    if (!a)
        return a.status();
    const Status st = sameRows(*a.value(), copy);
    a.value()->close();
    return st;
}

Status DatabaseCompaction::compactInto(Connection& from, const QString& dest) {
    // The copy takes the page size last set on the connection, which is the temporary
    // storage's large one: the file's own is set again, or a small file grows many times.
    if (auto read = from.prepare(QStringLiteral("PRAGMA main.page_size"))) {
        sqlite3_stmt* st = read->get();
        const int pageSize = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_reset(st);
        if (pageSize > 0)
            from.exec(QStringLiteral("PRAGMA main.page_size=%1").arg(pageSize));
    }
    const Status st = from.exec(QStringLiteral("VACUUM INTO ?"), {dest});
    if (!st) {
        int full = metNoRoom(sqlite3_extended_errcode(from.handle()), from.handle());
        if (!full && st.code() == ErrorCode::DiskFull)
            full = ENOSPC;
        // The copy's journal too: nothing of a copy that failed stays beside it.
        removeWithJournals(dest);
        if (full)
            return noRoom(QStringLiteral("die kompaktierte Kopie lässt sich nicht anlegen"), full);
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datenbank konnte nicht komprimiert werden: %1").arg(st.message()));
    }
    return {};
}

QString DatabaseCompaction::backupName(const QString& path) {
    // "Name.mdb" gives "Name.bak" as ever; any other name keeps all of it, or "kunden.db"
    // would take "kunde.bak", another file's name.
    static const QRegularExpression dotAndThree(QStringLiteral("[^.]\\.[^.]{3}$"));
    if (dotAndThree.match(QFileInfo(path).fileName()).hasMatch())
        return path.left(path.size() - 4) + QStringLiteral(".bak");
    return path + QStringLiteral(".bak");
}

Status DatabaseCompaction::compactInPlace(const QString& chosen, const QString& backup) {
    if (!QFileInfo(chosen).isFile())
        return Status(ErrorCode::FileNotFound, QStringLiteral("die Datei gibt es nicht."));
    // A link stays as it is: the file it points to is compacted, and the backup is a file
    // of its own.
    const QString path = QFileInfo(chosen).isSymLink() ? QFileInfo(chosen).canonicalFilePath() : chosen;
    if (sameName(path, backup) || sameName(chosen, backup))
        return failure(QStringLiteral("die Sicherung %1 wäre die Datei selbst. Bitte die Datei zuerst "
                                      "umbenennen.")
                           .arg(shown(backup)));
    auto use = FileUse::exclusive(path);
    if (!use)
        return use.status();
    auto held = holdFile(path);
    if (!held)
        return held.status();
    const Status done = compactHeld(*held.value(), path, backup);
    // Closing gives up the lock: the other programs read the new content from here on.
    held.value()->close();
    return done;
}

Status DatabaseCompaction::compactHeld(Connection& held, const QString& path, const QString& backup) {
    // A compaction cut off here before left its copy and the copy's journal.
    plat::sys::TemporaryNames::removeStaleIn(QFileInfo(path).absolutePath());
    QString temp;
    const int fd = plat::sys::TemporaryNames::createBeside(path, &temp);
    if (fd < 0) {
        const int err = errno;
        const QString what = QStringLiteral("die Hilfsdatei neben der Datei lässt sich nicht anlegen");
        return plat::sys::NoRoom::is(err) ? noRoom(what, err) : failure(what + QLatin1Char('.'));
    }
    ::close(fd);
    const auto failed = [&temp](const Status& st) {
        removeWithJournals(temp);
        return st.code() == ErrorCode::CannotCreate ? failure(st.message()) : st;
    };
    if (Status st = compactInto(held, temp); !st)
        return failed(st);
    reached(Step::Copied);
    if (Status st = sameRows(held, temp); !st)
        return failed(st);
    reached(Step::Checked);
    if (QFileInfo::exists(backup) && !QFile::remove(backup))
        return failed(
            failure(QStringLiteral("die alte Sicherung %1 lässt sich nicht löschen.").arg(shown(backup))));
    // A whole copy, not a second name: the file itself is written next. What a write-ahead
    // log holds goes into the file first, so that the file alone is the whole database.
    if (inWalMode(held))
        held.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    int full = 0;
    if (!WholeCopy::copyHeld(path, backup, &full)) {
        const QString what = QStringLiteral("die Sicherung %1 lässt sich nicht anlegen").arg(shown(backup));
        return failed(full ? noRoom(what, full) : failure(what + QLatin1Char('.')));
    }
    QFile::setPermissions(backup, QFile::permissions(path));
    reached(Step::BackupKept);
    if (Status st = writeBack(temp, held); !st) {
        // The engine took the write back: the backup is the file once more, and on a full
        // disk it takes the room the user needs. A backup that differs stays.
        if (sameBytes(path, backup))
            QFile::remove(backup);
        return failed(st);
    }
    reached(Step::WrittenBack);
    QFile::remove(temp);
    return Status::ok();
}

} // namespace plat::db

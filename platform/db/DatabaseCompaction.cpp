#include "platform/db/DatabaseCompaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FileUse.h"
#include "platform/system/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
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

// The engine's copy of the file, page for page. A copy read beside the engine would close
// a descriptor of the file at its end, and on Linux any close drops every lock the process
// holds on the file: the one that keeps other programs from committing meanwhile too.
bool copyThroughEngine(const QString& path, const QString& backup) {
    auto from = Connection::open(path, true, false);
    if (!from)
        return false;
    sqlite3* to = nullptr;
    bool copied = sqlite3_open_v2(QFile::encodeName(backup).constData(), &to,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from.value()->handle(), "main");
        copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
    }
    sqlite3_close(to);
    from.value()->close();
    if (!copied)
        QFile::remove(backup);
    return copied;
}

// The backup as a second name of the original: no copy of a large file where a link will
// do, a copy where the file system knows no links.
bool keepAsBackup(const QString& path, const QString& backup) {
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0)
        return true;
    return copyThroughEngine(path, backup);
}

QString writtenElsewhere() {
    return QStringLiteral("ein anderes Programm schreibt gerade hinein. Bitte in einem Augenblick noch "
                          "einmal versuchen.");
}

// The engine's write lock on the file (the rollback journal's reserved lock): other programs
// read on, none commits, also one that keeps the file open without the use mark. A write
// under way elsewhere is waited for as any write is. No lock for a file this program may
// only read: as for the use mark, none of the user's programs writes it either.
Result<std::shared_ptr<Connection>> keepWritersOut(const QString& path) {
    auto c = Connection::open(path, false, false);
    if (!c)
        return c.code() == ErrorCode::InUse ? failure(writtenElsewhere()) : failure(c.message());
    if (sqlite3_db_readonly(c.value()->handle(), "main") == 1)
        return c;
    if (Status st = c.value()->exec(QStringLiteral("BEGIN IMMEDIATE")); !st) {
        c.value()->close();
        return st.code() == ErrorCode::InUse ? failure(writtenElsewhere()) : failure(st.message());
    }
    return c;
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

// rename(2) replaces an existing target in one step; QFile::rename refuses one.
bool replace(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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
    auto a = Database::open(original, OpenMode::ExclusiveReadOnly);
    if (!a)
        return a.status();
    auto b = Database::open(copy, OpenMode::ExclusiveReadOnly);
    if (!b) {
        a->close();
        return b.status();
    }
    Status st;
    for (const QString& table : a->tableNames()) {
        auto ra = a->openRecordset(table, RecordsetType::Table);
        auto rb = b->openRecordset(table, RecordsetType::Table);
        if (!ra || !rb || ra->recordCount() != rb->recordCount()) {
            st = failure(QStringLiteral("Die Tabelle %1 ist in der Kopie nicht vollständig.").arg(table));
            break;
        }
    }
    a->close();
    b->close();
    return st;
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
    // of its own, not a second link to the live file.
    const QString path = QFileInfo(chosen).isSymLink() ? QFileInfo(chosen).canonicalFilePath() : chosen;
    if (sameName(path, backup) || sameName(chosen, backup))
        return failure(QStringLiteral("die Sicherung %1 wäre die Datei selbst. Bitte die Datei zuerst "
                                      "umbenennen.")
                           .arg(shown(backup)));
    auto use = FileUse::exclusive(path);
    if (!use)
        return use.status();
    auto writersOut = keepWritersOut(path);
    if (!writersOut)
        return writersOut.status();
    const Status done = replaceByCopy(path, backup);
    // Let go once the copy has the name: a program still on the old file then fails at its
    // next write (the engine finds the name leading to another file).
    if (sqlite3_get_autocommit(writersOut.value()->handle()) == 0)
        writersOut.value()->exec(QStringLiteral("ROLLBACK"));
    writersOut.value()->close();
    return done;
}

Status DatabaseCompaction::replaceByCopy(const QString& path, const QString& backup) {
    // A compaction cut off here before left its copy and the copy's journal.
    plat::sys::TemporaryNames::removeStaleIn(QFileInfo(path).absolutePath());
    QString temp;
    const int fd = plat::sys::TemporaryNames::createBeside(path, &temp);
    if (fd < 0)
        return failure(QStringLiteral("die Hilfsdatei neben der Datei lässt sich nicht anlegen."));
    ::close(fd);
    if (Status st = Database::compact(path, temp); !st) {
        QFile::remove(temp);
        return failure(st.message());
    }
    reached(Step::Copied);
    if (Status st = sameContent(path, temp); !st) {
        QFile::remove(temp);
        return failure(st.message());
    }
    reached(Step::Checked);
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
        QFile::remove(temp);
        return failure(QStringLiteral("die alte Sicherung %1 lässt sich nicht löschen.").arg(shown(backup)));
    }
    if (!keepAsBackup(path, backup)) {
        QFile::remove(temp);
        return failure(QStringLiteral("die Sicherung %1 lässt sich nicht anlegen.").arg(shown(backup)));
    }
    // The compacted file keeps who may read and write it.
    QFile::setPermissions(temp, QFile::permissions(path));
    reached(Step::BackupKept);
    if (!replace(temp, path)) {
        QFile::remove(temp);
        return failure(QStringLiteral("die kompaktierte Kopie lässt sich nicht umbenennen."));
    }
    return Status::ok();
}

} // namespace plat::db

#include "platform/db/FileCheck.h"

#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TextIndex.h"
#include "platform/db/TextIndexCheck.h"
#include "platform/db/ThreadHold.h"
#include "platform/db/WriteGuard.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <optional>
#include <sqlite3.h>

namespace plat::db {

namespace {

// How long the check of the indexes waits after it gave way to the program's own read or
// write before it reads again: a moment, for the save to end. It goes on where it was, so a
// program that saves often only slows it down.
constexpr int kIndexesAgainMs = 100;

// The tests' holds on checks (FileCheck::Hold): before the read, before the verdict, and
// in the check of the indexes.
ThreadHold& holding(FileCheck::Hold::At at = FileCheck::Hold::At::Reading) {
    static auto* reading = new ThreadHold;
    static auto* verdict = new ThreadHold;
    static auto* indexes = new ThreadHold;
    switch (at) {
    case FileCheck::Hold::At::Reading:
        return *reading;
    case FileCheck::Hold::At::Verdict:
        return *verdict;
    case FileCheck::Hold::At::Indexes:
        break;
    }
    return *indexes;
}

quint32 bigEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// The header's page count against the file's size: a file cut short holds fewer pages
// than its header says. The count is only kept up to date while the header's two
// change counters agree.
Status headerFitsSize(const QString& path) {
    // The program has the file open: a descriptor of our own would drop its locks on close.
    const EngineFile f(path);
    if (!f.isOpen())
        return {};
    const QByteArray head = f.read(0, 100);
    if (head.size() < 100)
        return Connection::damaged(path, QStringLiteral("Dateikopf unvollständig"));
    quint32 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = bigEndian(head, 28, 4);
    const bool countValid = bigEndian(head, 24, 4) == bigEndian(head, 92, 4);
    if (countValid && pages > 0 && pageSize >= 512 && qint64(pages) * pageSize > f.size())
        return Connection::damaged(path,
                                   QStringLiteral("die Datei ist kürzer als ihre %1 Seiten").arg(pages));
    return {};
}

// Only a fault the check finds makes the file damaged; a file another program holds
// right now, or that could not be read, is not.
Status checkFailed(sqlite3* h, const QString& path, bool* busy) {
    const int code = sqlite3_errcode(h) & 0xFF;
    const QString detail = QString::fromUtf8(sqlite3_errmsg(h));
    *busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return Connection::damaged(path, detail);
    return Status(*busy ? ErrorCode::InUse : ErrorCode::SqlError, detail);
}

// What one read of the whole file found; busy: another program held it (no verdict).
struct Found {
    Status verdict;
    bool busy = false;
    QStringList indexes; // of a sound file: its virtual tables, whose own checks come after
    // The check of the indexes: where it stands in the first of those still to come, and the
    // program's own text indexes it found not to match their tables and dropped, to be made anew.
    TextIndexCheck::Place place;
    QStringList remade;
};

// The check's connection is one of this program's uses of the file like any other: closing
// the program's own database must not drop the lock the check still reads under. Beside the
// window, a read may wait out another program's write. Pages go through a small page cache
// of this connection's own: reading the whole file must not make the program's memory grow
// by the file.
Result<std::shared_ptr<Connection>> openToCheck(const QString& path, BesideStop& stop, Found& found) {
    auto opened = Connection::openAside(path, LockWait::Beside, stop);
    if (!opened) {
        found.busy = opened.code() == ErrorCode::InUse && !stop.stopped();
        found.verdict = opened.status();
    } else {
        opened.value()->setSmallPageCache(true);
    }
    return opened;
}

Status stoppedCheck() {
    return Status(ErrorCode::SqlError, QStringLiteral("abgebrochen"));
}

// The verdict of one check statement (quick_check): ok, or what it found. A statement a stop
// cut short found nothing: what it read up to then says nothing of the file.
void check(Connection& c, const QString& path, const QString& sql, Found& found,
           const BesideStop* stop = nullptr) {
    auto prepared = c.prepareOwned(sql);
    if (!prepared) {
        found.verdict = checkFailed(c.handle(), path, &found.busy);
        return;
    }
    sqlite3_stmt* st = prepared.value();
    if (sqlite3_step(st) == SQLITE_ROW) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (stop && stop->stopped())
            found.verdict = stoppedCheck();
        else if (text != QLatin1String("ok"))
            found.verdict = Connection::damaged(path, text);
    } else if (stop && stop->stopped()) {
        found.verdict = stoppedCheck();
    } else {
        found.verdict = checkFailed(c.handle(), path, &found.busy);
    }
    sqlite3_finalize(st);
}

Found readWhole(const QString& path, BesideStop& stop) {
    Found found;
    auto opened = openToCheck(path, stop, found);
    if (!opened) {
        // A check that could not open the file came to read too.
        holding().pass(stop.flag());
        return found;
    }
    Connection& c = *opened.value();
    // The pages and the tables, as the check has always read them. The virtual tables' own
    // checks (a text index read whole and its words made anew, twice the rest) come after
    // the verdict, beside the program's writes: without their modules on this connection
    // the engine leaves them out.
    sqlite3_drop_modules(c.handle(), nullptr);
    // A file not in memory comes from the disk in one sequential read, not page by page.
    const ReadAhead ahead(path);
    holding().pass(stop.flag());
    if (stop.stopped()) {
        found.verdict = stoppedCheck();
        return found;
    }
    check(c, path, QStringLiteral("PRAGMA quick_check(1)"), found);
    if (!found.verdict)
        return found;
    auto indexes = c.prepareOwned(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
    if (!indexes) {
        found.verdict = checkFailed(c.handle(), path, &found.busy);
        return found;
    }
    int rc;
    while ((rc = sqlite3_step(indexes.value())) == SQLITE_ROW)
        found.indexes << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(indexes.value(), 0)));
    if (rc != SQLITE_DONE)
        found.verdict = checkFailed(c.handle(), path, &found.busy);
    sqlite3_finalize(indexes.value());
    return found;
}

// The engine's own check of one virtual table: for a text index, of its structure.
QString quickCheckOf(const QString& index) {
    return QStringLiteral("PRAGMA quick_check('%1')")
        .arg(QString(index).replace(u'\'', QStringLiteral("''")));
}

// Drops the program's own text index found not to match its table: searches go without it,
// reading the table itself, until the program's upkeep has made it anew from the table.
Status dropToRemake(Connection& c, const QString& path, const QString& index) {
    // A file found damaged meanwhile is left as it is.
    if (auto refused = WriteGuard::refusal(path); !refused)
        return refused;
    if (auto st = c.exec(QStringLiteral("BEGIN IMMEDIATE")); !st)
        return st;
    Status done = TextIndex::drop(c, TextIndex::tableOfIndex(index));
    if (done)
        done = c.exec(QStringLiteral("COMMIT"));
    if (!done)
        c.exec(QStringLiteral("ROLLBACK"));
    c.forgetTableDefs();
    return done;
}

// The own check of each virtual table, in read transactions of their own. The program's own
// text index is compared with its table a stretch of rows at a time (TextIndexCheck), each
// stretch a transaction that holds the file's read lock about as long as a save holds it;
// another table's own check (quick_check) is one statement. It gives way to the program's own
// reads and writes (BesideWork::startGivingWay): a save never waits for it. What was checked
// stays checked: found.indexes and found.place say where the next run goes on.
Found readIndexes(const QString& path, const QStringList& indexes, const TextIndexCheck::Place& place,
                  BesideStop& stop) {
    Found found;
    found.indexes = indexes;
    found.place = place;
    // A new connection: a difference found in a slice read before is no longer known to be one.
    found.place.reopened();
    auto opened = openToCheck(path, stop, found);
    if (!opened)
        return found;
    Connection& c = *opened.value();
    // The index is read by its words, each a walk from its b-tree's root: the usual cache keeps
    // those pages between the words of a slice and between the stretches.
    c.setSmallPageCache(false);
    c.exec(QStringLiteral("PRAGMA cache_size=-16384"));
    const auto next = [&found] {
        found.indexes.removeFirst();
        found.place = {};
    };
    while (!found.indexes.isEmpty()) {
        const QString index = found.indexes.first();
        // The step's read lock taken first: a test holds the step here.
        found.verdict = c.exec(QStringLiteral("BEGIN"));
        auto made = c.prepareOwned(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?1"));
        std::optional<QString> sql;
        if (found.verdict && made) {
            const QByteArray name = index.toUtf8();
            sqlite3_bind_text(made.value(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(made.value());
            if (rc == SQLITE_ROW || rc == SQLITE_DONE)
                sql = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(
                                             sqlite3_column_text(made.value(), 0)))
                                       : QString();
        }
        if (made)
            sqlite3_finalize(made.value());
        if (!sql) {
            found.verdict = stop.stopped() ? stoppedCheck() : checkFailed(c.handle(), path, &found.busy);
            c.exec(QStringLiteral("ROLLBACK"));
            break;
        }
        holding(FileCheck::Hold::At::Indexes).pass(stop.flag());
        std::optional<TextIndexCheck::Found> compared;
        if (stop.stopped()) {
            found.verdict = stoppedCheck();
        } else if (sql->isEmpty()) {
            // Gone meanwhile: nothing to check.
            found.verdict = {};
        } else if (TextIndexCheck::isOwn(index, *sql)) {
            auto result = TextIndexCheck::stretch(c, index, found.place);
            if (result)
                compared = result.value();
            else
                found.verdict = stop.stopped() ? stoppedCheck() : checkFailed(c.handle(), path, &found.busy);
        } else {
            check(c, path, quickCheckOf(index), found, &stop);
        }
        c.exec(QStringLiteral("ROLLBACK"));
        if (!found.verdict)
            break;
        if (compared == TextIndexCheck::Found::Differs) {
            // A damage of the index's own structure is told as the file's, as the engine's check
            // of it finds it; a well-formed index that lost or changed words is made anew. Read
            // whole, once, only for an index found to differ.
            found.verdict = c.exec(QStringLiteral("BEGIN"));
            if (found.verdict)
                check(c, path, quickCheckOf(index), found, &stop);
            c.exec(QStringLiteral("ROLLBACK"));
            if (found.verdict)
                found.verdict = dropToRemake(c, path, index);
            if (!found.verdict) {
                if (stop.stopped())
                    found.verdict = stoppedCheck();
                break;
            }
            found.remade << index;
            next();
        } else if (!compared || found.place.done) {
            next();
        }
    }
    return found;
}

// The damage found, as the writes refused for it say.
void markDamaged(const QString& path, const Status& damage) {
    WriteGuard::set(path, WriteGuard::State::Damaged, Database::damageNotice(QDir::toNativeSeparators(path)));
}

} // namespace

FileCheck::Shut::Shut(const QString& path) : path_(path), before_(WriteGuard::mark(path)) {
    WriteGuard::set(path, WriteGuard::State::Checking);
}

FileCheck::Shut::~Shut() {
    // A verdict the look gave (sound or damaged) stands.
    if (!kept_ && WriteGuard::state(path_) == WriteGuard::State::Checking)
        WriteGuard::restore(path_, before_);
}

QString FileCheck::statusText() const {
    switch (phase_) {
    case Phase::Idle:
        return remadeNotice_;
    case Phase::Checking:
        return QStringLiteral("Datenbank wird auf Schäden geprüft...");
    case Phase::Waiting:
        return QStringLiteral(
            "Ein anderes Programm benutzt die Datenbank; die Prüfung auf Schäden wartet, bis es sie "
            "freigibt...");
    case Phase::Failed:
    case Phase::Unread:
    case Phase::Damaged:
        return failure_;
    }
    return {};
}

namespace {

// A command ending in an ellipsis ends the sentence as it is.
QString sentenceEnd(const QString& command) {
    return command.endsWith(QLatin1Char('.')) ? command : command + QLatin1Char('.');
}

} // namespace

QString FileCheck::loadWhenFree(const QString& howToLoad) {
    return QStringLiteral("Sobald das andere Programm sie freigibt, laden Sie sie mit %1")
        .arg(sentenceEnd(howToLoad));
}

QString FileCheck::notOpenedAtStart(const QString& shownPath, const Status& why, const QString& howToLoad) {
    // In use in our own words: the layer's words for it may name the file again.
    if (why.code() == ErrorCode::InUse)
        return QStringLiteral(
                   "Die Datenbank %1 wird gerade von einem anderen Programm benutzt und konnte nicht "
                   "geöffnet werden.\r%2")
            .arg(shownPath, loadWhenFree(howToLoad));
    return QStringLiteral("Die Datenbank%1 konnte nicht geöffnet werden.\r\r%2")
        .arg(fileUnlessNamed(shownPath, why), why.message());
}

void FileCheck::unread(const QString& fileName, const QString& howToLoad) {
    // Short: a status line shows it between its small panels.
    failure_ = QStringLiteral("%1 wurde beim Start von einem anderen Programm benutzt und ist nicht geladen; "
                              "laden Sie sie mit %2")
                   .arg(fileName, sentenceEnd(howToLoad));
    phase_ = Phase::Unread;
    if (observer_)
        observer_();
}

void FileCheck::fileChanged() {
    remadeNotice_.clear();
    // What was said of a file not read or damaged is over once the program takes up another.
    if (phase_ == Phase::Unread || phase_ == Phase::Damaged) {
        phase_ = Phase::Idle;
        failure_.clear();
    }
    if (observer_)
        observer_();
}

void FileCheck::setPhase(Phase phase) {
    const bool changed = phase != phase_;
    phase_ = phase;
    if (changed && observer_)
        observer_();
}

Status FileCheck::firstLook(const Database& db, bool* wholeFile) {
    if (wholeFile)
        *wholeFile = false;
    if (!db.isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // The table list was read when the file was opened.
    const QString path = db.path();
    const bool small = QFileInfo(path).size() <= kSmallFileBytes;
    if (wholeFile)
        *wholeFile = small;
    // The whole read gives its verdict to the writes itself; a part read can only find
    // damage. A file shut before its open stays so until a verdict.
    if (small)
        return db.quickCheck();
    const Status look = headerFitsSize(path);
    if (look.code() == ErrorCode::Damaged)
        markDamaged(path, look);
    return look;
}

FileCheck::FileCheck() = default;

FileCheck::~FileCheck() {
    stopRun();
}

void FileCheck::leave(const QString& path) {
    stopRun();
    remadeNotice_.clear();
    if (!path.isEmpty())
        WriteGuard::leave(path);
    // Said on: a damage, until the program takes up another file; and, with no file open,
    // that the start's file is not loaded (nothing was left, it still is not).
    const bool saidOn = phase_ == Phase::Damaged || (path.isEmpty() && phase_ == Phase::Unread);
    if (!saidOn) {
        failure_.clear();
        phase_ = Phase::Idle;
    }
    // Told even when the phase stays: the commands follow the file that is gone.
    if (observer_)
        observer_();
    tellWaiters();
}

void FileCheck::foundDamaged(const QString& path) {
    // Short: a status line shows it between its small panels.
    failure_ = QStringLiteral("%1 ist beschädigt und wird nicht verwendet; bitte stellen Sie eine "
                              "Sicherung wieder her.")
                   .arg(QFileInfo(path).fileName());
    phase_ = Phase::Damaged;
    if (observer_)
        observer_();
}

void FileCheck::whenDone(std::function<void()> then) {
    if (checking_)
        waiters_.push_back(std::move(then));
    else
        then();
}

void FileCheck::tellWaiters() {
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& then : waiters)
        then();
}

FileCheck::Hold::Hold(At at) : at_(at) {
    holding(at_).hold();
}

int FileCheck::Hold::reads() {
    return holding().passes();
}

FileCheck::Hold::~Hold() {
    release();
}

void FileCheck::Hold::release() {
    holding(at_).release();
}

bool FileCheck::Hold::waitForCheck() {
    return holding(at_).waitForWorker();
}

void FileCheck::stopRun() {
    if (!checking_ && !checkingIndexes_)
        return;
    checking_ = false;
    checkingIndexes_ = false;
    indexesDone_ = {};
    // A read again that waits for its time does not come.
    ++checkNo_;
    // A held check goes on to its end at once.
    work_.stop();
}

bool FileCheck::running() const {
    return checking_;
}

void FileCheck::startFullCheckOf(const Database& db, std::function<void(const Status&)> verdict) {
    const QString path = db.path();
    startFullCheck(path, [&db, path, verdict = std::move(verdict)](const Status& found) {
        if ((found || found.code() == ErrorCode::Damaged) && db.isOpen() && db.path() == path)
            verdict(found);
    });
}

void FileCheck::startFullCheck(const QString& path, std::function<void(const Status&)> done) {
    stopRun();
    path_ = path;
    done_ = std::move(done);
    failure_.clear();
    remadeNotice_.clear();
    busyReads_ = 0;
    // A file found sound before goes back to that when this check cannot say otherwise.
    before_ = WriteGuard::mark(path);
    if (before_.state != WriteGuard::State::Free)
        before_ = {WriteGuard::State::Checking, {}, {}};
    WriteGuard::set(path, WriteGuard::State::Checking);
    checking_ = true;
    ++checkNo_;
    launch();
    // Told even when a check ran before: it is another file's now.
    phase_ = Phase::Checking;
    if (observer_)
        observer_();
}

void FileCheck::launch() {
    work_.start<Found>(
        [path = path_](BesideStop& stop) {
            Found found = readWhole(path, stop);
            holding(Hold::At::Verdict).pass(stop.flag());
            return found;
        },
        [this](const Found& found) { deliver(found.verdict, found.busy, found.indexes); });
}

void FileCheck::launchIndexes() {
    work_.startGivingWay<Found>(
        path_,
        [path = path_, indexes = indexes_, place = indexPlace_](BesideStop& stop) {
            return readIndexes(path, indexes, place, stop);
        },
        [this](const Found& found, bool gaveWay) {
            // What was checked stays checked: the next run goes on from there.
            indexes_ = found.indexes;
            indexPlace_ = found.place;
            for (const QString& index : found.remade)
                indexRemade(index);
            deliverIndexes(found.verdict, found.busy || gaveWay, gaveWay);
        });
}

void FileCheck::indexRemade(const QString& index) {
    const QString table = TextIndex::tableOfIndex(index);
    qWarning().noquote() << QStringLiteral(
                                "%1: der Suchindex der Tabelle \"%2\" stimmte nicht mit ihr überein "
                                "und wird aus ihr neu erstellt")
                                .arg(QDir::toNativeSeparators(path_), table);
    remadeNotice_ =
        QStringLiteral("Der Suchindex von %1 war beschädigt und wird neu erstellt; bis dahin dauern "
                       "Suchen länger.")
            .arg(QFileInfo(path_).fileName());
    IndexUpkeep::again(path_);
    if (observer_)
        observer_();
}

void FileCheck::deliverIndexes(const Status& verdict, bool again, bool gaveWay) {
    if (again) {
        if (gaveWay)
            qDebug().noquote() << QStringLiteral("%1: die Prüfung der Suchindizes wurde für eine Änderung "
                                                 "unterbrochen und geht dann weiter")
                                      .arg(QDir::toNativeSeparators(path_));
        // The program's own read or write went first, or another program writes just now:
        // read again a while later. The file takes writes meanwhile.
        QTimer::singleShot(gaveWay ? kIndexesAgainMs : kRetryMs, this, [this, no = checkNo_] {
            if (checkingIndexes_ && checkNo_ == no)
                launchIndexes();
        });
        return;
    }
    checkingIndexes_ = false;
    auto done = std::move(indexesDone_);
    indexesDone_ = {};
    if (verdict.code() == ErrorCode::Damaged) {
        markDamaged(path_, verdict);
        foundDamaged(path_);
        if (done)
            done(verdict);
    } else if (!verdict) {
        // The file itself was found sound and keeps taking writes; only the log hears of it.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_),
                                                             verdict.message());
    }
}

void FileCheck::deliver(const Status& verdict, bool busy, const QStringList& indexes) {
    if (busy) {
        // Another program writes just now: that says nothing about the file. Read again a
        // little later; until then the file stays shut as while it is read. A hold that
        // lasts is told: the user learns why the check does not end.
        if (++busyReads_ >= kWaitNoticeReads)
            setPhase(Phase::Waiting);
        QTimer::singleShot(kRetryMs, this, [this, no = checkNo_] {
            if (checking_ && checkNo_ == no)
                launch();
        });
        return;
    }
    checking_ = false;
    busyReads_ = 0;
    if (verdict.code() == ErrorCode::Damaged) {
        markDamaged(path_, verdict);
        foundDamaged(path_);
    } else if (verdict) {
        WriteGuard::set(path_, WriteGuard::State::Free);
        setPhase(Phase::Idle);
        // The indexes' own checks beside the writes, told of as the file's verdict.
        if (!indexes.isEmpty()) {
            indexes_ = indexes;
            indexPlace_ = {};
            indexesDone_ = done_;
            checkingIndexes_ = true;
            launchIndexes();
        }
    } else if (before_.state == WriteGuard::State::Free) {
        // Nothing new is known of a file found sound before.
        WriteGuard::restore(path_, before_);
        setPhase(Phase::Idle);
    } else {
        // The engine's words are for the log; the user reads what it means for the file.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_),
                                                             verdict.message());
        failure_ = QStringLiteral("Die Datenbank konnte nicht ganz gelesen und darum nicht auf Schäden "
                                  "geprüft werden. Änderungen werden nicht gespeichert; bitte öffnen Sie "
                                  "die Datenbank erneut.");
        WriteGuard::set(path_, WriteGuard::State::Unchecked, failure_);
        setPhase(Phase::Failed);
    }
    auto done = std::move(done_);
    done_ = {};
    if (done)
        done(verdict);
    tellWaiters();
}

} // namespace plat::db

// The address book's own saves while its own upkeep builds the text index of an older file,
// another program writing beside it, run by hand:
//   build/bin/stress_own_build [rounds=20] [seconds=10] [rows=40000]
// Each round copies a file of `rows` entries without its text index and starts another
// program (a plain sqlite3 connection in a process of its own) that writes rows of its own
// every 0.05-0.4 s. A saving process opens the file through the layer as the programs do
// (which starts the build beside the window), saves every 0.15-2.5 s (new entries, changes,
// deletions) and, every fifth save, opens and closes a second connection of its own to the
// file, as searches and checks do. It is killed with kill -9 during the build and started
// again for `seconds`. At the end of the round the file is read back plainly and every save
// result is checked against it: a save refused as a disk I/O error, or one reported done
// that the file lacks, is a fault. Exit code 1 when any round had one.

#include "AddressTableGenerator.h"
#include "platform/db/Database.h"
#include "platform/db/TextIndex.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

using namespace plat::db;

namespace {

const QString kTable = QStringLiteral("Adressenstamm");
constexpr int kOtherFrom = 30001; // the other program's rows: from here to the end
constexpr int kRowsPerSaver = 5000;

// --- the engine's extended codes, from its error log ---------------------------------

// The last extended code the engine logged on this thread, and how many disk I/O errors it
// logged on other threads (the upkeep's). Not every disk I/O error is logged.
thread_local int lastLogged = 0;
QAtomicInt ioErrorsElsewhere = 0;
Qt::HANDLE savingThread = nullptr;

void engineLog(void*, int code, const char* message) {
    if ((code & 0xFF) == SQLITE_IOERR) {
        std::fprintf(stderr, "engine: (%d) %s\n", code, message);
        if (QThread::currentThreadId() != savingThread)
            ioErrorsElsewhere.fetchAndAddRelaxed(1);
    }
    if ((code & 0xFF) != SQLITE_NOTICE && (code & 0xFF) != SQLITE_WARNING)
        lastLogged = code;
}

// --- the saving process ------------------------------------------------------------------

// One line per save, flushed, so the lines before a kill reach the coordinator:
//   begin <kind> <key>
//   <kind> <key> <value> <done 0/1> <status code> <extended code> <message>
void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int saver(const QString& path, int instance, double seconds, quint32 seed) {
    savingThread = QThread::currentThreadId();
    static std::atomic<qint64> done = 0, total = 0;
    Database::setIndexProgress([](qint64 d, qint64 t) {
        done = d;
        total = t;
        if (d == t)
            say(QStringLiteral("built"));
    });
    auto db = Database::open(path);
    if (!db) {
        std::fprintf(stderr, "saver: %s\n", qPrintable(db.message()));
        return 2;
    }
    auto rs = db->openRecordset(kTable);
    if (!rs) {
        std::fprintf(stderr, "saver: %s\n", qPrintable(rs.message()));
        return 2;
    }
    say(QStringLiteral("opened"));
    QRandomGenerator rng(seed);
    QSet<int> deleted;
    const QDeadlineTimer deadline(qint64(seconds * 1000));
    for (int n = 1; !deadline.hasExpired(); ++n) {
        QThread::msleep(150 + rng.bounded(2350));
        const quint32 pick = rng.bounded(10);
        const QString kind = pick < 4   ? QStringLiteral("new")
                             : pick < 8 ? QStringLiteral("change")
                                        : QStringLiteral("delete");
        const QString value = QStringLiteral("Stress-%1.%2").arg(instance).arg(n);
        QString key = value;
        if (kind != QLatin1String("new")) {
            int row = 0;
            do
                row = 1 + instance * kRowsPerSaver + int(rng.bounded(kRowsPerSaver));
            while (deleted.contains(row));
            key = QString::number(row);
            if (!rs->findFirst(QStringLiteral("[Laufendenummer] = %1").arg(row)) || rs->noMatch())
                continue;
        }
        say(QStringLiteral("begin %1 %2").arg(kind, key));
        lastLogged = 0;
        Status st;
        if (kind == QLatin1String("delete")) {
            st = rs->deleteRecord();
        } else {
            st = kind == QLatin1String("new") ? rs->addNew() : rs->edit();
            if (st)
                st = rs->setValue(kind == QLatin1String("new") ? QStringLiteral("Nachname")
                                                               : QStringLiteral("Bemerkung"),
                                  value);
            if (st)
                st = rs->update();
        }
        // The engine's extended code of the refusal; a failed commit leaves it only on the
        // connection, a failed statement also in the log.
        const int code = st ? 0 : sqlite3_extended_errcode(db->rawHandle());
        const int extended = (code & 0xFF) == SQLITE_IOERR || !lastLogged ? code : lastLogged;
        if (!st && kind != QLatin1String("delete"))
            rs->cancelUpdate();
        if (st && kind == QLatin1String("delete"))
            deleted.insert(key.toInt());
        say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(kind, key, value)
                .arg(st ? 1 : 0)
                .arg(int(st.code()))
                .arg(extended)
                .arg(st.message()));
        // A second connection of the program's own, opened and closed as a search's is.
        if (n % 5 == 0)
            if (auto other = Database::open(path))
                other->close();
    }
    rs->close();
    db->close();
    say(QStringLiteral("io-errors-elsewhere %1").arg(ioErrorsElsewhere.loadRelaxed()));
    say(QStringLiteral("index %1/%2").arg(done.load()).arg(total.load()));
    return 0;
}

// --- the other program -------------------------------------------------------------------

int otherProgram(const QString& path, double seconds, quint32 seed) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(h, 2000);
    QRandomGenerator rng(seed);
    long writes = 0, refused = 0;
    const QDeadlineTimer deadline(qint64(seconds * 1000));
    for (int n = 1; !deadline.hasExpired(); ++n) {
        QThread::msleep(50 + rng.bounded(350));
        const QByteArray sql =
            rng.bounded(2)
                ? QStringLiteral("UPDATE Adressenstamm SET Bemerkung = 'Fremd %1' WHERE Laufendenummer = %2")
                      .arg(n)
                      .arg(kOtherFrom + rng.bounded(5000))
                      .toUtf8()
                : QStringLiteral("INSERT INTO Adressenstamm (Nachname, Vorname) VALUES ('Fremd %1', 'Anna')")
                      .arg(n)
                      .toUtf8();
        ++(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? writes : refused);
    }
    sqlite3_close(h);
    std::printf("%ld %ld\n", writes, refused);
    return 0;
}

// --- the coordinator ---------------------------------------------------------------------

sqlite3* openPlain(const QString& path, int flags) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return nullptr;
    }
    sqlite3_busy_timeout(h, 10000);
    return h;
}

// The file as a file from before the text indexes: the index table and its triggers gone.
bool dropTextIndex(const QString& path) {
    sqlite3* h = openPlain(path, SQLITE_OPEN_READWRITE);
    if (!h)
        return false;
    const QString index = TextIndex::indexTableOf(kTable);
    QStringList drops;
    sqlite3_stmt* st = nullptr;
    const QByteArray triggers = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                               "tbl_name = '%1' AND instr(sql, '%2') > 0")
                                    .arg(kTable, index)
                                    .toUtf8();
    sqlite3_prepare_v2(h, triggers.constData(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        drops << QStringLiteral("DROP TRIGGER \"%1\"")
                     .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    drops << QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(index);
    bool ok = !drops.isEmpty();
    for (const QString& d : drops)
        ok = ok && sqlite3_exec(h, d.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

struct Save {
    QString kind, key, value;
    bool done = false;
    int code = 0, extended = 0;
    QString message;
};

struct Saves {
    QList<Save> list;
    QSet<QString> unresolved; // begun, not reported: the kill came in between
    bool built = false;
    QString index; // rows the last start's build had done, of all
    int ioErrorsElsewhere = 0;
};

void readSaves(const QByteArray& out, Saves& into) {
    for (const QByteArray& raw : out.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.value(0) == QLatin1String("built")) {
            into.built = true;
        } else if (f.value(0) == QLatin1String("io-errors-elsewhere")) {
            into.ioErrorsElsewhere += f.value(1).toInt();
        } else if (f.value(0) == QLatin1String("index")) {
            into.index = f.value(1);
        } else if (f.value(0) == QLatin1String("begin")) {
            into.unresolved.insert(f.value(2));
        } else if (f.size() >= 6) {
            into.unresolved.remove(f[1]);
            into.list.append({f[0], f[1], f[2], f[3] == QLatin1String("1"), f[4].toInt(), f[5].toInt(),
                              f.mid(6).join(QLatin1Char(' '))});
        }
    }
}

// What the file holds of the saves: new entries by surname, changed rows by number.
struct Held {
    QMap<QString, int> surnames;
    QMap<int, QString> notes; // rows present, with their remark
};

bool readBack(const QString& path, Held& held) {
    sqlite3* h = openPlain(path, SQLITE_OPEN_READONLY);
    if (!h)
        return false;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(h, "SELECT Laufendenummer, Nachname, Bemerkung FROM Adressenstamm", -1, &st,
                                 nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString surname = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (surname.startsWith(QLatin1String("Stress-")))
            ++held.surnames[surname];
        held.notes.insert(sqlite3_column_int(st, 0),
                          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ok;
}

struct Tally {
    int saves = 0, refused = 0, ioRefused = 0, lost = 0, storedThoughRefused = 0, ioElsewhere = 0;
    QMap<QString, int> refusedBy; // "code/extended"
    void add(const Tally& t) {
        saves += t.saves;
        refused += t.refused;
        ioRefused += t.ioRefused;
        lost += t.lost;
        storedThoughRefused += t.storedThoughRefused;
        ioElsewhere += t.ioElsewhere;
        for (auto it = t.refusedBy.begin(); it != t.refusedBy.end(); ++it)
            refusedBy[it.key()] += it.value();
    }
    bool sound() const { return ioRefused == 0 && lost == 0 && storedThoughRefused == 0; }
};

QString codes(const QMap<QString, int>& by) {
    QStringList parts;
    for (auto it = by.begin(); it != by.end(); ++it)
        parts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

// Each save's result against the file: a row's expected state is what its saves reported
// done made of it, in order; rows with a save the kill cut off are left out.
Tally check(const Saves& saves, const Held& held) {
    Tally t;
    QMap<QString, QString> expectedNote; // row -> remark the done saves left ("" = untouched)
    QSet<QString> expectedGone;
    QMap<QString, QSet<QString>> refusedNotes;
    for (const Save& s : saves.list) {
        ++t.saves;
        if (!s.done) {
            ++t.refused;
            ++t.refusedBy[QStringLiteral("%1/%2").arg(s.code).arg(s.extended)];
            if ((s.extended & 0xFF) == SQLITE_IOERR || s.message.contains(QLatin1String("disk I/O error"))) {
                ++t.ioRefused;
                std::printf("  refused as a disk I/O error: %s %s (%d) %s\n", qPrintable(s.kind),
                            qPrintable(s.key), s.extended, qPrintable(s.message));
            }
        }
        if (s.kind == QLatin1String("new")) {
            const int n = held.surnames.value(s.value);
            if (s.done && n != 1) {
                ++t.lost;
                std::printf("  new entry reported done, %d in the file: %s\n", n, qPrintable(s.value));
            } else if (!s.done && n != 0) {
                ++t.storedThoughRefused;
                std::printf("  new entry reported refused, in the file: %s\n", qPrintable(s.value));
            }
        } else if (s.done && s.kind == QLatin1String("delete")) {
            expectedGone.insert(s.key);
        } else if (s.done) {
            expectedNote[s.key] = s.value;
        } else if (s.kind == QLatin1String("change")) {
            refusedNotes[s.key].insert(s.value);
        }
    }
    auto rowsOf = [&](const QString& kind) {
        QSet<QString> rows;
        for (const Save& s : saves.list)
            if (s.kind == kind && !saves.unresolved.contains(s.key))
                rows.insert(s.key);
        return rows;
    };
    for (const QString& row : rowsOf(QStringLiteral("delete")))
        if (expectedGone.contains(row) && held.notes.contains(row.toInt())) {
            ++t.lost;
            std::printf("  deletion of row %s reported done, the row is in the file\n", qPrintable(row));
        }
    for (const QString& row : rowsOf(QStringLiteral("change"))) {
        if (expectedGone.contains(row))
            continue;
        const QString note = held.notes.value(row.toInt());
        if (!held.notes.contains(row.toInt())) {
            ++t.lost;
            std::printf("  row %s gone though no deletion of it was reported done\n", qPrintable(row));
        } else if (refusedNotes.value(row).contains(note)) {
            ++t.storedThoughRefused;
            std::printf("  change of row %s reported refused, in the file\n", qPrintable(row));
        } else if (expectedNote.contains(row) && note != expectedNote[row]) {
            ++t.lost;
            std::printf("  change of row %s reported done (%s), the file holds \"%s\"\n", qPrintable(row),
                        qPrintable(expectedNote[row]), qPrintable(note));
        }
    }
    t.ioElsewhere = saves.ioErrorsElsewhere;
    return t;
}

QProcess* startSelf(const QStringList& args) {
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), args);
    p->waitForStarted();
    return p;
}

// Waits until the process printed a line starting with `what`, or up to ms.
bool waitForLine(QProcess& p, QByteArray& seen, const QByteArray& what, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (seen.startsWith(what) || seen.contains("\n" + what))
            return true;
        if (p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(50);
        seen += p.readAllStandardOutput();
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    sqlite3_config(SQLITE_CONFIG_LOG, engineLog, nullptr);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--saver"))
        return saver(args.value(2), args.value(3).toInt(), args.value(4).toDouble(), args.value(5).toUInt());
    if (args.value(1) == QLatin1String("--other"))
        return otherProgram(args.value(2), args.value(3).toDouble(), args.value(4).toUInt());

    const int rounds = args.size() > 1 ? args[1].toInt() : 20;
    const double seconds = args.size() > 2 ? args[2].toDouble() : 10;
    const int rows = args.size() > 3 ? args[3].toInt() : 40000;
    QTemporaryDir tmp;
    const QString older = tmp.filePath(QStringLiteral("older.mdb"));
    std::printf("Writing %d entries without their text index ...\n", rows);
    if (!bench::generateAddressTable(older, rows) || !dropTextIndex(older)) {
        std::fprintf(stderr, "cannot write the database\n");
        return 2;
    }
    QRandomGenerator rng(20261216);
    Tally all;
    int unsound = 0, killedDuringBuild = 0;
    for (int round = 1; round <= rounds; ++round) {
        const QString path = tmp.filePath(QStringLiteral("round.mdb"));
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        if (!QFile::copy(older, path)) {
            std::fprintf(stderr, "cannot copy the database\n");
            return 2;
        }
        const double killAfter = 0.3 + rng.bounded(2.0);
        std::unique_ptr<QProcess> other(
            startSelf({QStringLiteral("--other"), path, QString::number(killAfter + seconds + 1),
                       QString::number(rng.generate())}));
        // The first start: killed during its build.
        Saves saves;
        std::unique_ptr<QProcess> first(startSelf({QStringLiteral("--saver"), path, QStringLiteral("1"),
                                                   QStringLiteral("600"), QString::number(rng.generate())}));
        QByteArray out;
        waitForLine(*first, out, "opened", 60000);
        QThread::msleep(int(killAfter * 1000));
        out += first->readAllStandardOutput();
        const bool duringBuild = !out.contains("built\n");
        ::kill(pid_t(first->processId()), SIGKILL);
        first->waitForFinished();
        out += first->readAllStandardOutput();
        readSaves(out, saves);
        killedDuringBuild += duringBuild ? 1 : 0;
        // Started again, saving until the time is up.
        std::unique_ptr<QProcess> second(
            startSelf({QStringLiteral("--saver"), path, QStringLiteral("2"), QString::number(seconds),
                       QString::number(rng.generate())}));
        if (!second->waitForFinished(int(seconds * 1000) + 120000) || second->exitCode() != 0) {
            std::fprintf(stderr, "the saving process failed\n");
            return 2;
        }
        readSaves(second->readAllStandardOutput(), saves);
        other->waitForFinished(int(seconds * 1000) + 60000);
        Held held;
        if (!readBack(path, held)) {
            std::fprintf(stderr, "cannot read the file back\n");
            return 2;
        }
        const Tally t = check(saves, held);
        all.add(t);
        unsound += t.sound() ? 0 : 1;
        std::printf(
            "round %d: killed after %.1f s%s, %d saves, %d refused (%s), %d disk I/O errors, %d lost, "
            "%d refused but stored, %d I/O errors beside the saves, index %s (%s), other program: %s",
            round, killAfter, duringBuild ? " during the build" : " AFTER the build", t.saves, t.refused,
            qPrintable(codes(t.refusedBy)), t.ioRefused, t.lost, t.storedThoughRefused, t.ioElsewhere,
            saves.built ? "built" : "not built", qPrintable(saves.index),
            other->readAllStandardOutput().constData());
        std::fflush(stdout);
    }
    std::printf("\n%d rounds (%d killed during the build), %d saves, %d refused (status/extended code: %s), "
                "%d refused as disk I/O errors, %d reported done but lost, %d refused but stored, "
                "%d I/O errors beside the saves; %d rounds not sound\n",
                rounds, killedDuringBuild, all.saves, all.refused, qPrintable(codes(all.refusedBy)),
                all.ioRefused, all.lost, all.storedThoughRefused, all.ioElsewhere, unsound);
    return unsound ? 1 : 0;
}

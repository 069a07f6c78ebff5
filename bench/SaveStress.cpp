// Two programs saving into one address database at the same time, run by hand:
//   build/bin/stress_saves [seconds=60] [rows=100000] [file]
// Each of two worker processes opens the file on its own and, until the time is up,
// edits entries of a small set of rows that both touch (as the entry window does: the
// whole row read at Edit, written back at Update) and adds one to a counter column.
// Every save a worker reports as done is counted. At the end the counters in the file
// must add up to exactly the saves reported: fewer means a lost change or a save
// reported that never happened, more means a save that happened but was reported failed.

#include "AddressTableGenerator.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

using namespace plat::db;

namespace {

constexpr int kSharedRows = 8; // both workers fight over these

int worker(const QString& path, double seconds, quint32 seed) {
    auto db = Database::open(path);
    if (!db) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(db.message()));
        return 2;
    }
    auto rs = db->openRecordset(QStringLiteral("Adressenstamm"));
    if (!rs) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(rs.message()));
        return 2;
    }
    QRandomGenerator rng(seed);
    long saves = 0, conflicts = 0, failures = 0;
    const QDeadlineTimer deadline(qint64(seconds * 1000));
    while (!deadline.hasExpired()) {
        rs->moveFirst();
        rs->move(int(rng.bounded(kSharedRows)));
        if (!rs->edit()) {
            ++failures;
            continue;
        }
        const qint64 count = rs->text(QStringLiteral("A1")).toLongLong();
        for (const char* column : {"Nachname", "Vorname", "Stadt", "Telefon"})
            rs->setValue(QString::fromLatin1(column), rs->value(QString::fromLatin1(column)));
        rs->setValue(QStringLiteral("A1"), QString::number(count + 1));
        rs->setValue(QStringLiteral("Bemerkung"), QStringLiteral("Prozess %1").arg(seed));
        // The user types for a while: the other program gets its chance.
        QThread::usleep(rng.bounded(3000));
        const Status st = rs->update();
        if (st) {
            ++saves;
        } else {
            rs->cancelUpdate();
            ++(st.code() == ErrorCode::ChangedByOther ? conflicts : failures);
        }
    }
    std::printf("%ld %ld %ld\n", saves, conflicts, failures);
    return 0;
}

bool resetCounters(const QString& path) {
    sqlite3* raw = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(raw, "UPDATE Adressenstamm SET A1 = '0'", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return ok;
}

qint64 counterSum(const QString& path) {
    sqlite3* raw = nullptr;
    qint64 sum = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT TOTAL(CAST(A1 AS INTEGER)) FROM Adressenstamm", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            sum = qint64(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--worker"))
        return worker(args.value(2), args.value(3).toDouble(), args.value(4).toUInt());

    const double seconds = args.size() > 1 ? args[1].toDouble() : 60;
    const int rows = args.size() > 2 ? args[2].toInt() : 100000;
    QTemporaryDir tmp;
    const QString path = args.size() > 3 ? args[3] : tmp.filePath(QStringLiteral("velmora.mdb"));
    QFile::remove(path);
    std::printf("Writing %d entries to %s ...\n", rows, qPrintable(path));
    if (!bench::generateAddressTable(path, rows) || !resetCounters(path)) {
        std::fprintf(stderr, "cannot write the database\n");
        return 2;
    }
    const qint64 before = counterSum(path);

    QProcess workers[2];
    for (int i = 0; i < 2; ++i) {
        workers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers[i].start(app.applicationFilePath(), {QStringLiteral("--worker"), path,
                                                     QString::number(seconds), QString::number(i + 1)});
    }
    long saves = 0, conflicts = 0, failures = 0;
    for (auto& w : workers) {
        if (!w.waitForFinished(int(seconds * 1000) + 120000) || w.exitCode() != 0) {
            std::fprintf(stderr, "a worker failed\n");
            return 2;
        }
        long s = 0, c = 0, f = 0;
        std::sscanf(w.readAllStandardOutput().constData(), "%ld %ld %ld", &s, &c, &f);
        std::printf("worker: %ld saves, %ld refused as changed by the other, %ld failed\n", s, c, f);
        saves += s;
        conflicts += c;
        failures += f;
    }
    const qint64 stored = counterSum(path) - before;
    std::printf("saves reported %ld, counted in the file %lld\n", saves, static_cast<long long>(stored));
    if (stored != saves) {
        std::printf("FAILED: %s\n", stored < saves
                                        ? "a change was lost or a save reported that never happened"
                                        : "a save happened that was reported as failed");
        return 1;
    }
    std::printf("OK: no change lost, no save reported that did not happen\n");
    return 0;
}

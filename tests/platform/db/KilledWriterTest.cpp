#include "tests/support/TestBase.h"

#include "platform/db/Connection.h"
#include "platform/db/TextIndex.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class KilledWriter : public suite::test::TestBase {};

// One value the file holds, as text; the engine's message when it cannot be read.
QString valueOf(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        value = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return value;
}

struct Killed {
    qint64 lastCommit = -1; // the last one the writer reported
    QString said;           // what else it said
};

// Starts the writer on a new file and kills it (SIGKILL) at a moment after its first commit.
Killed killWriter(const QString& path, const QString& mode, QRandomGenerator& rnd) {
    QProcess writer;
    writer.start(QStringLiteral(SUITE_WAL_WRITER), {path, mode});
    QByteArray out;
    // A sanitized build starts slowly.
    while (!out.contains("C ") && writer.waitForReadyRead(120000))
        out += writer.readAllStandardOutput();
    if (out.contains("C "))
        QThread::msleep(rnd.bounded(50, 1000));
    writer.kill();
    writer.waitForFinished(60000);
    out += writer.readAllStandardOutput();
    Killed k;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("C "))
            k.lastCommit = line.mid(2).toLongLong();
        else if (!line.isEmpty())
            k.said += QString::fromUtf8(line) + u'\n';
    }
    k.said += QString::fromLocal8Bit(writer.readAllStandardError());
    return k;
}

// Finishes a text index left part way (as the next writable open goes on with it) and has
// the engine compare it with its table.
void expectIndexOfItsTable(const QString& path, const QString& table) {
    using namespace plat::db;
    auto conn = Connection::open(path, false, false);
    ASSERT_TRUE(conn) << conn.status().message().toStdString();
    auto def = conn.value()->tableDef(table);
    ASSERT_TRUE(def) << def.status().message().toStdString();
    const Status built =
        TextIndex::create(*conn.value(), def.value(), {QStringLiteral("Name"), QStringLiteral("Notiz")});
    EXPECT_TRUE(built) << built.message().toStdString();
    const QString index = TextIndex::indexTableOf(table);
    const Status sound = conn.value()->exec(
        QStringLiteral("INSERT INTO %1(%1, rank) VALUES ('integrity-check', 1)").arg(index));
    EXPECT_TRUE(sound) << sound.message().toStdString();
    conn.value()->close();
}

// A write transaction that rolls back to a savepoint after its pages went to the log, and
// then commits; the writer killed at any moment. Every commit it reported stays, and the
// one under way at the kill is there whole or not at all, in a file without damage: through
// the layer's own connection with a small cache, through an import's blocks of rows, and
// through a text index built in steps, one of which fails. A text index left part way is
// finished as the next writable open does, and then holds exactly the rows of its table.
TEST_F(KilledWriter, KeepsEveryCommitOfAFileInWalMode) {
    struct Case {
        const char* mode;
        const char* stamp; // the number of the last commit in the file
        int rounds;
        const char* indexed = nullptr; // a table whose text index is checked
    };
    const Case cases[] = {
        {"savepoints", "SELECT g FROM meta", 12},
        {"bulk", "SELECT G FROM Stand", 8},
        {"textindex", "SELECT G FROM Stand", 7, "Adressen"},
    };
    QRandomGenerator rnd(QRandomGenerator::global()->generate());
    for (const Case& c : cases) {
        for (int round = 1; round <= c.rounds; ++round) {
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(QLatin1String(c.mode)).arg(round).toStdString());
            const QString dir = work(QStringLiteral("%1-%2").arg(QLatin1String(c.mode)).arg(round));
            ASSERT_TRUE(QDir().mkpath(dir));
            const QString path = dir + QStringLiteral("/datei.mdb");
            const Killed k = killWriter(path, QLatin1String(c.mode), rnd);
            ASSERT_GE(k.lastCommit, 1) << k.said.toStdString();
            EXPECT_TRUE(k.said.isEmpty()) << k.said.toStdString();
            sqlite3* db = nullptr;
            ASSERT_EQ(
                sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                SQLITE_OK);
            const QString stamp = valueOf(db, c.stamp);
            const QString check = valueOf(db, "PRAGMA integrity_check");
            sqlite3_close(db);
            const qint64 found = stamp.toLongLong();
            EXPECT_TRUE(found == k.lastCommit || found == k.lastCommit + 1)
                << "last commit reported " << k.lastCommit << ", in the file: " << stamp.toStdString();
            EXPECT_EQ(check, QStringLiteral("ok"));
            if (c.indexed)
                expectIndexOfItsTable(path, QLatin1String(c.indexed));
        }
    }
}

} // namespace

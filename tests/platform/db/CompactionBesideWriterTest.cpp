#include "DbFixture.h"

#include "platform/db/DatabaseCompaction.h"
#include "tests/support/HeldElsewhere.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using namespace plat::db;
using Step = DatabaseCompaction::Step;

// What one column of the table holds in the row with that running number, read as another
// program reads it ("" for no such row).
QString valueIn(const QString& path, int number, const char* column = "Nachname") {
    sqlite3* db = nullptr;
    QString value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        const QByteArray sql = QByteArray("SELECT \"") + column +
                               "\" FROM Adressenstamm WHERE Laufendenummer = " + QByteArray::number(number);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

quint64 deviceOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
}

struct BesideCase {
    Step step;
    bool addsRow;     // an edit alone, or an edit and a new row
    bool otherDevice; // the backup on another file system: no link, a copy
};

void PrintTo(const BesideCase& c, std::ostream* os) {
    *os << "step " << int(c.step) << (c.addsRow ? " edit and add" : " edit")
        << (c.otherDevice ? " backup elsewhere" : "");
}

class CompactionBesideWriter : public suite::test::DbFixture,
                               public ::testing::WithParamInterface<BesideCase> {};

// A program not of the suite keeps the file open and commits between the copy and the
// rename: its commit is in the compacted file, or it was refused to that program, or the
// compaction was refused with words. Once the file is replaced, that program's next write
// fails instead of going into the backup.
TEST_P(CompactionBesideWriter, NoCommitOfAnotherProgramIsLost) {
    const BesideCase c = GetParam();
    address.close();
    portuguese.close();
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/compaction-XXXXXX"));
    QString backup = work("velmora.bak");
    if (c.otherDevice) {
        if (!elsewhere.isValid() || deviceOf(elsewhere.path()) == deviceOf(workDir()))
            GTEST_SKIP() << "no second file system for the backup";
        backup = elsewhere.filePath("velmora.bak");
    }
    suite::test::PlainSqlProgram other(addressPath);
    ASSERT_TRUE(other.ready());
    QStringList answers;
    bool compacted = false;
    {
        DatabaseCompaction::AtStep at([&](Step step) {
            if (step != c.step)
                return;
            answers << other.run(
                "UPDATE Adressenstamm SET Nachname = 'Bearbeitet' WHERE Laufendenummer = 12");
            if (c.addsRow)
                answers << other.run(
                    "INSERT INTO Adressenstamm (Laufendenummer, Nachname) VALUES (5000, 'Neu')");
        });
        const Status done = DatabaseCompaction::compactInPlace(addressPath, backup);
        ASSERT_EQ(answers.size(), c.addsRow ? 2 : 1)
            << "the step was not reached: " << done.message().toStdString();
        compacted = done.isOk();
        if (!done)
            EXPECT_FALSE(done.message().isEmpty());
        else
            EXPECT_TRUE(DatabaseCompaction::sameContent(addressPath, backup));
    }
    SCOPED_TRACE(answers.join(" / ").toStdString());
    if (answers[0] == "ok")
        EXPECT_EQ(valueIn(addressPath, 12), "Bearbeitet");
    else
        EXPECT_EQ(valueIn(addressPath, 12), "Müller");
    if (c.addsRow) {
        EXPECT_EQ(valueIn(addressPath, 5000), answers[1] == "ok" ? "Neu" : "");
    }

    // The other program still has the file it opened, now replaced or the backup.
    const QString later = other.run("UPDATE Adressenstamm SET Vorname = 'Danach' WHERE Laufendenummer = 12");
    // The engine's own refusal of a write into a file whose name now leads to another.
    if (compacted) {
        EXPECT_TRUE(later.startsWith(QStringLiteral("fail %1 ").arg(SQLITE_READONLY_DBMOVED)))
            << later.toStdString();
    }
    if (later == "ok") {
        EXPECT_EQ(valueIn(addressPath, 12, "Vorname"), "Danach") << "a commit went into a replaced file";
    } else {
        EXPECT_NE(valueIn(addressPath, 12, "Vorname"), "Danach");
        EXPECT_NE(valueIn(backup, 12, "Vorname"), "Danach");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CompactionBesideWriter,
    ::testing::Values(BesideCase{Step::Copied, false, false}, BesideCase{Step::Copied, true, false},
                      BesideCase{Step::Checked, false, false}, BesideCase{Step::Checked, true, false},
                      BesideCase{Step::BackupKept, false, false}, BesideCase{Step::BackupKept, false, true}));

// A write of another program under way when the compaction begins: waited for a moment,
// then the compaction is refused with words and the file stays as it is, so the write's
// commit lands in it.
TEST_F(CompactionBesideWriter, AWriteUnderWayElsewhereRefusesTheCompaction) {
    address.close();
    portuguese.close();
    const QString backup = work("velmora.bak");
    suite::test::PlainSqlProgram other(addressPath);
    ASSERT_TRUE(other.ready());
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "ok");
    ASSERT_EQ(other.run("UPDATE Adressenstamm SET Nachname = 'Bearbeitet' WHERE Laufendenummer = 12"), "ok");
    const Status done = DatabaseCompaction::compactInPlace(addressPath, backup);
    EXPECT_FALSE(done);
    EXPECT_TRUE(done.message().contains("anderes Programm")) << done.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(other.run("COMMIT"), "ok");
    EXPECT_EQ(valueIn(addressPath, 12), "Bearbeitet");
}

// The program's own open of a file another program replaced by a rename: its write fails
// through the layer, rather than go into the file that lost its name.
TEST_F(CompactionBesideWriter, AWriteIntoAFileReplacedElsewhereFails) {
    address.close();
    portuguese.close();
    auto db = Database::open(addressPath);
    ASSERT_TRUE(db) << db.message().toStdString();
    const QString moved = work("verschoben.mdb");
    ASSERT_TRUE(QFile::copy(addressPath, work("neu.mdb")));
    ASSERT_EQ(QProcess::execute("mv", {addressPath, moved}), 0);
    ASSERT_EQ(QProcess::execute("mv", {work("neu.mdb"), addressPath}), 0);
    auto written = db->execute("UPDATE Adressenstamm SET Nachname = 'Bearbeitet' WHERE Laufendenummer = 12");
    db->close();
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.message().contains("ersetzt")) << written.message().toStdString();
    EXPECT_EQ(valueIn(moved, 12), "Müller");
    EXPECT_EQ(valueIn(addressPath, 12), "Müller");
}

} // namespace

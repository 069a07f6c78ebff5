#include "DbFixture.h"

#include "platform/db/DatabaseCompaction.h"
#include "tests/support/HeldElsewhere.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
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

// A program not of the suite keeps the file open and commits at a step of the compaction:
// its commit is in the compacted file, or it was refused to that program, or the compaction
// was refused with words. Once the compaction is done, that program's next write goes into
// the compacted file, not into the backup.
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

    // The other program still has the file open, its content now compacted in place.
    const QString later = other.run("UPDATE Adressenstamm SET Vorname = 'Danach' WHERE Laufendenummer = 12");
    if (compacted) {
        EXPECT_EQ(later, "ok");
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
                      BesideCase{Step::BackupKept, false, false}, BesideCase{Step::BackupKept, false, true},
                      BesideCase{Step::WrittenBack, true, false}));

// Another program keeps the file open with its journal as it likes and commits at every step
// of the compaction and after it: each commit it was told done is in the file afterwards, or
// its write was refused. With its journal in memory or off it never looks at the file's name,
// so the compacted content must be in the very file it has open.
TEST_F(CompactionBesideWriter, NoCommitIsLostWhateverJournalTheOtherProgramKeeps) {
    address.close();
    portuguese.close();
    const QString pristine = work("unberuehrt.mdb");
    ASSERT_TRUE(QFile::copy(addressPath, pristine));
    const Step steps[] = {Step::Copied, Step::Checked, Step::BackupKept, Step::WrittenBack};
    for (const char* journal : {"DELETE", "TRUNCATE", "PERSIST", "MEMORY", "OFF", "WAL"}) {
        SCOPED_TRACE(journal);
        QFile::remove(addressPath);
        QFile::remove(addressPath + "-wal");
        QFile::remove(addressPath + "-shm");
        QFile::remove(work("velmora.bak"));
        ASSERT_TRUE(QFile::copy(pristine, addressPath));
        QFile::setPermissions(addressPath, QFile::ReadOwner | QFile::WriteOwner);
        Status done;
        std::map<int, QString> told; // row number: what the other program was told
        {
            suite::test::PlainSqlProgram other(addressPath);
            ASSERT_TRUE(other.ready());
            ASSERT_EQ(other.run(QStringLiteral("PRAGMA journal_mode=%1").arg(journal)), "ok");
            // Rows that go make the compaction worth its name.
            ASSERT_EQ(other.run("DELETE FROM Adressenstamm WHERE Laufendenummer = 13"), "ok");
            int row = 6000;
            {
                DatabaseCompaction::AtStep at([&](Step) {
                    told[row] = other.run(QStringLiteral("INSERT INTO Adressenstamm (Laufendenummer, "
                                                         "Nachname) VALUES (%1, 'Schritt')")
                                              .arg(row));
                    ++row;
                });
                done = DatabaseCompaction::compactInPlace(addressPath, work("velmora.bak"));
            }
            for (int n : {7000, 7001})
                told[n] = other.run(
                    QStringLiteral(
                        "INSERT INTO Adressenstamm (Laufendenummer, Nachname) VALUES (%1, 'Danach')")
                        .arg(n));
        }
        SCOPED_TRACE(done.message().toStdString());
        if (QByteArray(journal) == "WAL") {
            // The other program's hold of the file is one the compaction cannot share.
            EXPECT_EQ(done.code(), ErrorCode::HeldInWalMode);
            EXPECT_TRUE(done.message().contains("WAL-Modus"));
            EXPECT_TRUE(told.size() == 2u);
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(told.size(), std::size(steps) + 2);
        }
        for (const auto& [n, said] : told) {
            SCOPED_TRACE(n);
            SCOPED_TRACE(said.toStdString());
            if (said == "ok")
                EXPECT_FALSE(valueIn(addressPath, n).isEmpty())
                    << "a commit the other program was told is lost";
            else
                EXPECT_TRUE(valueIn(addressPath, n).isEmpty());
        }
        // After the compaction the other program's writes are taken again.
        EXPECT_EQ(told[7000], "ok");
        EXPECT_EQ(valueIn(addressPath, 13), "");
        EXPECT_EQ(valueIn(addressPath, 12), "Müller");
    }
}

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

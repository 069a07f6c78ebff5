#include "platform/db/FileCheck.h"
#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FileUse.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TextIndex.h"
#include "platform/db/TextIndexCheck.h"
#include "platform/db/WriteGuard.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/TestBase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace plat::db;
using suite::test::stallOf;

class FileCheckTest : public suite::test::TestBase {
protected:
    QString path() const { return work("adressen.mdb"); }
};

// Only a fault the check finds calls a file damaged; a file another program holds in a
// long write is in use, in the words every save uses for it.
TEST_F(FileCheckTest, OnlyAFaultFoundIsDamageAFileHeldByAWriterIsInUse) {
    const struct {
        const char* name;
        bool damaged;
        bool writing;
        ErrorCode code;
        const char* says;
    } cases[] = {
        {"sound", false, false, ErrorCode::None, ""},
        {"damaged", true, false, ErrorCode::Damaged, "ist beschädigt"},
        {"being written", false, true, ErrorCode::InUse, "von einem anderen Programm benutzt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        ASSERT_TRUE(c.damaged ? suite::test::makeDamagedAddressDb(path())
                              : suite::test::makeGeneratedAddressDb(path(), 600));
        auto db = Database::open(path());
        ASSERT_TRUE(db) << db.message().toStdString();
        std::optional<suite::test::OtherWriter> writer;
        if (c.writing)
            writer.emplace(path());
        const Status look = FileCheck::firstLook(*db);
        EXPECT_EQ(look.code(), c.code);
        EXPECT_TRUE(look.message().contains(QString::fromUtf8(c.says))) << look.message().toStdString();
        writer.reset();
        db->close();
    }
}

// The check reads under a use of the file of its own: closing the program's database
// meanwhile leaves the file in use, so no compaction can put another file under its name
// while the check still reads.
TEST_F(FileCheckTest, TheWholeFileCheckKeepsTheFileInUseUntilItEnds) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 600));
    FileCheck::Hold hold;
    FileCheck check;
    bool ended = false;
    {
        auto db = Database::open(path());
        ASSERT_TRUE(db);
        check.startFullCheck(path(), [&](const Status& verdict) {
            EXPECT_TRUE(verdict) << verdict.message().toStdString();
            ended = true;
        });
        ASSERT_TRUE(hold.waitForCheck());
        db->close();
    }
    EXPECT_FALSE(FileUse::exclusive(path())) << "the check still reads the file";
    hold.release();
    QDeadlineTimer deadline(60000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents();
    ASSERT_TRUE(ended);
    // The text index's own check reads the file after the verdict: the file is free once it ended.
    while (check.checkingIndexes() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(check.checkingIndexes());
    EXPECT_TRUE(FileUse::exclusive(path()));
}

// The threads of this process with the name given.
int threadsNamed(const char* name) {
    int n = 0;
    for (const QFileInfo& task :
         QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++n;
    }
    return n;
}

// Whether any descriptor of this process has the file open.
bool openHere(const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd"))
                                   .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == file)
            return true;
    return false;
}

void waitForVerdict(const std::optional<Status>& verdict) {
    QDeadlineTimer deadline(60000);
    while (!verdict && !deadline.hasExpired())
        QCoreApplication::processEvents();
}

// The check reads its pages while the file is being read ahead, and finds what it found
// before.
TEST_F(FileCheckTest, TheCheckFindsDamageWhileTheFileIsReadAhead) {
    const struct {
        const char* name;
        bool damaged;
    } cases[] = {{"sound", false}, {"damaged", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        ASSERT_TRUE(c.damaged ? suite::test::makeDamagedAddressDb(path(), 12000)
                              : suite::test::makeGeneratedAddressDb(path(), 12000));
        ASSERT_GT(QFileInfo(path()).size(), 2 * ReadAhead::kBlockBytes);
        FileCheck::Hold checkHeld;
        ReadAhead::Hold aheadHeld;
        FileCheck check;
        std::optional<Status> verdict;
        check.startFullCheck(path(), [&](const Status& found) { verdict = found; });
        ASSERT_TRUE(checkHeld.waitForCheck());
        ASSERT_TRUE(aheadHeld.waitForRead()) << "the file is read ahead while the check reads";
        checkHeld.release();
        waitForVerdict(verdict);
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->code(), c.damaged ? ErrorCode::Damaged : ErrorCode::None)
            << verdict->message().toStdString();
        EXPECT_EQ(threadsNamed("read-ahead"), 0) << "the read-ahead ended with the check";
    }
}

// A check stopped by the program leaving its file, or gone with its owner, while its file
// is read ahead ends its read at once: no block is read after, no thread is left, nothing
// holds the file open or in use, and no verdict comes.
TEST_F(FileCheckTest, AStopDuringTheReadAheadEndsItAndLeavesNothingRunning) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 12000));
    ASSERT_GT(QFileInfo(path()).size(), 2 * ReadAhead::kBlockBytes);
    const std::function<void(std::optional<FileCheck>&)> stops[] = {
        [this](std::optional<FileCheck>& check) { check->leave(path()); },
        [](std::optional<FileCheck>& check) { check.reset(); },
    };
    for (std::size_t i = 0; i < std::size(stops); ++i) {
        SCOPED_TRACE(i == 0 ? "left" : "gone");
        FileCheck::Hold checkHeld;
        ReadAhead::Hold aheadHeld;
        std::optional<FileCheck> check(std::in_place);
        bool told = false;
        check->startFullCheck(path(), [&](const Status&) { told = true; });
        ASSERT_TRUE(checkHeld.waitForCheck());
        ASSERT_TRUE(aheadHeld.waitForRead());
        EXPECT_EQ(threadsNamed("read-ahead"), 1);
        EXPECT_TRUE(openHere(path()));
        stops[i](check);
        EXPECT_EQ(ReadAhead::Hold::blocks(), 1) << "a block was read after the stop";
        EXPECT_EQ(threadsNamed("read-ahead"), 0);
        EXPECT_FALSE(openHere(path()));
        EXPECT_TRUE(FileUse::exclusive(path())) << "the file is still in use";
        QCoreApplication::processEvents();
        EXPECT_FALSE(told);
    }
}

// An open on the window thread waits for another program once, a moment, whether that
// program writes the file or compacts it; either way the file is in use.
TEST_F(FileCheckTest, AnOpenWaitsForAnotherProgramOnceAndFindsTheFileInUse) {
    using How = suite::test::HeldElsewhere::How;
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 50));
    for (const How how : {How::Writing, How::Compacting}) {
        SCOPED_TRACE(how == How::Writing ? "writing" : "compacting");
        suite::test::HeldElsewhere other(path(), how);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        Result<Database> db = Status();
        const qint64 stall = stallOf([&] { db = Database::open(path()); });
        EXPECT_LT(stall, suite::test::kLongestStallMs);
        EXPECT_EQ(db.code(), ErrorCode::InUse) << db.message().toStdString();
        other.release();
        EXPECT_TRUE(Database::open(path())) << "free again";
    }
}

// Leaving a file whose check waits for another program's write takes no wait: the check
// gives up its wait, reports nothing, and the file is forgotten once closed.
TEST_F(FileCheckTest, LeavingAFileWhoseCheckWaitsForAnotherProgramTakesNoWait) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 12000));
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    suite::test::HeldElsewhere other(path(), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    FileCheck check;
    int told = 0;
    check.observe([&told] { ++told; });
    bool reported = false;
    check.startFullCheck(path(), [&reported](const Status&) { reported = true; });
    // The check is in the engine's wait for the other program by now.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(check.running());
    told = 0;
    EXPECT_LT(stallOf([&] {
                  check.leave(path());
                  db->close();
              }),
              suite::test::kLongestStallMs);
    EXPECT_FALSE(check.running());
    EXPECT_EQ(check.phase(), FileCheck::Phase::Idle);
    EXPECT_EQ(told, 1) << "the window is told of the leave";
    EXPECT_EQ(WriteGuard::state(path()), WriteGuard::State::Free) << "the file is forgotten";
    QCoreApplication::processEvents();
    EXPECT_FALSE(reported);
}

// The verdict comes outside every handler of the window: what the window does with it is one
// stretch of its work, and the waits for another program that took the file meanwhile are
// one wait in all.
TEST_F(FileCheckTest, WhatAVerdictBringsAboutWaitsForAnotherProgramOnceInAll) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 50));
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    FileCheck::Hold atVerdict(FileCheck::Hold::At::Verdict);
    FileCheck check;
    std::vector<ErrorCode> writes;
    std::optional<Status> verdict;
    check.startFullCheck(path(), [&](const Status& found) {
        for (int i = 0; i < 3; ++i)
            writes.push_back(db->execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'X'")).code());
        verdict = found;
    });
    ASSERT_TRUE(atVerdict.waitForCheck()) << "the check read the file";
    suite::test::HeldElsewhere other(path(), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    {
        suite::test::WindowStall stall;
        atVerdict.release();
        waitForVerdict(verdict);
        EXPECT_LT(stall.longestMs(), suite::test::kLongestStallMs);
    }
    ASSERT_TRUE(verdict);
    EXPECT_EQ(writes, std::vector<ErrorCode>(3, ErrorCode::InUse));
}

// A damage verdict is said in the status line until the program takes up another file,
// also after it left the damaged one.
TEST_F(FileCheckTest, ADamageVerdictIsSaidUntilAnotherFileIsTakenUp) {
    ASSERT_TRUE(suite::test::makeDamagedAddressDb(path()));
    FileCheck check;
    std::optional<Status> verdict;
    check.startFullCheck(path(), [&](const Status& found) { verdict = found; });
    waitForVerdict(verdict);
    ASSERT_TRUE(verdict);
    ASSERT_EQ(verdict->code(), ErrorCode::Damaged);
    const QString said = QStringLiteral("adressen.mdb ist beschädigt und wird nicht verwendet");
    EXPECT_EQ(check.phase(), FileCheck::Phase::Damaged);
    EXPECT_TRUE(check.statusText().startsWith(said)) << check.statusText().toStdString();
    check.leave(path());
    EXPECT_TRUE(check.statusText().startsWith(said)) << "left, it is still damaged";
    EXPECT_EQ(WriteGuard::state(path()), WriteGuard::State::Damaged);
    check.fileChanged();
    EXPECT_EQ(check.phase(), FileCheck::Phase::Idle);
    EXPECT_EQ(check.statusText(), QString());
}

// The first look and the read-ahead give their file back without taking the locks of the
// program's own connections with it: a file the program holds open read-only stays shut for
// another program's write after the check.
TEST_F(FileCheckTest, TheChecksLeaveTheProgramsLockOnTheFile) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 12000));
    // Another program writing: a tool of its own, so that its locks meet this process's.
    const auto otherWrites = [this] {
        return QProcess::execute(QStringLiteral("sqlite3"),
                                 {path(), QStringLiteral("PRAGMA user_version = 7")}) == 0;
    };
    ASSERT_TRUE(otherWrites()) << "sqlite3 writes the file while nobody holds it";
    auto held = Database::open(path(), OpenMode::ExclusiveReadOnly);
    ASSERT_TRUE(held);
    ASSERT_FALSE(otherWrites()) << "the program's read-only open holds the file";

    bool whole = true;
    EXPECT_TRUE(FileCheck::firstLook(*held, &whole));
    EXPECT_FALSE(whole);
    EXPECT_FALSE(otherWrites()) << "the first look dropped the program's lock";

    FileCheck check;
    std::optional<Status> verdict;
    check.startFullCheck(path(), [&](const Status& found) { verdict = found; });
    waitForVerdict(verdict);
    ASSERT_TRUE(verdict);
    EXPECT_TRUE(*verdict) << verdict->message().toStdString();
    EXPECT_FALSE(otherWrites()) << "the check dropped the program's lock";
    // The text index's own check reads the file after the verdict: the file is free once it ended.
    QDeadlineTimer deadline(60000);
    while (check.checkingIndexes() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(check.checkingIndexes());
    held->close();
    EXPECT_TRUE(otherWrites());
}

// The text index's own check after the verdict gives way to every save and goes on where it
// was: beside a program that saves every 0.3 s it still ends, and finds the file sound. The file
// is as large as makes one whole reading of the index outlast the time between two saves; the
// saves go to the first rows, which the check passed early, or all over the file, ahead of it.
TEST_F(FileCheckTest, TheTextIndexCheckEndsBesideSavesEveryThreeTenthsOfASecond) {
    const struct {
        int rows;
        int step; // between the rows saved one after the other
    } cases[] = {{100000, 1}, {100000, 7919}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        QFile::remove(path());
        ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), c.rows));
        auto db = Database::open(path());
        ASSERT_TRUE(db);
        FileCheck check;
        std::optional<Status> verdict;
        check.startFullCheck(path(), [&](const Status& found) { verdict = found; });
        waitForVerdict(verdict);
        ASSERT_TRUE(verdict);
        ASSERT_TRUE(*verdict) << verdict->message().toStdString();
        // Two minutes of saves at most; the check of a sound index ends long before.
        int saves = 0;
        while (check.checkingIndexes() && saves < 400) {
            QDeadlineTimer pause(300);
            while (!pause.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const qint64 row = qint64(saves) * c.step % c.rows + 1;
            const Status saved =
                db->execute(
                      QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Neu %1' WHERE Laufendenummer = %2")
                          .arg(saves + 1)
                          .arg(row))
                    .status();
            ASSERT_TRUE(saved) << saved.message().toStdString();
            ++saves;
        }
        EXPECT_FALSE(check.checkingIndexes()) << "still checking after " << saves << " saves";
        EXPECT_EQ(check.phase(), FileCheck::Phase::Idle);
        EXPECT_EQ(check.statusText(), QString());
        db->close();
    }
}

// The text index's check reads a large slice of rows in one stretch and looks their words up
// in the stretches after it. A save between those stretches changes what the index holds for a
// row of the slice: no difference, the slice is checked again as the file now is. A row the
// index lost is found all the same, whatever was saved meanwhile.
TEST_F(FileCheckTest, ASaveBetweenTheStretchesOfASliceIsNoDifferenceALostRowStillIs) {
    const struct {
        const char* name;
        bool lost;
        TextIndexCheck::Found found;
    } cases[] = {
        {"sound index", false, TextIndexCheck::Found::Matches},
        {"a row lost from the index", true, TextIndexCheck::Found::Differs},
    };
    const QString table = QStringLiteral("Adressenstamm");
    const QString index = TextIndex::indexTableOf(table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 3000));
        auto db = Database::open(path());
        ASSERT_TRUE(db);
        if (c.lost) {
            // The index forgets one row's words, its structure sound.
            auto raw = Connection::open(path(), false, false);
            ASSERT_TRUE(raw);
            const QStringList columns = TextIndex::indexedColumns(*raw.value(), table);
            ASSERT_FALSE(columns.isEmpty());
            const QString cols = columns.join(u',');
            ASSERT_TRUE(
                raw.value()->exec(QStringLiteral("INSERT INTO %1(%1, rowid, %2) SELECT 'delete', rowid, "
                                                 "%2 FROM %3 WHERE rowid = 2000")
                                      .arg(index, cols, table)));
            raw.value()->close();
        }
        BesideStop stop;
        auto opened = Connection::openAside(path(), LockWait::Beside, stop);
        ASSERT_TRUE(opened);
        Connection& conn = *opened.value();
        TextIndexCheck::Place place;
        const auto stretch = [&] {
            EXPECT_TRUE(conn.exec(QStringLiteral("BEGIN")));
            auto found = TextIndexCheck::stretch(conn, index, place);
            conn.exec(QStringLiteral("ROLLBACK"));
            return found;
        };
        auto found = stretch();
        ASSERT_TRUE(found) << found.message().toStdString();
        ASSERT_TRUE(place.pending) << "a slice read, its words still to look up";
        // The first names of the slice's first thousand rows now stand one place further on.
        const Status saved =
            db->execute(QStringLiteral(
                            "UPDATE Adressenstamm SET Vorname = 'x' & Vorname WHERE Laufendenummer <= 1000"))
                .status();
        ASSERT_TRUE(saved) << saved.message().toStdString();
        for (int n = 0; found && found.value() == TextIndexCheck::Found::Matches && !place.done && n < 10000;
             ++n)
            found = stretch();
        ASSERT_TRUE(found) << found.message().toStdString();
        EXPECT_EQ(found.value(), c.found);
        if (c.found == TextIndexCheck::Found::Matches) {
            EXPECT_TRUE(place.done);
        }
        opened.value()->close();
        db->close();
    }
}

} // namespace

namespace {

class WriteGuardTest : public FileCheckTest {
protected:
    // Another program's change, through a handle of its own.
    void otherWrites(const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &h), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(h);
    }
    int count(const char* sql) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path()).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(h);
        return n;
    }
};

// A file not yet found sound takes no write of any kind, on a connection opened before or
// after it was shut, through any call, also one prepared while the file was free; reads
// and the temporary storage go on. Free again, the same calls write.
TEST_F(WriteGuardTest, AFileNotFoundSoundTakesNoWriteOfAnyKind) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 50));
    auto before = Database::open(path());
    ASSERT_TRUE(before);
    auto earlier = before->openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(earlier);
    ASSERT_TRUE(earlier->edit());
    ASSERT_TRUE(earlier->setValue(QStringLiteral("Vorname"), QStringLiteral("Vorher")));
    auto shut = FileCheck::beforeOpen(path());
    shut.keep();
    auto after = Database::open(path());
    ASSERT_TRUE(after);
    const QByteArray digest = suite::test::fileDigest(path());

    const std::function<Status(Database&)> writes[] = {
        [](Database& db) {
            return db.execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'X'")).status();
        },
        [](Database& db) { return db.execute(QStringLiteral("DELETE FROM Adressenstamm")).status(); },
        [](Database& db) {
            auto rs = db.openRecordset(QStringLiteral("Adressenstamm"));
            if (!rs)
                return rs.status();
            rs->addNew();
            rs->setValue(QStringLiteral("Nachname"), QStringLiteral("Neu"));
            return rs->update();
        },
        [](Database& db) {
            return db.ensureOrderIndex(QStringLiteral("Adressenstamm"), QStringLiteral("Stadt"));
        },
        [](Database& db) {
            TableDef table;
            table.name = QStringLiteral("Neu");
            table.fields = {FieldDef{QStringLiteral("A")}};
            return db.createTable(table);
        },
    };
    for (Database* db : {&*before, &*after}) {
        for (std::size_t i = 0; i < std::size(writes); ++i) {
            SCOPED_TRACE(i);
            const Status st = writes[i](*db);
            EXPECT_EQ(st.code(), ErrorCode::BeingChecked) << st.message().toStdString();
            EXPECT_TRUE(st.message().contains(QStringLiteral("geprüft")));
        }
        auto snapshot =
            db->openRecordset(QStringLiteral("SELECT * FROM Adressenstamm"), RecordsetType::Snapshot);
        ASSERT_TRUE(snapshot) << snapshot.message().toStdString();
        EXPECT_EQ(snapshot->recordCount(), 50);
    }
    EXPECT_EQ(earlier->update().code(), ErrorCode::BeingChecked) << "an edit begun while the file was free";
    EXPECT_EQ(suite::test::fileDigest(path()), digest);

    WriteGuard::set(path(), WriteGuard::State::Damaged, QStringLiteral("kaputt"));
    EXPECT_EQ(after->execute(QStringLiteral("DELETE FROM Adressenstamm")).code(), ErrorCode::Damaged);

    WriteGuard::set(path(), WriteGuard::State::Free);
    EXPECT_TRUE(after->execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'X'")));
    EXPECT_TRUE(after->ensureOrderIndex(QStringLiteral("Adressenstamm"), QStringLiteral("Stadt")));
    EXPECT_EQ(count("SELECT count(*) FROM Adressenstamm WHERE Vorname = 'X'"), 50);
    before->close();
    after->close();
}

// While a file is shut for its check, and once found damaged, a table takes no write
// whatever its name, also one named as the engine names a spatial index's own tables. The
// spatial indexes the file has are read as before (the engine prepares the writes of their
// own tables when it first reads one), also one another program made meanwhile; a table
// another program put in place of one of them takes no write either, nor do their own tables
// by a statement of the program's.
TEST_F(WriteGuardTest, OnlyTheFilesSpatialIndexesGoPastTheRefusalByTheirTablesNames) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 5));
    otherWrites("CREATE TABLE Kunden (Nr INTEGER);"
                "CREATE TABLE Kunden_node (Nr INTEGER); INSERT INTO Kunden_node VALUES (1);"
                "CREATE TABLE Orte_parent (Nr INTEGER); INSERT INTO Orte_parent VALUES (1);"
                "CREATE TABLE Protokoll_rowid (Nr INTEGER); INSERT INTO Protokoll_rowid VALUES (1);"
                "CREATE VIRTUAL TABLE Raum USING rtree(id, x0, x1, y0, y1);"
                "INSERT INTO Raum VALUES (1, 0, 10, 0, 10), (2, 20, 30, 20, 30);"
                "CREATE VIRTUAL TABLE \"Alte Karte\" USING rtree_i32(id, x0, x1);"
                "INSERT INTO \"Alte Karte\" VALUES (7, 5, 9);"
                "CREATE VIRTUAL TABLE Gitter USING rtree(id, x0, x1);"
                "INSERT INTO Gitter VALUES (3, 1, 2);");
    auto shut = FileCheck::beforeOpen(path());
    shut.keep();
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    // The ids a query finds, or what kept it from reading.
    const auto read = [&](const char* sql) {
        auto rs = db->openRecordset(QString::fromUtf8(sql), RecordsetType::Snapshot);
        if (!rs)
            return QStringLiteral("<%1>").arg(rs.message());
        QStringList ids;
        for (; !rs->eof(); rs->moveNext())
            ids << rs->value(0).toString();
        return ids.join(u',');
    };
    EXPECT_EQ(read("SELECT id FROM Raum WHERE x0 <= 25 AND x1 >= 25"), "2");
    EXPECT_EQ(read("SELECT id FROM [Alte Karte] WHERE x0 <= 6"), "7");
    // Another program makes a spatial index, and puts a table of its own in place of one.
    otherWrites(
        "CREATE VIRTUAL TABLE Neu USING rtree(id, x0, x1); INSERT INTO Neu VALUES (4, 1, 2);"
        "DROP TABLE Gitter; CREATE TABLE Gitter_node (Nr INTEGER); INSERT INTO Gitter_node VALUES (1);");
    EXPECT_EQ(read("SELECT id FROM Neu WHERE x0 <= 1"), "4");
    const QByteArray digest = suite::test::fileDigest(path());

    const std::function<Status(Database&)> writes[] = {
        [](Database& d) { return d.execute(QStringLiteral("DELETE FROM Kunden_node")).status(); },
        [](Database& d) { return d.execute(QStringLiteral("DELETE FROM Orte_parent")).status(); },
        [](Database& d) { return d.execute(QStringLiteral("DELETE FROM Protokoll_rowid")).status(); },
        [](Database& d) { return d.execute(QStringLiteral("UPDATE KUNDEN_NODE SET Nr = 2")).status(); },
        [](Database& d) { return d.execute(QStringLiteral("DELETE FROM Gitter_node")).status(); },
        [](Database& d) {
            auto rs = d.openRecordset(QStringLiteral("Orte_parent"));
            if (!rs)
                return rs.status();
            rs->addNew();
            rs->setValue(QStringLiteral("Nr"), 2);
            return rs->update();
        },
        [](Database& d) { return d.execute(QStringLiteral("UPDATE Raum SET x0 = 1")).status(); },
        [](Database& d) { return d.execute(QStringLiteral("DELETE FROM [Alte Karte]")).status(); },
        [](Database& d) { return d.execute(QStringLiteral("DELETE FROM Raum_node")).status(); },
        [](Database& d) {
            return d.execute(QStringLiteral("UPDATE Raum_parent SET parentnode = 1")).status();
        },
    };
    for (const auto& [state, refused] : {std::pair{WriteGuard::State::Checking, ErrorCode::BeingChecked},
                                         std::pair{WriteGuard::State::Damaged, ErrorCode::Damaged}}) {
        WriteGuard::set(path(), state, QStringLiteral("kaputt"));
        for (std::size_t i = 0; i < std::size(writes); ++i) {
            SCOPED_TRACE(i);
            const Status st = writes[i](*db);
            EXPECT_EQ(st.code(), refused) << st.message().toStdString();
        }
        EXPECT_EQ(read("SELECT id FROM Raum WHERE x0 <= 25 AND x1 >= 25"), "2");
    }
    EXPECT_EQ(suite::test::fileDigest(path()), digest);

    WriteGuard::set(path(), WriteGuard::State::Free);
    EXPECT_TRUE(db->execute(QStringLiteral("UPDATE Raum SET x0 = 1 WHERE id = 2")));
    EXPECT_TRUE(db->execute(QStringLiteral("DELETE FROM Kunden_node")));
    EXPECT_EQ(count("SELECT count(*) FROM Raum WHERE x0 <= 1"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Kunden_node"), 0);
    db->close();
}

// The indexes an open makes for a file from before them wait until the file is found
// sound, then come on their own.
TEST_F(WriteGuardTest, TheIndexesAnOpenWouldMakeWaitForTheVerdict) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 50));
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_data' ESCAPE '\\'", -1,
        &st, nullptr);
    QStringList shadow;
    while (sqlite3_step(st) == SQLITE_ROW)
        shadow << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    ASSERT_FALSE(shadow.isEmpty()) << "the generated file has a text index";
    const QString index = shadow.first().chopped(5);
    ASSERT_EQ(sqlite3_exec(h, QStringLiteral("DROP TABLE \"%1\"").arg(index).toUtf8().constData(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    const QByteArray sql =
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(index).toUtf8();
    ASSERT_EQ(count(sql.constData()), 0);

    auto shut = FileCheck::beforeOpen(path());
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    EXPECT_EQ(count(sql.constData()), 0) << "the open wrote into a file nobody has looked at";
    bool whole = false;
    EXPECT_TRUE(FileCheck::firstLook(*db, &whole));
    EXPECT_TRUE(whole);
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_EQ(count(sql.constData()), 1) << "found sound, the file gets its index beside the window";
    db->close();
}

} // namespace

namespace {

// A second hard link of a file is the same file: a connection through it is refused as
// the first name's is.
TEST_F(WriteGuardTest, AHardLinkIsTheSameFile) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 5));
    const QString link = path() + QStringLiteral(".link");
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(link).constData()), 0);
    auto shut = FileCheck::beforeOpen(path());
    shut.keep();
    auto db = Database::open(link);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM Adressenstamm")).code(), ErrorCode::BeingChecked);
    WriteGuard::set(link, WriteGuard::State::Damaged, QStringLiteral("kaputt"));
    EXPECT_EQ(WriteGuard::state(path()), WriteGuard::State::Damaged);
    db->close();
}

// A look that gives up without a verdict puts the file back as it was; a check that ends in
// an error tells its owner, keeps a file nobody found sound shut with the reason, and the
// program's leaving it forgets it.
TEST_F(WriteGuardTest, ACheckWithoutAVerdictLeavesNothingBehind) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 5));
    { auto shut = FileCheck::beforeOpen(path()); }
    EXPECT_EQ(WriteGuard::state(path()), WriteGuard::State::Free);

    auto db = Database::open(path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->quickCheck());
    { auto again = FileCheck::beforeOpen(path()); } // chosen again, the look met a lock
    EXPECT_TRUE(db->execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'X'")))
        << "the open file found sound stays writable";
    db->close();

    // The file moved away between its open and its check.
    const QString gone = path() + QStringLiteral(".weg");
    auto shut = FileCheck::beforeOpen(gone);
    shut.keep();
    FileCheck check;
    int told = 0;
    check.observe([&told] { ++told; });
    std::optional<Status> failed;
    check.startFullCheck(gone, [&failed](const Status& why) { failed = why; });
    QDeadlineTimer deadline(60000);
    while (check.running() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    ASSERT_TRUE(failed);
    EXPECT_EQ(check.phase(), FileCheck::Phase::Failed);
    EXPECT_GE(told, 2) << "the start and the failure";
    EXPECT_TRUE(check.statusText().contains(QStringLiteral("nicht auf Schäden geprüft")));
    EXPECT_FALSE(check.statusText().contains(failed->message())) << "what the storage said is for the log";
    EXPECT_EQ(WriteGuard::refusal(gone).code(), ErrorCode::BeingChecked);
    check.leave(gone);
    EXPECT_EQ(check.phase(), FileCheck::Phase::Idle);
    EXPECT_TRUE(WriteGuard::refusal(gone)) << "left, the file is looked at anew";
}

// A damage mark speaks for the file as it was found: a sound file copied over it, or made
// anew under its name, is looked at anew once the program has left the damaged one. An
// open that gives up on the damaged file (another program held it) puts the mark back for
// that same file.
TEST_F(WriteGuardTest, AFileCopiedOverADamagedOneIsANewFile) {
    const QString sound = work(QStringLiteral("heil.mdb"));
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(sound, 50));
    const auto copyOver = [&](const QString& to) {
        QFile from(sound), into(to);
        return from.open(QIODevice::ReadOnly) && into.open(QIODevice::ReadWrite | QIODevice::Truncate) &&
               into.write(from.readAll()) > 0;
    };
    const auto openWhileHeld = [](const QString& at) {
        suite::test::HeldElsewhere other(at, suite::test::HeldElsewhere::How::Writing);
        auto shut = FileCheck::beforeOpen(at);
        return other.holds() && Database::open(at).code() == ErrorCode::InUse;
    };
    const struct {
        const char* name;
        std::function<bool(const QString&)> replace;
        bool same;
    } cases[] = {
        {"copied over", copyOver, false},
        {"made anew", [&](const QString& to) { return QFile::remove(to) && QFile::copy(sound, to); }, false},
        {"left as it was", [](const QString&) { return true; }, true},
        {"opened while another program held it", openWhileHeld, true},
        {"opened while held, then copied over",
         [&](const QString& to) { return openWhileHeld(to) && copyOver(to); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        ASSERT_TRUE(suite::test::makeDamagedAddressDb(path()));
        {
            auto db = Database::open(path());
            ASSERT_TRUE(db);
            EXPECT_EQ(db->quickCheck().code(), ErrorCode::Damaged);
            db->close();
        }
        ASSERT_EQ(WriteGuard::state(path()), WriteGuard::State::Damaged);
        ASSERT_TRUE(c.replace(path()));
        EXPECT_EQ(WriteGuard::state(path()), c.same ? WriteGuard::State::Damaged : WriteGuard::State::Free);
        EXPECT_EQ(WriteGuard::refusal(path()).isOk(), !c.same);
    }
}

} // namespace

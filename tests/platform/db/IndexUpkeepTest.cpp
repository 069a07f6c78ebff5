#include "platform/db/IndexUpkeep.h"
#include "platform/db/BeforeRead.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/forms/Application.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/TestBase.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>

namespace {

using namespace plat::db;

// A file from before the text index, of many entries: its first writable open builds the
// index beside the window.
class IndexUpkeepTest : public suite::test::TestBase {
protected:
    void TearDown() override {
        Database::setIndexProgress({});
        IndexUpkeep::waitIdle();
        TestBase::TearDown();
    }
    QString path() const { return work("alt.mdb"); }
    void makeOlderFile(int rows) {
        auto def = schemas::byName(QStringLiteral("AddressRecord"));
        ASSERT_TRUE(def);
        def->textIndex.clear();
        auto db = Database::create(path(), {*def});
        ASSERT_TRUE(db) << db.message().toStdString();
        const QString sql =
            QStringLiteral(
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                "INSERT INTO Adressenstamm (Nachname, Vorname, Strasse, Stadt) SELECT 'Name ' || x, "
                "'Vorname ' || x, 'Weg ' || x, 'Stadt ' || x FROM n")
                .arg(rows);
        ASSERT_EQ(sqlite3_exec(db->rawHandle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        db->close();
    }
    bool indexed() {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // The index table and the triggers of an index in use.
        sqlite3_prepare_v2(h,
                           "SELECT count(*) FROM sqlite_master WHERE name IN ('_textindex_Adressenstamm', "
                           "'_textindex_Adressenstamm_insert', '_textindex_Adressenstamm_delete', "
                           "'_textindex_Adressenstamm_update')",
                           -1, &st, nullptr);
        const bool found = st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 4;
        sqlite3_finalize(st);
        sqlite3_close(h);
        return found;
    }
    // The build has begun (it holds the file's write lock): told from the upkeep's thread,
    // which then waits up to holdMs for go().
    void holdTheBuild(int holdMs) {
        Database::setIndexProgress([this, holdMs](qint64 done, qint64) {
            if (done != 0)
                return;
            std::unique_lock g(lock_);
            began_ = true;
            changed_.notify_all();
            changed_.wait_for(g, std::chrono::milliseconds(holdMs), [this] { return go_; });
        });
    }
    bool buildBegan() {
        std::unique_lock g(lock_);
        return changed_.wait_for(g, std::chrono::seconds(30), [this] { return began_; });
    }
    void go() {
        const std::lock_guard g(lock_);
        go_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool began_ = false, go_ = false;
};

// A second open of the file closed while the first open's upkeep builds: the build goes on
// for the first open, and the file gets its index.
TEST_F(IndexUpkeepTest, ClosingAnotherOpenOfTheFileLeavesTheUpkeepOfTheFirst) {
    makeOlderFile(2000);
    holdTheBuild(3000);
    auto first = Database::open(path());
    ASSERT_TRUE(first) << first.message().toStdString();
    ASSERT_TRUE(buildBegan());
    auto second = Database::open(path());
    ASSERT_TRUE(second) << second.message().toStdString();
    second->close();
    go();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_TRUE(indexed()) << "the other open's close stopped the build";
    first->close();
}

// An open of the file whose upkeep could not build (another program was writing the file)
// is still open when a later open builds the index: the later open's close leaves the build
// to the first.
TEST_F(IndexUpkeepTest, ClosingALaterOpenLeavesTheBuildToAnOpenStillOpen) {
    makeOlderFile(2000);
    auto other =
        std::make_unique<suite::test::HeldElsewhere>(path(), suite::test::HeldElsewhere::How::Reserved);
    ASSERT_TRUE(other->holds()) << other->said().toStdString();
    auto first = Database::open(path());
    ASSERT_TRUE(first) << first.message().toStdString();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    other.reset();
    ASSERT_FALSE(indexed()) << "the upkeep built while another program was writing the file";

    holdTheBuild(3000);
    auto later = Database::open(path());
    ASSERT_TRUE(later) << later.message().toStdString();
    ASSERT_TRUE(buildBegan());
    later->close();
    go();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_TRUE(indexed()) << "the later open's close stopped the build of the first";
    first->close();
}

// The program's own save during the build of the index: the upkeep lets it in, the save is
// stored, and the index is built all the same.
TEST_F(IndexUpkeepTest, TheProgramsOwnSaveDuringABuildIsLetIn) {
    makeOlderFile(100000);
    holdTheBuild(0);
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(buildBegan());
    Status saved = Status(ErrorCode::InUse, {});
    forms().runHandler(QStringLiteral("Save"), [&] {
        const auto done =
            db->execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Neu' WHERE Laufendenummer = 7"));
        saved = done ? Status() : done.status();
    });
    EXPECT_TRUE(saved) << saved.message().toStdString();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_TRUE(indexed());
    db->close();
}

// The program saves each time its upkeep has gone a step further in a build, the build
// waiting for the save: every save is stored at once, and costs the build no more than the
// step it met, so the build finishes and keeps the index in step with the rows saved.
TEST_F(IndexUpkeepTest, ABuildAmidTheProgramsOwnFrequentSavesFinishes) {
    constexpr int kSteps = 3, kRows = kSteps * 2000;
    makeOlderFile(kRows);
    std::mutex lock;
    std::condition_variable changed;
    bool saveDue = false, allDone = false;
    qint64 furthest = 0;
    Database::setIndexProgress([&](qint64 done, qint64 total) {
        std::unique_lock g(lock);
        if (done <= furthest)
            return;
        furthest = done;
        allDone = done >= total;
        saveDue = true;
        changed.notify_all();
        changed.wait_for(g, std::chrono::seconds(30), [&] { return !saveDue; });
    });
    IndexUpkeep::Hold counting;
    counting.release();
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    const auto saved = [&] {
        const std::lock_guard g(lock);
        saveDue = false;
        changed.notify_all();
    };
    int saves = 0;
    for (bool last = false; !last && saves < 3 * kSteps;) {
        {
            std::unique_lock g(lock);
            if (!changed.wait_for(g, std::chrono::seconds(30), [&] { return saveDue; }))
                break;
            last = allDone;
        }
        ++saves;
        Status stored = Status(ErrorCode::InUse, {});
        forms().runHandler(QStringLiteral("Save"), [&] {
            const auto done = db->execute(
                QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Neu %1' WHERE Laufendenummer = 7")
                    .arg(saves));
            stored = done ? Status() : done.status();
        });
        saved();
        ASSERT_TRUE(stored) << saves << ": " << stored.message().toStdString();
    }
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_TRUE(indexed());
    EXPECT_LE(IndexUpkeep::Hold::runs(), kSteps + 1) << "a save threw away more than its step";
    EXPECT_LE(saves, kSteps + 1);
    db->close();
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h,
                           "INSERT INTO _textindex_Adressenstamm (_textindex_Adressenstamm, rank) "
                           "VALUES ('integrity-check', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// The program reads the file while its own upkeep holds it for its build's commit, and again
// each time the upkeep, begun again, holds it anew: every read gives the upkeep way at once
// and reads every row, and the index is built all the same.
TEST_F(IndexUpkeepTest, ABuildAmidTheProgramsOwnReadsFinishes) {
    makeOlderFile(2000);
    IndexUpkeep::Hold atCommit;
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    // A read's wait for another program a moment only, so that a read the upkeep held fails.
    BeforeRead brief([](const QString&, BeforeRead::Read) {});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
        auto rs = db->openRecordset(QStringLiteral("Adressenstamm"));
        ASSERT_TRUE(rs) << rs.message().toStdString();
        EXPECT_EQ(rs->recordCount(), 2000);
        const Status last = rs->moveLast();
        EXPECT_TRUE(last) << last.message().toStdString();
        EXPECT_EQ(rs->value(QStringLiteral("Nachname")).toString(), QStringLiteral("Name 2000"));
        rs->close();
    }
    atCommit.release();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_TRUE(indexed());
    db->close();
}

} // namespace

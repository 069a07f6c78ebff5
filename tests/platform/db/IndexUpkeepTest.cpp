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
        sqlite3_prepare_v2(h, "SELECT count(*) FROM sqlite_master WHERE name = '_textindex_Adressenstamm'",
                           -1, &st, nullptr);
        const bool found = st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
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

// The program reads the file again and again (a list painted) while the upkeep holds it for
// its build's commit: the reads wait for it as for any other writer, and the build is
// neither thrown away nor begun again.
TEST_F(IndexUpkeepTest, ABuildAmidTheProgramsOwnReadsFinishes) {
    makeOlderFile(2000);
    IndexUpkeep::Hold atCommit;
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    {
        // The reads' waits a moment each, so that many meet the held build.
        BeforeRead brief([](const QString&, BeforeRead::Read) {});
        for (int i = 0; i < 20; ++i) {
            auto rs = db->openRecordset(QStringLiteral("Adressenstamm"));
            if (rs)
                rs->close();
        }
    }
    atCommit.release();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_TRUE(indexed());
    EXPECT_EQ(IndexUpkeep::Hold::runs(), 1) << "the program's reads threw the build away";
    db->close();
}

} // namespace

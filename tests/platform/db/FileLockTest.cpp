#include "platform/db/Database.h"
#include "platform/db/EngineFile.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/TestBase.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace plat::db;

// Every close of one file's descriptors that SQLite's file layer makes off the test's own
// thread takes its time: what the program does meanwhile falls between SQLite's look at the
// locks the program holds and the close itself, as on a busy machine.
class SlowCloses {
public:
    explicit SlowCloses(const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        dev_ = st.st_dev;
        ino_ = st.st_ino;
        self_ = this;
        owner_ = std::this_thread::get_id();
        unix_ = sqlite3_vfs_find("unix");
        real_ = unix_->xGetSystemCall(unix_, "close");
        unix_->xSetSystemCall(unix_, "close", reinterpret_cast<sqlite3_syscall_ptr>(&slowClose));
    }
    ~SlowCloses() {
        unix_->xSetSystemCall(unix_, "close", real_);
        self_ = nullptr;
    }
    SlowCloses(const SlowCloses&) = delete;
    SlowCloses& operator=(const SlowCloses&) = delete;

    // Waits until a close has begun (ended); false when none came within a minute.
    bool waitBegun() { return waitFor(begun_); }
    bool waitEnded() { return waitFor(ended_); }

private:
    static int slowClose(int fd) {
        SlowCloses* s = self_;
        struct stat st {};
        const bool ours = s && std::this_thread::get_id() != s->owner_ && ::fstat(fd, &st) == 0 &&
                          st.st_dev == s->dev_ && st.st_ino == s->ino_;
        if (ours)
            s->note(s->begun_);
        if (ours)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int rc = reinterpret_cast<int (*)(int)>(s ? s->real_ : nullptr)(fd);
        if (ours)
            s->note(s->ended_);
        return rc;
    }
    void note(int& count) {
        const std::lock_guard g(lock_);
        ++count;
        changed_.notify_all();
    }
    bool waitFor(int& count) {
        std::unique_lock g(lock_);
        return changed_.wait_for(g, std::chrono::minutes(1), [&] { return count > 0; });
    }
    static inline SlowCloses* self_ = nullptr;
    std::thread::id owner_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    sqlite3_vfs* unix_ = nullptr;
    sqlite3_syscall_ptr real_ = nullptr;
    std::mutex lock_;
    std::condition_variable changed_;
    int begun_ = 0;
    int ended_ = 0;
};

class FileLockTest : public suite::test::TestBase {
protected:
    void TearDown() override {
        IndexUpkeep::waitIdle();
        TestBase::TearDown();
    }
    QString path() const { return file_.isEmpty() ? work("adressen.mdb") : file_; }
    // A file from before the text index: its first writable open builds it beside the window.
    void makeOlderFile(int rows) {
        suite::test::AddressTable older;
        older.change = [](TableDef& t) { t.textIndex.clear(); };
        ASSERT_TRUE(suite::test::makeAddressDb(path(), {}, older));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &h), SQLITE_OK);
        const QByteArray grow =
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                           "WHERE x < %1) INSERT INTO Adressenstamm (Nachname, Vorname) "
                           "SELECT 'Name ' || x, 'Vorname ' || x FROM n")
                .arg(rows)
                .toUtf8();
        EXPECT_EQ(sqlite3_exec(h, grow.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    // The first name of the entry 7 as the file holds it, read plainly.
    QString storedFirstName() const {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path()).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT Vorname FROM Adressenstamm WHERE Laufendenummer = 7", -1, &st, nullptr);
        QString name;
        if (st && sqlite3_step(st) == SQLITE_ROW)
            name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return name;
    }
    QString file_;
};

enum class Beside {
    OwnUpkeepGivesWay, // the program's index upkeep holds the file and gives way to the save
    ReadThroughEngine, // another thread reads the file through SQLite's layer, as a check's look
    OtherConnection,   // another connection of the program to the file closes on its own thread
};

struct LockCase {
    const char* name;
    Beside beside;
};

class SaveBesideAClose : public FileLockTest, public ::testing::WithParamInterface<LockCase> {};

// The program begins a save while another piece of its own work on the file closes it on a
// thread of its own: the save's lock is in force to its commit (another program cannot
// write meanwhile), and the save is in the file.
TEST_P(SaveBesideAClose, KeepsItsLockToTheCommit) {
    makeOlderFile(3000);
    std::optional<IndexUpkeep::Hold> atCommit;
    if (GetParam().beside == Beside::OwnUpkeepGivesWay)
        atCommit.emplace();
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    // The upkeep holds the file, or is done: a close meanwhile would wait for its locks.
    if (atCommit) {
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
    } else {
        ASSERT_TRUE(IndexUpkeep::waitIdle());
    }
    std::optional<SlowCloses> slow(std::in_place, path());
    std::thread reader;
    if (GetParam().beside == Beside::ReadThroughEngine) {
        reader = std::thread([this] {
            const EngineFile f(path());
            EXPECT_EQ(f.read(0, 16), QByteArray("SQLite format 3", 16));
        });
        ASSERT_TRUE(slow->waitBegun());
    } else if (GetParam().beside == Beside::OtherConnection) {
        reader = std::thread([this] {
            auto other = Database::open(path(), OpenMode::ExclusiveReadOnly);
            ASSERT_TRUE(other) << other.message().toStdString();
            EXPECT_TRUE(other->hasTable(QStringLiteral("Adressenstamm")));
            other->close();
        });
        ASSERT_TRUE(slow->waitBegun());
    }
    // The upkeep gives way at the save's wait and closes its connection meanwhile.
    const Status begun = db->beginTransaction();
    ASSERT_TRUE(begun) << begun.message().toStdString();
    ASSERT_TRUE(slow->waitEnded()) << "no close came";
    if (reader.joinable())
        reader.join();
    slow.reset();
    EXPECT_EQ(suite::test::otherProgramTriesToWrite(path()), "locked");
    ASSERT_TRUE(
        db->execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Neu' WHERE Laufendenummer = 7")));
    const Status committed = db->commitTransaction();
    EXPECT_TRUE(committed) << committed.message().toStdString();
    // The upkeep that gave way begins again a while later and, held, would take the file
    // from the plain read below: the program leaves the file first.
    atCommit.reset();
    db->close();
    EXPECT_EQ(storedFirstName(), "Neu");
}

INSTANTIATE_TEST_SUITE_P(FileLockTest, SaveBesideAClose,
                         ::testing::Values(LockCase{"OwnUpkeepGivesWay", Beside::OwnUpkeepGivesWay},
                                           LockCase{"ReadThroughEngine", Beside::ReadThroughEngine},
                                           LockCase{"OtherConnection", Beside::OtherConnection}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class LastHandle { Database, Recordset };

struct DropCase {
    const char* name;
    LastHandle last;
};

class DroppedWithoutClose : public FileLockTest, public ::testing::WithParamInterface<DropCase> {};

// The program lets its file go by dropping the last handle of its open, without close(),
// while its own upkeep is in the file: another program takes the file for a compaction at once.
TEST_P(DroppedWithoutClose, LeavesTheFileToAnotherProgramsCompaction) {
    makeOlderFile(3000);
    IndexUpkeep::Hold atCommit;
    {
        auto db = Database::open(path());
        ASSERT_TRUE(db) << db.message().toStdString();
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
        std::optional<Recordset> rs;
        if (GetParam().last == LastHandle::Recordset) {
            auto opened = db->openRecordset(QStringLiteral("Adressenstamm"));
            ASSERT_TRUE(opened) << opened.message().toStdString();
            rs = opened.value();
            // The read gave the upkeep way; it holds the file again when it begins again.
            ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
        }
        db = Status();
    }
    suite::test::HeldElsewhere other(path(), suite::test::HeldElsewhere::How::Compacting);
    EXPECT_TRUE(other.holds()) << other.said().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FileLockTest, DroppedWithoutClose,
                         ::testing::Values(DropCase{"Database", LastHandle::Database},
                                           DropCase{"Recordset", LastHandle::Recordset}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Holder {
    OwnUpkeep,          // the program's own upkeep, in a commit that does not give way
    AnotherProgramHere, // another program, on a file whose name holds the own work's words
};

struct HolderCase {
    const char* name;
    Holder holder;
    ErrorCode code;
    const char* words;
};

class HeldBy : public FileLockTest, public ::testing::WithParamInterface<HolderCase> {};

// A save and a new open of a file held by the program's own work or by another program are
// refused with a code that tells which, in words that say so.
TEST_P(HeldBy, RefusesWithTheCodeOfWhoHoldsTheFile) {
    const HolderCase& c = GetParam();
    if (c.holder == Holder::AnotherProgramHere)
        file_ = work("Adressen wird gerade vorbereitet.mdb");
    makeOlderFile(3000);
    std::optional<IndexUpkeep::Hold> upkeep;
    if (c.holder == Holder::OwnUpkeep)
        upkeep.emplace(IndexUpkeep::Hold::Gives::OnlyAtRelease);
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    std::optional<suite::test::HeldElsewhere> other;
    if (c.holder == Holder::OwnUpkeep) {
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
    } else {
        ASSERT_TRUE(IndexUpkeep::waitIdle());
        other.emplace(path(), suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other->holds()) << other->said().toStdString();
    }
    const auto saved =
        db->execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Neu' WHERE Laufendenummer = 7"));
    EXPECT_EQ(saved.code(), c.code) << saved.message().toStdString();
    EXPECT_TRUE(saved.message().contains(QString::fromUtf8(c.words))) << saved.message().toStdString();
    const auto second = Database::open(path());
    EXPECT_EQ(second.code(), c.code) << second.message().toStdString();
    EXPECT_TRUE(second.message().contains(QString::fromUtf8(c.words))) << second.message().toStdString();
    upkeep.reset();
    other.reset();
    db->close();
}

INSTANTIATE_TEST_SUITE_P(FileLockTest, HeldBy,
                         ::testing::Values(HolderCase{"OwnUpkeep", Holder::OwnUpkeep,
                                                      ErrorCode::BeingPrepared, "wird gerade vorbereitet"},
                                           HolderCase{"AnotherProgramHere", Holder::AnotherProgramHere,
                                                      ErrorCode::InUse, "anderen Programm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save refused for the program's own work, then one that another program's lock refuses
// without any wait (inside a read hold): the second is another program's, not own work.
TEST_F(FileLockTest, ARefusalAfterOneForOwnWorkIsTheNewOnes) {
    makeOlderFile(3000);
    std::optional<IndexUpkeep::Hold> upkeep(std::in_place, IndexUpkeep::Hold::Gives::OnlyAtRelease);
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
    const QString save = QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Neu' WHERE Laufendenummer = 7");
    ASSERT_EQ(db->execute(save).code(), ErrorCode::BeingPrepared);
    upkeep.reset();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    suite::test::HeldElsewhere other(path(), suite::test::HeldElsewhere::How::Reserved);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    auto reads = db->holdReads();
    ASSERT_TRUE(reads) << reads.message().toStdString();
    const auto refused = db->execute(save);
    EXPECT_EQ(refused.code(), ErrorCode::InUse) << refused.message().toStdString();
    EXPECT_TRUE(refused.message().contains(QStringLiteral("anderen Programm")))
        << refused.message().toStdString();
    reads->release();
    other.release();
    db->close();
}

} // namespace

#include "platform/db/IndexUpkeep.h"
#include "platform/db/BeforeRead.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/forms/Application.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/TestBase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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

// A file opened through a folder reached by a link, its name changed by another program while
// open: the close ends its upkeep all the same, so the upkeep's lock and use mark go with the
// program, and another program may write or compact the file.
TEST_F(IndexUpkeepTest, TheUpkeepOfAFileRenamedOrDeletedElsewhereEndsWithItsClose) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted, another name left" : "renamed");
        const QString real = work(deleted ? "echt-weg" : "echt");
        ASSERT_TRUE(QDir().mkpath(real));
        const QString linked = work(deleted ? "verknuepft-weg" : "verknuepft");
        ASSERT_TRUE(QFile::link(real, linked));
        {
            auto db = Database::createFromSchema(real + "/adressen.mdb", QStringLiteral("AddressRecord"));
            ASSERT_TRUE(db) << db.message().toStdString();
            db->close();
        }
        IndexUpkeep::Hold held;
        auto db = Database::open(linked + "/adressen.mdb");
        ASSERT_TRUE(db) << db.message().toStdString();
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
        const QString left = real + "/umbenannt.mdb";
        // The other program's own work on the name, as a process of its own.
        if (deleted)
            ASSERT_EQ(QProcess::execute(
                          "sh", {"-c", "ln \"$0\" \"$1\" && rm \"$0\"", real + "/adressen.mdb", left}),
                      0);
        else
            ASSERT_EQ(QProcess::execute("mv", {real + "/adressen.mdb", left}), 0);
        db->close();
        EXPECT_EQ(suite::test::otherProgramTriesToWrite(left), "free");
        suite::test::HeldElsewhere compacting(left, suite::test::HeldElsewhere::How::Compacting);
        EXPECT_TRUE(compacting.holds()) << compacting.said().toStdString();
    }
}

// The program's own upkeep a step at a time: after each step it kept it waits until the test
// lets it go on.
class OwnSteps {
public:
    OwnSteps() {
        Database::setIndexProgress([this](qint64, qint64) {
            std::unique_lock g(lock_);
            const int call = ++reached_;
            changed_.notify_all();
            changed_.wait_for(g, std::chrono::seconds(30), [&] { return free_ || allowed_ >= call; });
        });
    }
    ~OwnSteps() { runFree(); }
    OwnSteps(const OwnSteps&) = delete;
    OwnSteps& operator=(const OwnSteps&) = delete;
    // Waits until the build kept its first step.
    bool begun() { return take(0); }
    // Lets the build take n more steps and waits until it kept them.
    bool take(int n) {
        std::unique_lock g(lock_);
        const int target = std::max(reached_, 1) + n;
        allowed_ = target - 1;
        changed_.notify_all();
        return changed_.wait_for(g, std::chrono::seconds(30), [&] { return reached_ >= target; });
    }
    void runFree() {
        const std::lock_guard g(lock_);
        free_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int reached_ = 0, allowed_ = 0;
    bool free_ = false;
};

// Another program of the suite on the same file, whose own upkeep builds the index a step at a
// time as the test asks (a process of its own).
class BuildsElsewhere {
public:
    explicit BuildsElsewhere(const QString& path) {
        process_.start(QStringLiteral(SUITE_INDEX_BUILDER), {path});
    }
    ~BuildsElsewhere() {
        process_.write("go\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000))
            process_.kill();
    }
    BuildsElsewhere(const BuildsElsewhere&) = delete;
    BuildsElsewhere& operator=(const BuildsElsewhere&) = delete;
    // What it said next: "step <done> <total>", "built" or "fail <reason>".
    QByteArray heard() {
        while (!said_.contains('\n') && process_.waitForReadyRead(30000))
            said_ += process_.readAllStandardOutput();
        const qsizetype end = said_.indexOf('\n');
        if (end < 0)
            return "nothing: " + said_;
        const QByteArray line = said_.left(end);
        said_.remove(0, end + 1);
        return line;
    }
    void tell(const QByteArray& line) { process_.write(line + '\n'); }

private:
    QProcess process_;
    QByteArray said_;
};

enum class Saver { Own, Other };

struct BuildersCase {
    const char* name;
    bool twoBuilders;
    Saver saver;
};

void PrintTo(const BuildersCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildersAndSaves : public IndexUpkeepTest, public ::testing::WithParamInterface<BuildersCase> {};

// Rows below, between and above the places the builders reached, changed, deleted and added
// while the index is built in steps; two builders of one file take turns. Every row stands in
// the finished index as the file holds it, and a search through it finds what a plain scan finds.
TEST_P(BuildersAndSaves, LeaveEveryRowInTheFinishedIndexAsTheFileHoldsIt) {
    const BuildersCase& c = GetParam();
    makeOlderFile(8000); // four steps of rows
    std::optional<OwnSteps> own(std::in_place);
    auto db = Database::open(path());
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(own->begun());
    std::optional<BuildsElsewhere> other;
    if (c.twoBuilders) {
        // The other program begins while the own build stands at its start, and takes its
        // next step once the own build went two steps further.
        other.emplace(path());
        ASSERT_TRUE(other->heard().startsWith("step ")) << "the other program did not begin its build";
    }
    ASSERT_TRUE(own->take(2));
    if (other) {
        other->tell("next");
        const QByteArray said = other->heard();
        ASSERT_TRUE(said.startsWith("step ")) << said.toStdString();
    }
    const QList<QPair<int, QString>> changed = {
        {3000, "Zwischenmann"}, {1000, "Untenmann"}, {7000, "Obenmann"}};
    constexpr int kDeleted = 3500;
    const QString added = QStringLiteral("Hintenmann");
    if (c.saver == Saver::Own) {
        Status saved;
        forms().runHandler(QStringLiteral("Save"), [&] {
            auto rs = db->openRecordset(QStringLiteral("Adressenstamm"));
            if (!rs) {
                saved = rs.status();
                return;
            }
            for (const auto& [number, name] : changed)
                if (saved) {
                    saved = rs->findFirst(QStringLiteral("[Laufendenummer] = %1").arg(number));
                    if (saved)
                        saved = rs->edit();
                    if (saved)
                        saved = rs->setValue(QStringLiteral("Nachname"), name);
                    if (saved)
                        saved = rs->update();
                }
            if (saved)
                saved = rs->findFirst(QStringLiteral("[Laufendenummer] = %1").arg(kDeleted));
            if (saved)
                saved = rs->deleteRecord();
            if (saved)
                saved = rs->addNew();
            if (saved)
                saved = rs->setValue(QStringLiteral("Nachname"), added);
            if (saved)
                saved = rs->update();
        });
        ASSERT_TRUE(saved) << saved.message().toStdString();
    } else {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &h), SQLITE_OK);
        QStringList sql;
        for (const auto& [number, name] : changed)
            sql << QStringLiteral("UPDATE Adressenstamm SET Nachname = '%1' WHERE Laufendenummer = %2")
                       .arg(name)
                       .arg(number);
        sql << QStringLiteral("DELETE FROM Adressenstamm WHERE Laufendenummer = %1").arg(kDeleted)
            << QStringLiteral("INSERT INTO Adressenstamm (Nachname) VALUES ('%1')").arg(added);
        for (const QString& s : sql)
            EXPECT_EQ(sqlite3_exec(h, s.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << s.toStdString() << ": " << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    // The own build ends first; the other program's goes on after it.
    own->runFree();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    if (other) {
        other->tell("run");
        for (QByteArray said = other->heard(); said != "built"; said = other->heard())
            ASSERT_TRUE(said.startsWith("step ")) << said.toStdString();
        other.reset();
    }
    own.reset();
    ASSERT_TRUE(indexed());

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h,
                           "INSERT INTO _textindex_Adressenstamm (_textindex_Adressenstamm, rank) "
                           "VALUES ('integrity-check', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << "the index does not hold the rows as the file does: " << sqlite3_errmsg(h);
    const auto plainScan = [h](const QString& text) {
        QList<int> numbers;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "SELECT Laufendenummer FROM Adressenstamm WHERE instr(lower(Nachname), lower(?)) > 0 "
            "ORDER BY Laufendenummer",
            -1, &st, nullptr);
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            numbers << sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return numbers;
    };
    QStringList searched = {added, QStringLiteral("Name %1").arg(kDeleted), QStringLiteral("Name 3001")};
    for (const auto& [number, name] : changed)
        searched << name << QStringLiteral("Name %1").arg(number);
    for (const QString& text : searched) {
        SCOPED_TRACE(text.toStdString());
        const QString criteria = QStringLiteral("[Nachname] like '*%1*'").arg(text);
        auto def = db->tableDef(QStringLiteral("Adressenstamm"));
        ASSERT_TRUE(def);
        auto frag = CriteriaParser::translateCriteria(criteria, def.value());
        ASSERT_TRUE(frag && frag->sql.contains(QStringLiteral("MATCH")))
            << "the search does not use the index";
        auto rs = db->openRecordset(
            QStringLiteral("SELECT * FROM Adressenstamm WHERE %1 ORDER BY [Laufendenummer]").arg(criteria));
        ASSERT_TRUE(rs) << rs.message().toStdString();
        QList<int> found;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            found << rs->value(QStringLiteral("Laufendenummer")).toInt();
        EXPECT_EQ(found, plainScan(text));
    }
    sqlite3_close(h);
    db->close();
}

INSTANTIATE_TEST_SUITE_P(
    , BuildersAndSaves,
    ::testing::Values(BuildersCase{"TwoBuildersAndTheProgramsOwnSave", true, Saver::Own},
                      BuildersCase{"TwoBuildersAndAnotherProgramsSave", true, Saver::Other},
                      BuildersCase{"OneBuilderAndTheProgramsOwnSave", false, Saver::Own},
                      BuildersCase{"OneBuilderAndAnotherProgramsSave", false, Saver::Other}),
    [](const ::testing::TestParamInfo<BuildersCase>& info) { return std::string(info.param.name); });

} // namespace

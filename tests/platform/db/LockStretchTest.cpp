#include "platform/db/BeforeRead.h"
#include "platform/db/BesideWork.h"
#include "platform/db/Database.h"
#include "platform/db/PlaceSearch.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/TestBase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace plat::db;
using suite::test::HeldElsewhere;
using suite::test::stallOf;

class LockStretch : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 20));
        dialogs().answerInEventLoop();
    }
    QString path() const { return work("adressen.mdb"); }
    // A handler of the window runtime, as a user's click runs it.
    void handler(const std::function<void()>& call) { forms().runHandler(QStringLiteral("Probe"), call); }
    static Status write(Database& db) {
        const auto done = db.execute(QStringLiteral("UPDATE Adressenstamm SET Vorname = 'X'"));
        return done ? Status() : done.status();
    }
};

// The window waits for the user while a question is open; the handler's work after the
// answer is a stretch of its own, and its waits for another program share one deadline.
TEST_F(LockStretch, WaitsAfterAnAnsweredQuestionShareOneDeadline) {
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    const struct {
        const char* name;
        bool ask;
    } cases[] = {{"without a question", false}, {"after a question", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldElsewhere other(path(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        if (c.ask)
            dialogs().answerMsgBox(plat::forms::vbYes, QStringLiteral("Weiter"));
        std::vector<Status> writes;
        const qint64 stall = stallOf([&] {
            handler([&] {
                if (c.ask) {
                    ASSERT_EQ(plat::forms::MsgBox(QStringLiteral("Weiter?"), plat::forms::vbYesNo),
                              plat::forms::vbYes);
                }
                for (int i = 0; i < 3; ++i)
                    writes.push_back(write(*db));
            });
        });
        EXPECT_LT(stall, suite::test::kLongestStallMs);
        ASSERT_EQ(writes.size(), 3u);
        for (const Status& st : writes)
            EXPECT_EQ(st.code(), ErrorCode::InUse) << st.message().toStdString();
    }
}

// A wait that comes after a long piece of the action's own work still waits a moment: a
// write another program holds only briefly goes through.
TEST_F(LockStretch, AWaitAfterLongWorkKeepsAMoment) {
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    suite::test::TakesAndLetsGo other(path());
    Status written = Status(ErrorCode::InUse, {});
    handler([&] {
        // The action's own work outlasts a whole wait.
        QThread::msleep(1200);
        ASSERT_TRUE(other.take(HeldElsewhere::How::Writing, 60)) << other.said().toStdString();
        written = write(*db);
    });
    EXPECT_TRUE(written) << written.message().toStdString();
}

// A test's brief waits are its own thread's: work beside the window waits for another
// program as it does in the program.
TEST_F(LockStretch, ATestsBriefWaitsLeaveWorkBesideTheWindowItsOwn) {
    const BeforeRead briefWaits([](const QString&, BeforeRead::Read) {});
    suite::test::TakesAndLetsGo other(path());
    ASSERT_TRUE(other.take(HeldElsewhere::How::Writing, 400)) << other.said().toStdString();
    Status beside = Status(ErrorCode::InUse, {});
    std::thread work([&] {
        auto db = Database::open(path(), OpenMode::Shared, LockWait::Beside);
        beside = db ? write(*db) : db.status();
    });
    work.join();
    EXPECT_TRUE(beside) << beside.message().toStdString();
}

// A search of every row beside the window, stopped while it waits for another program, ends
// at once: whoever stops it (the window thread) does not wait for the other program.
TEST_F(LockStretch, AStoppedSearchBesideTheWindowEndsAtOnce) {
    auto db = Database::open(path());
    ASSERT_TRUE(db);
    auto set = db->openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(set);
    auto search = set->placeSearch(QStringLiteral("[Nachname] LIKE 'N*'"));
    ASSERT_TRUE(search) << search.message().toStdString();
    HeldElsewhere other(path(), HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    std::optional<Result<std::vector<int>>> found;
    bool handedOver = false;
    BesideWork beside;
    beside.start<bool>(
        [&](BesideStop& stop) {
            found = search->run(LockWait::Beside, &stop);
            return true;
        },
        [&](bool) { handedOver = true; });
    // The search waits for the other program by now.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LT(stallOf([&] { beside.stop(); }), suite::test::kLongestStallMs);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code(), ErrorCode::Cancelled) << found->message().toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(handedOver) << "a stopped search handed its places over";
}

} // namespace

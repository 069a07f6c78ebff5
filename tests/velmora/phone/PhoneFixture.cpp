/*
 * Connects the phone code to a simulated modem and gives it a call log built from nothing. Steps
 * queued by a test run from the serial port's event callback, so they act in the middle of a modem
 * wait, and the teardown expects that none is left. The call log is written through one database
 * handle, closed, and then opened again into the program's own PhoneDb and PhoneRs.
 */
#include "tests/velmora/phone/PhoneFixture.h"

#include "platform/comm/SerialPort.h"
#include "platform/system/ProfileFile.h"
#include "velmora/core/Velmora.h"

#include <QCoreApplication>
#include <QFile>

namespace velmora::test {

using namespace plat::forms;

void PhoneTest::SetUp() {
    EntryTest::SetUp();
    ASSERT_TRUE(sim.isReady());
    // This entry leads COM3 to the simulator's device, so the simulator must be ready before its
    // path is written.
    ASSERT_TRUE(plat::sys::ProfileFile::writeString("win.ini", plat::comm::SerialPort::DeviceSection, "COM3",
                                                    sim.devicePath()));
    plat::comm::SerialPort::setDoEvents([this] {
        QCoreApplication::processEvents();
        // A step acts as the user does, so a wait may run inside it: that inner wait runs
        // no steps. Steps may add steps; each runs until it is done.
        if (inSteps_)
            return;
        inSteps_ = true;
        // The queue is moved out first because a step may call whileWaiting, and growing the
        // vector under the loop would invalidate its iterators.
        auto current = std::move(steps_);
        steps_.clear();
        std::vector<std::function<bool()>> keep;
        for (auto& step : current)
            if (!step())
                keep.push_back(std::move(step));
        // Unfinished steps keep their place ahead of new ones. A step added in this pass first
        // runs in the next.
        for (auto& added : steps_)
            keep.push_back(std::move(added));
        steps_ = std::move(keep);
        inSteps_ = false;
    });
}

void PhoneTest::TearDown() {
    EXPECT_TRUE(steps_.empty()) << "a scripted step never ran to its end";
    steps_.clear();
    // The callback from SetUp captures this, so it must be replaced before the fixture is
    // destroyed.
    plat::comm::SerialPort::setDoEvents([] { QCoreApplication::processEvents(); });
    EntryTest::TearDown();
}

void PhoneTest::openCallLog(const QList<QPair<QString, QString>>& rows) {
    const QString path = work(QStringLiteral("Telephone.mdb"));
    Velmora& s = vm();
    // The program's set and database are closed first, so that they do not hold the file while it
    // is removed and made anew.
    s.PhoneRs.close();
    s.PhoneDb.close();
    QFile::remove(path);
    {
        auto db = plat::db::Database::createFromSchema(path, QStringLiteral("PhoneLogRecord"),
                                                       QStringLiteral("Telephone"));
        ASSERT_TRUE(db) << db.message().toStdString();
        auto rs = db->openRecordset(QStringLiteral("Telephone"));
        ASSERT_TRUE(rs);
        for (const auto& [name, number] : rows) {
            rs->addNew();
            rs->setValue(QStringLiteral("Name"), name);
            rs->setValue(QStringLiteral("PhoneNumber"),
                         number == QLatin1String("\x01") ? QVariant() : QVariant(number));
            ASSERT_TRUE(rs->update());
        }
        db->close();
    }
    auto db = plat::db::Database::open(path);
    ASSERT_TRUE(db);
    s.PhoneDb = *db;
    auto t = s.PhoneDb.openRecordset(QStringLiteral("Telephone"));
    ASSERT_TRUE(t);
    t->setSort(QStringLiteral("[Numeroatual] ASC"));
    auto rs = t->openRecordset();
    ASSERT_TRUE(rs);
    s.PhoneRs = *rs;
}

int PhoneTest::callLogRows() {
    // Counts through a handle of its own, independent of PhoneRs. A database or table that does
    // not open gives -1, which differs from an empty log's 0.
    auto db = plat::db::Database::open(work(QStringLiteral("Telephone.mdb")));
    if (!db)
        return -1;
    auto rs = db->openRecordset(QStringLiteral("Telephone"), plat::db::RecordsetType::Snapshot);
    const int n = rs ? rs->recordCount() : -1;
    db->close();
    return n;
}

void PhoneTest::whileWaiting(std::function<bool()> step) {
    steps_.push_back(std::move(step));
}

} // namespace velmora::test

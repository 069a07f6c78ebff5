#include "tests/velmora/core/CoreFixture.h"

#include "platform/db/Schema.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/settings/config.h"

#include <QDir>
#include <QFile>

namespace velmora::test {

using namespace plat::forms;

void CoreTest::SetUp() {
    TestBase::SetUp();
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs_ = scripted.get();
    dialogs_->onUnexpected = [](const QString& what) {
        ADD_FAILURE() << "unexpected question: " << what.toStdString();
    };
    app_ = std::make_unique<Application>(QStringLiteral("Velmora"), std::move(scripted));
    app_->setLiveTimers(false);
    app_->onError = [](const QString& m) { ADD_FAILURE() << "handler error: " << m.toStdString(); };
    ProgramRegistry::install(*app_);
    vm().WorkDir = workDir();
    // The main window loads before any table is open, as after a start without database,
    // so its load never moves a row a test has opened for editing.
    hm();
}

void CoreTest::TearDown() {
    ProgramRegistry::reset();
    app_.reset();
    QDir::setCurrent(QDir::tempPath());
    TestBase::TearDown();
}

bool CoreTest::makeAddressDb(const QString& path, const QList<Row>& rows, const QString& dropColumn) {
    auto def = plat::db::schemas::byName(QStringLiteral("AddressRecord"));
    if (!def)
        return false;
    plat::db::TableDef table = *def;
    if (!dropColumn.isEmpty())
        table.fields.removeAt(table.indexOf(dropColumn));
    auto db = plat::db::Database::create(path, {table});
    if (!db)
        return false;
    auto rs = db->openRecordset(table.name);
    if (!rs)
        return false;
    for (const Row& row : rows) {
        rs->addNew();
        for (auto it = row.begin(); it != row.end(); ++it)
            rs->setValue(it.key(), it.value());
        if (!rs->update())
            return false;
    }
    db->close();
    return true;
}

void CoreTest::openAddresses(const QList<Row>& rows, const QString& dropColumn) {
    const QString path = work(QStringLiteral("velmora.mdb"));
    vm().shutdown();
    QFile::remove(path);
    ASSERT_TRUE(makeAddressDb(path, rows, dropColumn));
    auto db = plat::db::Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    vm().AddressDb = *db;
    auto rs = vm().AddressDb.openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(rs) << rs.message().toStdString();
    vm().AddressRs = *rs;
    vm().AddressTableName = QStringLiteral("Adressenstamm");
    vm().DbFileName = QStringLiteral("velmora.mdb");
    vm().ReadOnlyFlag = QStringLiteral("0");
    if (vm().AddressRs.recordCount() > 0)
        vm().AddressRs.moveFirst();
}

void CoreTest::moveTo(int number) {
    ASSERT_TRUE(vm().AddressRs.findFirst(QStringLiteral("[Laufendenummer] = %1").arg(number)));
    ASSERT_FALSE(vm().AddressRs.noMatch()) << number;
}

QVariant CoreTest::stored(int number, const QString& column) {
    auto rs = vm().AddressDb.openRecordset(
        QStringLiteral("SELECT * FROM Adressenstamm WHERE [Laufendenummer] = %1").arg(number),
        plat::db::RecordsetType::Snapshot);
    if (!rs || rs->recordCount() == 0)
        return QStringLiteral("<no row>");
    return rs->value(column);
}

void CoreTest::tickOption(const char* box, bool on) {
    Control* check = app_->get<config>().control(QString::fromLatin1(box));
    ASSERT_NE(check, nullptr);
    check->set(QStringLiteral("Value"), on ? 1 : 0);
}

} // namespace velmora::test

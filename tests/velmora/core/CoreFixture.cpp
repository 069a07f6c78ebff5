/*
 * Gives the tests in this folder their starting state and helpers to fill, position and read the
 * address table. SetUp loads the main window; a test then calls openAddresses, which builds a
 * database file and points the program state behind vm() at it. moveTo and stored rely on that
 * state, so they come after openAddresses. stored reads through a recordset of its own, which
 * leaves AddressRs on its row.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "velmora/settings/config.h"

#include <QFile>

namespace velmora::test {

using namespace plat::forms;

void CoreTest::SetUp() {
    AddressBookTest::SetUp();
    // The main window loads before any table is open, as after a start without database,
    // so its load never moves a row a test has opened for editing.
    hm();
}

bool CoreTest::makeAddressDb(const QString& path, const QList<Row>& rows, const QString& dropColumn) {
    suite::test::AddressTable table;
    if (!dropColumn.isEmpty())
        table.drop << dropColumn;
    const auto st = suite::test::makeAddressDb(path, rows, table);
    EXPECT_TRUE(st) << st.message().toStdString();
    return bool(st);
}

void CoreTest::openAddresses(const QList<Row>& rows, const QString& dropColumn) {
    const QString path = work(QStringLiteral("velmora.mdb"));
    // Closes what an earlier call in the same test may still hold open, because the file at this
    // path is removed next.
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
    // findFirst can succeed as a call and still match no row, so the match is checked by itself.
    ASSERT_FALSE(vm().AddressRs.noMatch()) << number;
}

QVariant CoreTest::stored(int number, const QString& column) {
    auto rs = vm().AddressDb.openRecordset(
        QStringLiteral("SELECT * FROM Adressenstamm WHERE [Laufendenummer] = %1").arg(number),
        plat::db::RecordsetType::Snapshot);
    // A text no column holds, so a missing row fails a comparison instead of passing for an empty
    // value.
    if (!rs || rs->recordCount() == 0)
        return QStringLiteral("<no row>");
    return rs->value(column);
}

void CoreTest::tickOption(const char* box, bool on) {
    Control* check = forms().get<config>().control(QString::fromLatin1(box));
    ASSERT_NE(check, nullptr);
    check->set(QStringLiteral("Value"), on ? 1 : 0);
}

} // namespace velmora::test

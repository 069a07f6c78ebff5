/*
 * Builds the address table the entry tests run on, reads it back, and scripts the quick entry
 * window. openAddresses replaces the file and the shared state together, while the read-back
 * helpers open the file on their own, so they see what was stored and not what is being edited.
 */
#include "tests/velmora/entry/EntryFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/system/Sound.h"
#include "tests/support/UserActions.h"
#include "velmora/entry/Form2.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/config.h"

#include <QFile>

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;

void EntryTest::SetUp() {
    AddressBookTest::SetUp();
    plat::sys::Sound::startRecording();
    vm().ReadOnlyFlag = QStringLiteral("0");
    forms().get<config>();
    hm();
}

// Shuts the program's database down before deleting the file, since a test may call this a second
// time. A failed ASSERT leaves this function but not the test that called it.
void EntryTest::openAddresses(const QList<Row>& rows, const QString& dropColumn, plat::db::OpenMode mode) {
    const QString path = work(QStringLiteral("velmora.mdb"));
    vm().shutdown();
    QFile::remove(path);
    suite::test::AddressTable table;
    if (!dropColumn.isEmpty())
        table.drop << dropColumn;
    const auto made = suite::test::makeAddressDb(path, rows, table);
    ASSERT_TRUE(made) << made.message().toStdString();
    auto db = plat::db::Database::open(path, mode);
    ASSERT_TRUE(db) << db.message().toStdString();
    Velmora& s = vm();
    s.AddressDb = *db;
    s.AddressTableName = QStringLiteral("Adressenstamm");
    s.DbFileName = QStringLiteral("velmora.mdb");
    s.SortField = QStringLiteral("Laufendenummer");
    // Any mode other than Shared counts as read-only here.
    s.ReadOnlyFlag = mode == plat::db::OpenMode::Shared ? QStringLiteral("0") : QStringLiteral("1");
    auto t = s.AddressDb.openRecordset(s.AddressTableName);
    ASSERT_TRUE(t);
    // The sort applies to the recordset opened from t afterwards, and that second one is kept.
    t->setSort(QStringLiteral("[Laufendenummer]"));
    auto rs = t->openRecordset();
    ASSERT_TRUE(rs);
    s.AddressRs = *rs;
    if (s.AddressRs.recordCount() > 0)
        s.AddressRs.moveFirst();
    // Comes last because it takes no arguments and shows what the state above holds, also for an
    // empty table.
    RecordToMask();
}

// Failures come back as marker texts, which then fail the caller's comparison.
QVariant EntryTest::stored(int number, const QString& column) {
    auto db = plat::db::Database::open(work(QStringLiteral("velmora.mdb")));
    if (!db)
        return QStringLiteral("<no file>");
    auto rs = db->openRecordset(
        QStringLiteral("SELECT * FROM Adressenstamm WHERE [Laufendenummer] = %1").arg(number),
        plat::db::RecordsetType::Snapshot);
    const QVariant v = rs && rs->recordCount() > 0 ? rs->value(column) : QVariant(QStringLiteral("<no row>"));
    db->close();
    return v;
}

// -1 means the file or table could not be opened, as opposed to 0 for an empty table.
int EntryTest::storedCount() {
    auto db = plat::db::Database::open(work(QStringLiteral("velmora.mdb")));
    if (!db)
        return -1;
    auto rs = db->openRecordset(QStringLiteral("Adressenstamm"), plat::db::RecordsetType::Snapshot);
    const int n = rs ? rs->recordCount() : -1;
    db->close();
    return n;
}

void EntryTest::tick(const char* box, bool on) {
    forms().get<config>().ctl<CheckBox>(QString::fromLatin1(box)).setValue(on ? 1 : 0);
}

void EntryTest::setConfigText(const char* box, int index, const QString& text) {
    forms().get<config>().ctl<TextBox>(QString::fromLatin1(box), index).setText(text);
}

namespace {
void answerQuickEntry(ScriptedDialogs& d, bool ok) {
    // ok is captured by value because the handler runs after this function has returned.
    d.onModal(QStringLiteral("Form2"), [ok](Form& f) {
        auto& quick = static_cast<Form2&>(f);
        clickOn(ok ? quick.SSCommand1 : quick.SSCommand2);
    });
}
} // namespace

void EntryTest::startEdit(bool ok) {
    answerQuickEntry(dialogs(), ok);
    clickOn(hm().AdresseAendern);
}

void EntryTest::startNew(bool ok) {
    answerQuickEntry(dialogs(), ok);
    clickOn(hm().NeueAdresse);
}

} // namespace velmora::test

/*
 * Builds the state the main window tests start from: the names of database and address table, an
 * optional settings file and an optional address database, the files in the test's working folder.
 * Loading the window reads this state, so tests call writeSettings and openAddresses before their
 * first hm(). Afterwards prop reads results back by path, and markEditOpen imitates an open edit.
 */
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/system/ProgramStarter.h"
#include "platform/system/SeqFileWriter.h"
#include "velmora/core/Velmora.h"

#include <QFile>

namespace velmora::test {

void MainWindowTest::SetUp() {
    AddressBookTest::SetUp();
    Velmora& s = vm();
    s.DbFileName = QStringLiteral("velmora.mdb");
    s.AddressTableName = QStringLiteral("Adressenstamm");
    plat::sys::ProgramStarter::startRecording();
}

// Splits at the first dot: "config.Text20" asks control Text20 of form config, "Hauptmaske" alone
// asks the form itself. An unknown form or control gives an invalid QVariant, which converts to
// "", 0 or false.
QVariant MainWindowTest::prop(const QString& path, const QString& property) {
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    plat::forms::Form* form = forms().byName(dot < 0 ? path : path.left(dot));
    if (!form)
        return {};
    if (dot < 0)
        return form->get(property);
    plat::forms::Control* c = form->control(path.mid(dot + 1));
    return c ? c->get(property) : QVariant();
}

void MainWindowTest::writeSettings(const QMap<int, QString>& items) {
    plat::sys::SeqFileWriter out(work(QStringLiteral("velmora.cfg")));
    // Items count by position, so gaps are written as empty texts to keep item 21 the 21st.
    for (int i = 1; i <= 196; ++i)
        out.writeText(items.value(i));
    ASSERT_TRUE(out.commit());
}

void MainWindowTest::openAddresses(const QList<QMap<QString, QVariant>>& rows) {
    Velmora& s = vm();
    const QString path = work(s.DbFileName);
    const auto made = suite::test::makeAddressDb(path, rows);
    ASSERT_TRUE(made) << made.message().toStdString();
    // Each recordset gets its own connection to the same file.
    for (auto* db : {&s.AddressDb, &s.AddressDb2}) {
        auto opened = plat::db::Database::open(path);
        ASSERT_TRUE(bool(opened));
        *db = std::move(opened.value());
    }
    auto rs = s.AddressDb.openRecordset(s.AddressTableName);
    ASSERT_TRUE(bool(rs));
    s.AddressRs = std::move(rs.value());
    auto rs2 = s.AddressDb2.openRecordset(s.AddressTableName);
    ASSERT_TRUE(bool(rs2));
    s.AddressRs2 = std::move(rs2.value());
}

void MainWindowTest::markEditOpen(bool change, bool fresh) {
    hm().AdresseAendern.setCaption(change ? QStringLiteral("OK") : QStringLiteral("&Bearbeiten"));
    hm().NeueAdresse.setCaption(fresh ? QStringLiteral("Speichern") : QStringLiteral("&Neu"));
    vm().EditMode = (change || fresh) ? -1 : 0;
}

} // namespace velmora::test

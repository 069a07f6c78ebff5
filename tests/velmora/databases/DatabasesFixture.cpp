/*
 * Builds the address database and settings each test starts from, runs the program's start-up on
 * them, and then acts on its windows through controls looked up by name. SetUp() must come first,
 * since start() writes into the folders it makes and uses its default rows unless a test has
 * replaced them. The helpers that click or open an edit need the windows start() brings up, while
 * the file helpers work on a path alone.
 */
#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/forms/Menu.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/ProgramStarter.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace velmora::test {

void DatabasesTest::SetUp() {
    AddressBookTest::SetUp();
    plat::sys::ProgramStarter::startRecording();
    QDir().mkpath(workDir());
    QDir().mkpath(other(QString()));
    ASSERT_TRUE(ProgramFolder::prepare(QString()));
    rows_ = {Row{{"Nachname", "Abel"}, {"Vorname", "Anna"}, {"Typ", "1000000"}},
             Row{{"Nachname", "Brandt"}, {"Vorname", "Bernd"}, {"Typ", "0100000"}}};
}

void DatabasesTest::start(const std::function<void()>& written) {
    // The file exists before the hook runs, so a test can lock or replace it there and the
    // start-up meets that state.
    makeAddressDb(work(QStringLiteral("velmora.mdb")), rows_);
    if (written)
        written();
    for (const auto& [key, value] :
         {std::pair{"Workdir", workDir()}, std::pair{"Filename", QStringLiteral("velmora.mdb")}})
        plat::sys::ProfileFile::writeString(QStringLiteral("VELMORA.INI"), QStringLiteral("Databases"),
                                            QString::fromLatin1(key), value);
    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    // Handles events still queued by the start-up, so the test sees the window after them.
    forms().doEvents();
}

void DatabasesTest::menu(const QString& name) {
    // The cast gives null both for an unknown name and for a control that is not a menu item, so
    // either fails here.
    auto* item = dynamic_cast<plat::forms::Menu*>(hm().control(name));
    ASSERT_NE(item, nullptr) << name.toStdString();
    choose(*item);
}

void DatabasesTest::click(const QString& window, const QString& control, Qt::MouseButton button) {
    plat::forms::Form* form = forms().byName(window);
    ASSERT_NE(form, nullptr);
    plat::forms::Control* c = form->control(control);
    ASSERT_NE(c, nullptr) << control.toStdString();
    clickOn(*c, button);
}

void DatabasesTest::makeAddressDb(const QString& path, const QList<Row>& rows, const QString& table,
                                  const std::function<void(plat::db::TableDef&)>& change) {
    suite::test::AddressTable def;
    def.table = table;
    def.change = change;
    const auto made = suite::test::makeAddressDb(path, rows, def);
    ASSERT_TRUE(made) << made.message().toStdString();
}

QList<QStringList> DatabasesTest::rowsOf(const QString& path, const QStringList& columns,
                                         const QString& table) {
    // Values follow the order of the columns asked: Vorname, Nachname on the first default row
    // gives "Anna", "Abel".
    QList<QStringList> out;
    for (const Row& row : suite::test::readRows(path, table, plat::db::OpenMode::ExclusiveReadOnly)) {
        QStringList values;
        for (const QString& c : columns)
            values << row.value(c).toString();
        out << values;
    }
    return out;
}

void DatabasesTest::openEditAndType(bool newEntry) {
    // Set before the click, because a modal form runs inside the click that opens it.
    dialogs().onModal(QStringLiteral("Form2"),
                      [](plat::forms::Form& quick) { clickOn(*quick.control("SSCommand2")); });
    if (newEntry) {
        click(QStringLiteral("NeueAdresse"));
        // The changed caption proves that editing began; a second click on the same button saves.
        ASSERT_EQ(hm().NeueAdresse.caption(), "Speichern");
    } else {
        click(QStringLiteral("AdresseAendern"));
        ASSERT_EQ(hm().AdresseAendern.caption(), "OK");
    }
    retype(hm().feld(4), QStringLiteral("Neu"));
}

QString DatabasesTest::ini(const QString& key) const {
    // The default tells a missing key from an empty value.
    return plat::sys::ProfileFile::getString(QStringLiteral("VELMORA.INI"), QStringLiteral("Databases"), key,
                                             QStringLiteral("<none>"));
}

QString DatabasesTest::other(const QString& name) const {
    // A working folder /t/work gives /t/other; an empty name returns that folder itself.
    const QString dir = QDir::cleanPath(workDir() + QStringLiteral("/../other"));
    return name.isEmpty() ? dir : dir + QLatin1Char('/') + name;
}

void otherProgram(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Waits, as another program does, while the program builds the file's indexes.
    sqlite3_busy_timeout(db, 5000);
    // EXPECT rather than ASSERT, so a failed statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace velmora::test

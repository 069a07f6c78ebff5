#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/forms/Menu.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/ProgramStarter.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"

#include <QAction>
#include <QDir>
#include <QTest>

namespace velmora::test {

void DatabasesTest::SetUp() {
    TestBase::SetUp();
    ProgramRegistry::install(forms());
    plat::sys::ProgramStarter::startRecording();
    QDir().mkpath(workDir());
    QDir().mkpath(other(QString()));
    ASSERT_TRUE(ProgramFolder::prepare(QString()));
    rows_ = {Row{{"Nachname", "Abel"}, {"Vorname", "Anna"}, {"Typ", "1000000"}},
             Row{{"Nachname", "Brandt"}, {"Vorname", "Bernd"}, {"Typ", "0100000"}}};
}

void DatabasesTest::TearDown() {
    plat::sys::ProgramStarter::stopRecording();
    ProgramRegistry::reset();
    TestBase::TearDown();
}

void DatabasesTest::start(const std::function<void()>& written) {
    makeAddressDb(work(QStringLiteral("velmora.mdb")), rows_);
    if (written)
        written();
    for (const auto& [key, value] :
         {std::pair{"Workdir", workDir()}, std::pair{"Filename", QStringLiteral("velmora.mdb")}})
        plat::sys::ProfileFile::writeString(QStringLiteral("VELMORA.INI"), QStringLiteral("Databases"),
                                            QString::fromLatin1(key), value);
    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    forms().doEvents();
}

void DatabasesTest::menu(const QString& name) {
    auto* item = dynamic_cast<plat::forms::Menu*>(hm().control(name));
    ASSERT_NE(item, nullptr) << name.toStdString();
    item->action()->trigger();
}

void DatabasesTest::click(const QString& window, const QString& control, Qt::MouseButton button) {
    plat::forms::Form* form = forms().byName(window);
    ASSERT_NE(form, nullptr);
    plat::forms::Control* c = form->control(control);
    ASSERT_NE(c, nullptr) << control.toStdString();
    QWidget* w = c->widget();
    QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
}

void DatabasesTest::makeAddressDb(const QString& path, const QList<Row>& rows, const QString& table,
                                  const std::function<void(plat::db::TableDef&)>& change) {
    auto def = plat::db::schemas::byName(QStringLiteral("AddressRecord"));
    ASSERT_TRUE(bool(def));
    def->name = table;
    if (change)
        change(*def);
    auto db = plat::db::Database::create(path, {*def});
    ASSERT_TRUE(bool(db)) << db.message().toStdString();
    auto rs = db->openRecordset(table);
    ASSERT_TRUE(bool(rs));
    for (const auto& row : rows) {
        rs->addNew();
        for (auto it = row.begin(); it != row.end(); ++it)
            ASSERT_TRUE(bool(rs->setValue(it.key(), it.value())));
        ASSERT_TRUE(bool(rs->update()));
    }
    db->close();
}

QList<QStringList> DatabasesTest::rowsOf(const QString& path, const QStringList& columns,
                                         const QString& table) {
    QList<QStringList> out;
    auto db = plat::db::Database::open(path, plat::db::OpenMode::ExclusiveReadOnly);
    if (!db)
        return out;
    auto rs = db->openRecordset(table);
    if (rs && rs->recordCount() > 0)
        for (auto st = rs->moveFirst(); st && !rs->eof(); st = rs->moveNext()) {
            QStringList row;
            for (const QString& c : columns)
                row << rs->value(c).toString();
            out << row;
        }
    db->close();
    return out;
}

QString DatabasesTest::ini(const QString& key) const {
    return plat::sys::ProfileFile::getString(QStringLiteral("VELMORA.INI"), QStringLiteral("Databases"), key,
                                             QStringLiteral("<none>"));
}

QString DatabasesTest::other(const QString& name) const {
    const QString dir = QDir::cleanPath(workDir() + QStringLiteral("/../other"));
    return name.isEmpty() ? dir : dir + QLatin1Char('/') + name;
}

} // namespace velmora::test

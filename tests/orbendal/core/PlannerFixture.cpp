#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/DamagedDatabase.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/DayDate.h"
#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/Application.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/Rtf.h"
#include "platform/system/Sound.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace orbendal::test {

void PlannerTest::SetUp() {
    TestBase::SetUp();
    ProgramRegistry::install(forms());
    plat::sys::Sound::startRecording();
    writeIni();
}

void PlannerTest::TearDown() {
    ProgramRegistry::reset();
    plat::sys::Sound::stopRecording();
    TestBase::TearDown();
}

void PlannerTest::writeIni() {
    plat::sys::ProfileFile::writeString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                        QStringLiteral("Workdir"), workDir());
}

void PlannerTest::addDaysUpToToday(const QString& path, int days) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QString sql =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                       "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo, [Anotação]) "
                       "SELECT strftime('%d.%m.%Y', '2026-03-14', '-' || (%1 - x) || ' days'), "
                       "'Tag ' || x, '0000001', printf('%.200c', 'N') FROM n")
            .arg(days);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(QFileInfo(path).size(), plat::db::FileCheck::kSmallFileBytes);
}

void PlannerTest::damageUnreadPage(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE INDEX Titles ON Plenvo (Titulo)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(suite::test::damageLeafPageOf(path, "Titles"));
}

void PlannerTest::makeDays(const QList<Day>& days) {
    auto db = plat::db::Database::createFromSchema(
        work(QStringLiteral("Plenvo.mdb")), QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
    ASSERT_TRUE(db) << db.message().toStdString();
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    ASSERT_TRUE(rs);
    for (const Day& d : days) {
        ASSERT_TRUE(rs->addNew());
        rs->setValue(QStringLiteral("Datanacimento"), d.date);
        rs->setValue(QStringLiteral("Titulo"), d.title);
        if (const auto day = DayDate::parse(d.date))
            rs->setValue(QStringLiteral("Celular"), DayDate::weekdayName(*day));
        rs->setValue(QStringLiteral("Tipo"), d.tipo);
        if (!d.note.isEmpty())
            rs->setValue(QStringLiteral("Anotação"), plat::sys::Rtf::fromPlainText(d.note));
        ASSERT_TRUE(rs->update());
    }
    db->close();
}

StartupResult PlannerTest::start() {
    return Main();
}

QStringList PlannerTest::storedDates() const {
    QStringList out;
    auto db = plat::db::Database::open(work(QStringLiteral("Plenvo.mdb")));
    if (!db)
        return out;
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    for (bool ok = rs && rs->recordCount() > 0 && rs->moveFirst(); ok && !rs->eof(); rs->moveNext())
        out << rs->text(QStringLiteral("Datanacimento"));
    db->close();
    return out;
}

QString PlannerTest::stored(const QString& date, const QString& column) const {
    auto db = plat::db::Database::open(work(QStringLiteral("Plenvo.mdb")));
    if (!db)
        return {};
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    QString value;
    if (rs && rs->findFirst(QStringLiteral("[Datanacimento] = '%1'").arg(date)) && !rs->noMatch())
        value = rs->text(column);
    db->close();
    return value;
}

} // namespace orbendal::test

/*
 * Prepares the planner's working folder for a test and looks into its day table from outside.
 * Set-up installs the program registry, the sound recording and the INI naming the folder; a test
 * then fills the table with makeDays() and calls start(). Stored days are read in two ways:
 * through the platform's Database layer, or through separate SQLite handles that behave like
 * another program. Despite its .mdb name the file is opened as an SQLite database.
 */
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

// The base comes first because forms() and workDir(), used below, rest on it.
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
    // The query counts x from 1 to the number of days and dates row x that many days less x before
    // 14.03.2026. With 3 days, x = 1 gives 12.03.2026 and x = 3 gives 14.03.2026. arg() fills both
    // %1 markers and leaves the strftime and printf formats alone. The printf repeats N 200 times,
    // which gives the file its bulk.
    const QString sql =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                       "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo, [Anotação]) "
                       "SELECT strftime('%d.%m.%Y', '2026-03-14', '-' || (%1 - x) || ' days'), "
                       "'Tag ' || x, '0000001', printf('%.200c', 'N') FROM n")
            .arg(days);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Too few days would leave a small file and the test would miss the case it is for, so that
    // fails here.
    ASSERT_GT(QFileInfo(path).size(), plat::db::FileCheck::kSmallFileBytes);
}

void PlannerTest::damageUnreadPage(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE INDEX Titles ON Plenvo (Titulo)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The handle is closed before the bytes are damaged, so SQLite cannot write over the damage
    // afterwards.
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
        // A date that does not parse is still stored as given, only without a weekday; 15.03.2026
        // would get "Sonntag".
        if (const auto day = DayDate::parse(d.date))
            rs->setValue(QStringLiteral("Celular"), DayDate::weekdayName(*day));
        rs->setValue(QStringLiteral("Tipo"), d.tipo);
        // Notes are stored as RTF. An empty one leaves the column unset instead of holding an RTF
        // document without text.
        if (!d.note.isEmpty())
            rs->setValue(QStringLiteral("Anotação"), plat::sys::Rtf::fromPlainText(d.note));
        ASSERT_TRUE(rs->update());
    }
    db->close();
}

StartupResult PlannerTest::start() {
    return Main();
}

int PlannerTest::rowsOf(const QString& date, const QString& path) const {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the file cannot be opened or queried, so a failed read is not taken for a date
    // with no rows.
    int n = -1;
    const QString file = path.isEmpty() ? work(QStringLiteral("Plenvo.mdb")) : path;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 20000) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM Plenvo WHERE Datanacimento = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
        const QByteArray d = date.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long
        // d lives.
        sqlite3_bind_text(st, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
    }
    // Failed steps come through here too: both calls accept null. The statement goes first,
    // because sqlite3_close refuses a handle that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

void PlannerTest::elsewhere(const QString& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(work(QStringLiteral("Plenvo.mdb"))).constData(), &db),
              SQLITE_OK);
    sqlite3_busy_timeout(db, 20000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // The message is allocated by sqlite3_exec and belongs to the caller; on success it is null
    // and freeing it does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

QMap<qint64, QStringList> PlannerTest::daysByNumber() const {
    // Keyed by running number, so the order in which the rows arrive does not matter. A failed
    // read leaves the map empty.
    QMap<qint64, QStringList> out;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(QFile::encodeName(work(QStringLiteral("Plenvo.mdb"))).constData(), &db) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 20000) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT Numeroatual, Datanacimento, Titulo FROM Plenvo", -1, &st, nullptr) ==
            SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out.insert(sqlite3_column_int64(st, 0),
                       {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

QStringList PlannerTest::storedDates() const {
    QStringList out;
    auto db = plat::db::Database::open(work(QStringLiteral("Plenvo.mdb")));
    if (!db)
        return out;
    auto rs = db->openRecordset(QStringLiteral("Plenvo"));
    // moveFirst() is tried only on a recordset with rows; an empty table skips the loop and gives
    // an empty list.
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
    // Takes the first row with that date. A missing row and an empty column both come back as an
    // empty string.
    if (rs && rs->findFirst(QStringLiteral("[Datanacimento] = '%1'").arg(date)) && !rs->noMatch())
        value = rs->text(column);
    db->close();
    return value;
}

} // namespace orbendal::test

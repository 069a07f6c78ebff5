/*
 * Fills a day table with repeatable made-up entries and sets up a planner folder around it. The
 * folder setup fixes the clock first and then has the table end on that same date, so the newest
 * row is the program's today.
 */
#include "DayTableGenerator.h"

#include "orbendal/core/DayDate.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/Rtf.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>

namespace bench {

namespace {
const char* const kTitles[] = {"Büro",   "Einkaufen",   "Arzttermin", "Geburtstag Oma", "Sport",
                               "Urlaub", "Besprechung", "Wäsche",     "Zahnarzt",       ""};
} // namespace

bool generateDayTable(const QString& path, int days, const QDate& last, const QString& table) {
    auto db = plat::db::Database::createFromSchema(path, "DayEntryRecord", table);
    if (!db)
        return false;
    sqlite3* h = db->rawHandle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    // The order here is the order of the binds below: six texts from the values array, then the
    // note, the number 18, the mask and the last number.
    const QStringList cols = {"Datanacimento", "Celular",  "Titulo",  "Nome", "Sobrenome",
                              "CodigoPais",    "Anotação", "Chamada", "Tipo", "Texto"};
    QStringList quoted, marks;
    for (const QString& c : cols) {
        quoted << plat::db::CriteriaParser::quoteIdentifier(c);
        marks << "?";
    }
    const QByteArray sql =
        QString("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(plat::db::CriteriaParser::quoteIdentifier(table), quoted.join(','), marks.join(','))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    // A fixed seed, and plain remainders of the generator's output, give the same rows on every
    // run. The braced list below evaluates left to right, so the draws keep their order too.
    std::mt19937 rng(1848);
    const QString note =
        plat::sys::Rtf::fromPlainText("08:00\n09:00 Besprechung\n10:00\n11:00\n12:00 Mittag");
    const QByteArray noteBytes = note.toUtf8();
    for (int i = 0; i < days; ++i) {
        // With 3 days, i = 0 gives last - 2 and i = 2 gives last itself; with 0 days the table
        // stays empty.
        const QDate day = last.addDays(i - days + 1);
        const QByteArray values[] = {
            orbendal::DayDate::text(day, ".").toUtf8(),      orbendal::DayDate::weekdayName(day).toUtf8(),
            QByteArray(kTitles[rng() % std::size(kTitles)]), QByteArray::number(int(rng() % 100)),
            QByteArray::number(int(rng() % 1000)),           QByteArray("08:15:00"),
        };
        // SQLite counts parameters from 1, so the note lands on 7 after the six values.
        int col = 1;
        for (const QByteArray& v : values)
            sqlite3_bind_text(st, col++, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        // Bound without a copy, as noteBytes outlives every step; the texts made anew in each pass
        // are copied by SQLite.
        sqlite3_bind_text(st, col++, noteBytes.constData(), int(noteBytes.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, col++, 18);
        // One of seven places is set: a draw of 2 gives 0010000.
        QByteArray mask(7, '0');
        mask[int(rng() % 7)] = '1';
        sqlite3_bind_text(st, col++, mask.constData(), 7, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, col++, 0xFFFFFF);
        if (sqlite3_step(st) != SQLITE_DONE)
            return false;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    db->close();
    return true;
}

void preparePlannerFolder(const QString& dir, int days, const QDateTime& now) {
    const QString work = QDir(dir).filePath("work");
    QDir().mkpath(work);
    QDir().mkpath(QDir(dir).filePath("windows"));
    plat::sys::Folders::setWindowsDir(QDir(dir).filePath("windows"));
    plat::sys::Folders::setProgramDir(work);
    plat::sys::Clock::setFixed(now);
    plat::sys::ProfileFile::writeString("Plenvo.INI", "Databases", "Workdir", work);
    if (!generateDayTable(QDir(work).filePath("Plenvo.mdb"), days, now.date())) {
        std::fprintf(stderr, "could not generate the day table\n");
        std::exit(1);
    }
}

} // namespace bench

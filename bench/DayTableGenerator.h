#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace bench {

// Writes a new planner database with one day entry per calendar day, the last on `last`,
// in table order from the oldest day: date, weekday, title, a few free fields, a short
// rich-text note and a type mask. Deterministic.
bool generateDayTable(const QString& path, int days, const QDate& last, const QString& table = "Plenvo");

// The planner's working folder dir/work as the program finds it at its start: the Windows
// and program folders set (dir/windows, dir/work), the clock fixed at now, Plenvo.INI
// naming the folder and `days` days up to now's date in Plenvo.mdb. The process ends when
// the table cannot be generated.
void preparePlannerFolder(const QString& dir, int days, const QDateTime& now);

} // namespace bench

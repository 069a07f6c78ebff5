#pragma once

#include <QDate>
#include <QString>

namespace bench {

// Writes a new planner database with one day entry per calendar day, the last on `last`,
// in table order from the oldest day: date, weekday, title, a few free fields, a short
// rich-text note and a type mask. Deterministic.
bool generateDayTable(const QString& path, int days, const QDate& last, const QString& table = "Plenvo");

} // namespace bench

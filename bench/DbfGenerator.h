#pragma once

#include <QString>

namespace bench {

// Writes a dBase III table of generated addresses (text, numbers, dates, a flag; code
// page 1252 with umlauts in some names), as another program would hand it over.
bool generateDbfTable(const QString& path, int rows);

} // namespace bench

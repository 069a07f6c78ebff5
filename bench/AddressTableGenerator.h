#pragma once

#include <QString>

namespace bench {

// Writes a new address database (German address table, every column of the schema) with
// the given number of rows of realistic German names, cities and numbers. Deterministic.
bool generateAddressTable(const QString& path, int rows);

} // namespace bench

#pragma once

#include <QString>

namespace bench {

// Writes a new address database (German address table, every column of the schema) with
// the given number of rows of realistic German names, cities and numbers. Deterministic.
bool generateAddressTable(const QString& path, int rows);

// Writes the address book's settings file into a work folder so that the program starts
// sorted by name; false if it could not be written.
bool writeNameOrderSettings(const QString& workDir);

} // namespace bench

#pragma once

#include <QFile>
#include <QString>
#include <ostream>
#include <sqlite3.h>

namespace suite::test {

// A name a user gives a database, the backup its compaction keeps, and a file beside it
// that a name cut short would hit: someone else's file, which stays as it is.
struct BackupName {
    const char* chosen;
    const char* backup;
    const char* beside;
};

inline constexpr BackupName kBackupNames[] = {
    {"kunden.db", "kunden.db.bak", "kunde.bak"},
    {"Adressen", "Adressen.bak", "Adre.bak"},
    {"Adressen.sqlite", "Adressen.sqlite.bak", "Adressen.sq.bak"},
    {"termine.db", "termine.db.bak", "termin.bak"},
    {"Adressen.mdb", "Adressen.bak", "Adressen.mdb.bak"},
};

inline void PrintTo(const BackupName& c, std::ostream* os) {
    *os << c.chosen;
}

// The page size a database file's header gives (0 for no database).
inline int pageSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(18);
    if (header.size() < 18)
        return 0;
    const int size = (uchar(header[16]) << 8) | uchar(header[17]);
    return size == 1 ? 65536 : size;
}

// Room for a compaction to win: a table of long rows, dropped again. False when the file
// could not be written.
inline bool loosen(const QString& path) {
    sqlite3* db = nullptr;
    const bool ok =
        sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
        sqlite3_exec(db,
                     "CREATE TABLE Fuellung (t TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                     "INSERT INTO Fuellung SELECT printf('%.1500c', 'x') FROM n;"
                     "DROP TABLE Fuellung;",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace suite::test

#pragma once

#include <QFile>
#include <QString>
#include <ostream>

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

} // namespace suite::test

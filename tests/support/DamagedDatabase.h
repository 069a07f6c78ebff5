#pragma once

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace suite::test {

// Overwrites table pages in the middle of the file, as a disk fault or a crash of another
// program leaves it. The first pages (header and table list) stay intact, so the file still
// opens.
inline bool damageMiddlePages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qint64 page = 4096, size = f.size();
    if (size < 8 * page)
        return false;
    // The schema with its text index and triggers fills the first pages: the damage goes
    // into the rows behind them, so the file still opens.
    for (qint64 at = (size / 2 / page) * page; at + page < size; at += 2 * page) {
        f.seek(at);
        f.write(QByteArray(64, '\xA5'));
    }
    return true;
}

// A database of a few hundred rows of the shipped schema `schema` (the text column
// `column` filled) with damaged table pages (damageMiddlePages).
inline bool makeDamagedDb(const QString& path, const QString& schema, const QString& table,
                          const QString& column) {
    {
        auto def = plat::db::schemas::withTableName(schema, table);
        if (!def)
            return false;
        auto db = plat::db::Database::create(path, {*def});
        if (!db)
            return false;
        const QString sql =
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1500) "
                           "INSERT INTO [%1] ([%2]) SELECT printf('Zeile %d %.40c', x, 'S') FROM n")
                .arg(def->name, column);
        const bool ok =
            sqlite3_exec(db->rawHandle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        db->close();
        if (!ok)
            return false;
    }
    return damageMiddlePages(path);
}

// An intact address database of generated entries ("Name 1", "Vorname 1" ...).
inline bool makeGeneratedAddressDb(const QString& path, int rows) {
    auto def = plat::db::schemas::byName(QStringLiteral("AddressRecord"));
    if (!def)
        return false;
    auto db = plat::db::Database::create(path, {*def});
    if (!db)
        return false;
    const QString sql =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %2) "
                       "INSERT INTO %1 (Nachname, Vorname, Stadt) SELECT 'Name ' || x, 'Vorname ' || x, "
                       "printf('%.40c', 'S') FROM n")
            .arg(def->name)
            .arg(rows);
    const bool ok =
        sqlite3_exec(db->rawHandle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    db->close();
    return ok;
}

// An address database of a few hundred entries (or as many as asked) whose table pages
// were overwritten in the middle of the file, as a disk fault or a crash of another
// program leaves it. The first pages (header and table list) stay intact, so the file
// still opens.
inline bool makeDamagedAddressDb(const QString& path, int rows = 600) {
    if (!makeGeneratedAddressDb(path, rows))
        return false;
    return damageMiddlePages(path);
}

} // namespace suite::test

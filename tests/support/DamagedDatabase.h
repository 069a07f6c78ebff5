#pragma once

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace suite::test {

// A database of a few hundred rows of the shipped schema `schema` (the text column
// `column` filled) whose table pages were overwritten in the middle of the file, as a disk
// fault or a crash of another program leaves it. The first pages (header and table list)
// stay intact, so the file still opens.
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

inline bool makeDamagedAddressDb(const QString& path) {
    auto def = plat::db::schemas::byName(QStringLiteral("AddressRecord"));
    return def && makeDamagedDb(path, QStringLiteral("AddressRecord"), def->name, QStringLiteral("Nachname"));
}

} // namespace suite::test

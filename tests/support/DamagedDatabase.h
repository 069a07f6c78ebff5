#pragma once

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCryptographicHash>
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

// Which part of a page is overwritten: its header, which a check of the pages finds, or
// the end of its content, which only a reader of the values there finds (a text index's
// own check reading the index whole).
enum class PagePart { Header, Content };

// Overwrites a leaf page in the middle of the b-tree (table or index) whose name is like
// `nameLike` (an SQL LIKE pattern, \\ escapes): a damage only a check of the whole file
// finds when the program reads nothing of that b-tree before a search, as with the
// address book's text index ("%\\_data"), so the start shows the first rows as from a
// sound file.
inline bool damageLeafPageOf(const QString& path, const char* nameLike, PagePart part = PagePart::Header) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    QList<qint64> pages;
    qint64 pageSize = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                           "WHERE name LIKE ?1 ESCAPE '\\' AND pagetype = 'leaf' ORDER BY pageno",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, nameLike, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            pages << sqlite3_column_int64(st, 0);
            pageSize = sqlite3_column_int64(st, 1);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (pages.isEmpty() || pageSize <= 0)
        return false;
    QFile f(path);
    const qint64 at = part == PagePart::Header ? 0 : pageSize - 200;
    if (!f.open(QIODevice::ReadWrite) || !f.seek((pages[pages.size() / 2] - 1) * pageSize + at))
        return false;
    return f.write(QByteArray(64, '\xA5')) == 64;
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

// An intact address database of generated entries ("Name 1", "Vorname 1" ...), its address
// table named as asked (the usual name when none).
inline bool makeGeneratedAddressDb(const QString& path, int rows, const QString& table = {}) {
    auto def = plat::db::schemas::byName(QStringLiteral("AddressRecord"));
    if (!def)
        return false;
    if (!table.isEmpty())
        def->name = table;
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

// A digest of the file's bytes: equal digests before and after an action mean nothing was
// written into the file.
inline QByteArray fileDigest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace suite::test

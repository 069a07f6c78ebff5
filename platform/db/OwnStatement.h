#pragma once

#include <QByteArray>
#include <QString>
#include <sqlite3.h>
#include <utility>

namespace plat::db {

// A statement of its own on a bare handle, finalised when it goes.
struct OwnStatement {
    sqlite3_stmt* st = nullptr;
    OwnStatement() = default;
    OwnStatement(sqlite3* db, const QString& sql) { prepare(db, sql); }
    ~OwnStatement() { sqlite3_finalize(st); }
    OwnStatement(const OwnStatement&) = delete;
    OwnStatement& operator=(const OwnStatement&) = delete;
    // Prepared anew on db; false (and none held) when the engine refused it.
    bool prepare(sqlite3* db, const QString& sql) {
        sqlite3_finalize(std::exchange(st, nullptr));
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(std::exchange(st, nullptr));
            return false;
        }
        return st != nullptr;
    }
    void bindText(int i, const QString& text) {
        const QByteArray u = text.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
};

} // namespace plat::db

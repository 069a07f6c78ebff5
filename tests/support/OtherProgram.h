#pragma once

#include "platform/db/Database.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace suite::test {

// Another program (its own open of the file) changes the database, e.g. the row being
// edited in the program under test.
inline void otherProgram(const QString& path, const QString& sql) {
    auto db = plat::db::Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(db->execute(sql)) << sql.toStdString();
    db->close();
}

// Another program in the middle of a long write: from its construction to its end it
// holds the file's write lock, so nobody else reads the file meanwhile.
class OtherWriter {
public:
    explicit OtherWriter(const QString& path) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    sqlite3* db_ = nullptr;
};

} // namespace suite::test

#pragma once

#include "platform/db/BeforeRead.h"
#include "platform/db/Database.h"
#include "platform/db/LockBudget.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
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
        // Waits a second, as other programs do, for a moment's read or write of the program's.
        sqlite3_busy_timeout(db_, plat::db::LockBudget::kUserActionMs);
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

// Another program that begins its long write on the file exactly when the program under
// test, once this is armed, is about to make the named read of it, and holds the file until
// release(). While this lives, a read that meets the lock gives up after a short wait.
class WriterAtRead {
public:
    WriterAtRead(const QString& path, plat::db::BeforeRead::Read read)
        : path_(path), probe_([this, read](const QString& readPath, plat::db::BeforeRead::Read what) {
              if (armed_ && what == read && !writer_ &&
                  QFileInfo(readPath).canonicalFilePath() == QFileInfo(path_).canonicalFilePath())
                  writer_.emplace(path_);
          }) {}
    // From now on: the file made, the program about to act.
    void arm() { armed_ = true; }
    bool holds() const { return writer_.has_value(); }
    // The write ends, and no read after takes the file again.
    void release() {
        armed_ = false;
        writer_.reset();
    }

private:
    QString path_;
    bool armed_ = false;
    std::optional<OtherWriter> writer_;
    plat::db::BeforeRead probe_;
};

} // namespace suite::test

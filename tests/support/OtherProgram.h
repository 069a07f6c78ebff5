#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <gtest/gtest.h>

namespace suite::test {

// Another program (its own open of the file) changes the database, e.g. the row being
// edited in the program under test.
inline void otherProgram(const QString& path, const QString& sql) {
    auto db = plat::db::Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(db->execute(sql)) << sql.toStdString();
    db->close();
}

} // namespace suite::test

#include "platform/db/FileCheck.h"
#include "platform/db/Database.h"
#include "platform/db/FileUse.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/TestBase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

using namespace plat::db;

class FileCheckTest : public suite::test::TestBase {
protected:
    QString path() const { return work("adressen.mdb"); }
};

// Only a fault the check finds calls a file damaged; a file another program holds in a
// long write is in use, in the words every save uses for it.
TEST_F(FileCheckTest, OnlyAFaultFoundIsDamageAFileHeldByAWriterIsInUse) {
    const struct {
        const char* name;
        bool damaged;
        bool writing;
        ErrorCode code;
        const char* says;
    } cases[] = {
        {"sound", false, false, ErrorCode::None, ""},
        {"damaged", true, false, ErrorCode::Damaged, "ist beschädigt"},
        {"being written", false, true, ErrorCode::SqlError, "von einem anderen Benutzer verwendet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        ASSERT_TRUE(c.damaged ? suite::test::makeDamagedAddressDb(path())
                              : suite::test::makeGeneratedAddressDb(path(), 600));
        auto db = Database::open(path());
        ASSERT_TRUE(db) << db.message().toStdString();
        std::optional<suite::test::OtherWriter> writer;
        if (c.writing)
            writer.emplace(path());
        const Status look = FileCheck::firstLook(*db);
        EXPECT_EQ(look.code(), c.code);
        EXPECT_TRUE(look.message().contains(QString::fromUtf8(c.says))) << look.message().toStdString();
        writer.reset();
        db->close();
    }
}

// The check reads under a use of the file of its own: closing the program's database
// meanwhile leaves the file in use, so no compaction can put another file under its name
// while the check still reads.
TEST_F(FileCheckTest, TheWholeFileCheckKeepsTheFileInUseUntilItEnds) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path(), 600));
    FileCheck::Hold hold;
    FileCheck check;
    bool ended = false;
    {
        auto db = Database::open(path());
        ASSERT_TRUE(db);
        check.startFullCheck(path(), [&](const Status& verdict) {
            EXPECT_TRUE(verdict) << verdict.message().toStdString();
            ended = true;
        });
        ASSERT_TRUE(hold.waitForCheck());
        db->close();
    }
    EXPECT_FALSE(FileUse::exclusive(path())) << "the check still reads the file";
    hold.release();
    QDeadlineTimer deadline(60000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(FileUse::exclusive(path()));
}

} // namespace

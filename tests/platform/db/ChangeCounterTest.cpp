#include "platform/db/ChangeCounter.h"
#include "DbFixture.h"
#include "tests/support/DamagedDatabase.h"

using namespace plat::db;

namespace {

using ChangeCounterTest = suite::test::DbFixture;

// A walk outside the window's work looks whether the file changed at every step; the look
// reads the counter where the block's read mapped the file, and asks the system at most
// once a block.
TEST_F(ChangeCounterTest, AWalkAsksTheSystemAboutTheFileOnceABlockAtMost) {
    constexpr int kRows = 3000;
    const QString path = work(QStringLiteral("walked.mdb"));
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, kRows));
    auto db = Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    auto set = db->openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(set) << set.message().toStdString();

    const quint64 before = ChangeCounter::systemLooks();
    int rows = 0;
    for (Status st = set->moveFirst(); st && !set->eof(); st = set->moveNext()) {
        ASSERT_EQ(set->text(QStringLiteral("Nachname")), QStringLiteral("Name %1").arg(rows + 1));
        ++rows;
    }
    EXPECT_EQ(rows, kRows);
    EXPECT_LE(ChangeCounter::systemLooks() - before, quint64(kRows / 256 + 4));
    set->close();
    db->close();
}

} // namespace

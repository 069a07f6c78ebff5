/*
 * Checks two things about running numbers: the filter text built from what a user types, and the
 * look-up of that number in an open recordset. Both refuse text that is not a plain number.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "velmora/core/RunningNumber.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class RunningNumberTest : public CoreTest {};

TEST_F(RunningNumberTest, CriterionReachesOneBlankBeyondTheDigits) {
    // The compared length is the digits plus one blank: 3 + 1 = 4 here. Without that blank, '13'
    // would match 130 and 131 too.
    EXPECT_EQ(RunningNumberCriterion("137"), "LEFT([Laufendenummer],4) = '137 '");
    EXPECT_EQ(RunningNumberCriterion(" 7 "), "LEFT([Laufendenummer],2) = '7 '");
    for (const char* bad : {"", "12a", "1' OR '1'='1", "-3", "1.5"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RunningNumberCriterion(QString::fromLatin1(bad)), QString());
    }
}

TEST_F(RunningNumberTest, FindsTheExactNumberWhateverTheOrder) {
    QList<Row> rows;
    // Names fall from N999 to N869 as numbers rise, so sorting by name reverses the numbers.
    for (int i = 1; i <= 131; ++i)
        rows.append({{"Nachname", QStringLiteral("N%1").arg(1000 - i)}});
    openAddresses(rows);
    vm().AddressRs.setSort("[Nachname]");
    auto sorted = vm().AddressRs.openRecordset();
    ASSERT_TRUE(sorted);
    plat::db::Recordset rs = *sorted;
    rs.moveFirst(); // number 131 comes first, then 130 ... 13 ... 1
    for (int n : {13, 130, 1, 131}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(FindRunningNumber(rs, QString::number(n)));
        EXPECT_EQ(rs.value("Laufendenummer").toInt(), n);
    }
    EXPECT_EQ(FindRunningNumber(rs, "999").code(), plat::db::ErrorCode::NoCurrentRecord);
    EXPECT_EQ(rs.value("Laufendenummer").toInt(), 131); // a failed look-up stays put
    EXPECT_FALSE(FindRunningNumber(rs, "13 OR 1=1"));
}

} // namespace

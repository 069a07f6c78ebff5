// Another program cuts the open file, or copies a smaller one over it, in the middle of a
// read: the read fails with the words for a damaged file, the process lives on, and the file
// is as the other program left it.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/CutInsideRead.h"
#include "tests/support/TestBase.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace plat::db;
using suite::test::CutInsideRead;

constexpr const char* kInChild = "SUITE_CUT_INSIDE_READ";

enum class Read { Walk, WholeTableScan };

struct CutCase {
    const char* name;
    CutInsideRead::How how;
    OpenMode mode;
    Read read;
    int atPage = 3; // of the read, where the other program acts
};

const CutCase kCases[] = {
    {"WalkCutToAThird", CutInsideRead::How::ToAThird, OpenMode::Shared, Read::Walk, 10},
    {"WalkCutToNothing", CutInsideRead::How::ToNothing, OpenMode::Shared, Read::Walk},
    {"WalkCopiedOver", CutInsideRead::How::CopiedOver, OpenMode::Shared, Read::Walk},
    {"ScanCutToAThird", CutInsideRead::How::ToAThird, OpenMode::Shared, Read::WholeTableScan, 10},
    {"ScanCutToNothing", CutInsideRead::How::ToNothing, OpenMode::Shared, Read::WholeTableScan},
    {"ScanCopiedOver", CutInsideRead::How::CopiedOver, OpenMode::Shared, Read::WholeTableScan},
    {"ReadOnlyWalkCutToAThird", CutInsideRead::How::ToAThird, OpenMode::ExclusiveReadOnly, Read::Walk, 10},
    {"ReadOnlyWalkCutToNothing", CutInsideRead::How::ToNothing, OpenMode::ExclusiveReadOnly, Read::Walk},
    {"ReadOnlyWalkCopiedOver", CutInsideRead::How::CopiedOver, OpenMode::ExclusiveReadOnly, Read::Walk},
    {"ReadOnlyScanCutToAThird", CutInsideRead::How::ToAThird, OpenMode::ExclusiveReadOnly,
     Read::WholeTableScan, 10},
    {"ReadOnlyScanCutToNothing", CutInsideRead::How::ToNothing, OpenMode::ExclusiveReadOnly,
     Read::WholeTableScan},
    {"ReadOnlyScanCopiedOver", CutInsideRead::How::CopiedOver, OpenMode::ExclusiveReadOnly,
     Read::WholeTableScan},
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class ACutInsideARead : public suite::test::TestBase, public ::testing::WithParamInterface<CutCase> {
protected:
    // Enough entries that a read of them all takes many pages.
    static QList<suite::test::Row> entries(int count) {
        QList<suite::test::Row> rows;
        for (int i = 1; i <= count; ++i)
            rows << suite::test::Row{{"Nachname", QStringLiteral("Nachname %1").arg(i)},
                                     {"Vorname", QStringLiteral("Vorname %1").arg(i)},
                                     {"Bemerkung", QString(200, QChar(u'a' + i % 26))}};
        return rows;
    }
};

// The read itself, in a process of its own (run by the test below): a bus error ends it.
TEST_P(ACutInsideARead, FailsAsDamagedInAProcessOfItsOwn) {
    if (qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "runs inside LeavesTheProcessAliveAndTheFileAsTheOtherProgramLeftIt";
    const CutCase& c = GetParam();
    const QString path = work(QStringLiteral("velmora.mdb"));
    const QString smaller = work(QStringLiteral("klein.mdb"));
    ASSERT_TRUE(suite::test::makeAddressDb(path, entries(1500)));
    ASSERT_TRUE(suite::test::makeAddressDb(smaller, entries(3)));
    CutInsideRead cut(path, c.how, smaller, c.atPage);
    auto db = Database::open(path, c.mode);
    ASSERT_TRUE(db) << db.message().toStdString();
    auto rs = db->openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(rs) << rs.message().toStdString();

    cut.arm();
    Status failed;
    if (c.read == Read::Walk) {
        // From the end: the pages the walk reads first lie beyond a third of the file.
        for (failed = rs->moveLast(); failed && !rs->bof(); failed = rs->movePrevious())
            if (auto value = rs->get(QStringLiteral("Bemerkung")); !value) {
                failed = value.status();
                break;
            }
    } else {
        failed = rs->findAll(QStringLiteral("[Bemerkung] = 'nirgends'")).status();
    }
    ASSERT_TRUE(cut.done()) << cut.said().toStdString();
    EXPECT_EQ(failed.code(), ErrorCode::Damaged) << failed.message().toStdString();
    EXPECT_TRUE(failed.message().contains(QStringLiteral("ist beschädigt")))
        << failed.message().toStdString();
    db->close();
    EXPECT_EQ(suite::test::bytesOf(path), cut.left());
}

TEST_P(ACutInsideARead, LeavesTheProcessAliveAndTheFileAsTheOtherProgramLeftIt) {
    if (!qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP();
    suite::test::expectPassesInAProcessOfItsOwn(
        QStringLiteral("Reads/ACutInsideARead.FailsAsDamagedInAProcessOfItsOwn/") +
            QString::fromLatin1(GetParam().name),
        kInChild);
}

INSTANTIATE_TEST_SUITE_P(Reads, ACutInsideARead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

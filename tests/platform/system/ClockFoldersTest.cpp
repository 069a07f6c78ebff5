/*
 * Checks that the test clock moves just by what advance() adds, and that folder lookups stay in
 * the test's own folders.
 */
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "tests/support/TestBase.h"

#include <QFile>

using namespace plat::sys;

class ClockFoldersTest : public suite::test::TestBase {};

TEST_F(ClockFoldersTest, FixedClockAdvancesOnlyWhenTold) {
    EXPECT_EQ(Clock::now(), fixedNow());
    Clock::advance(1500);
    EXPECT_EQ(Clock::now(), fixedNow().addMSecs(1500));
}

TEST_F(ClockFoldersTest, FoldersAreTheTestsOwnAndFindFilesWhateverTheCase) {
    EXPECT_EQ(Folders::windowsDir(), windowsDir());
    QFile f(programDir() + "/Plenvo.CFG");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The result carries the spelling found on disk, which a case-sensitive file system needs for
    // opening the file.
    EXPECT_EQ(Folders::findCaseInsensitive(programDir(), "Plenvo.cfg"), programDir() + "/Plenvo.CFG");
    EXPECT_EQ(Folders::join("/a/b", "c\\d.txt"), "/a/b/c/d.txt");
}

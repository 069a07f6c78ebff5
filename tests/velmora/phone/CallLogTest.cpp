#include "platform/forms/Application.h"
#include "tests/support/OtherProgram.h"
#include "tests/velmora/phone/PhoneFixture.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/PhoneLog.h"
#include "velmora/phone/malatelephone.h"

namespace velmora::test {

using namespace plat::forms;

namespace {

class CallLogTest : public PhoneTest {
protected:
    void SetUp() override {
        PhoneTest::SetUp();
        openCallLog(
            {{"Anna Meier", "0211 55"}, {"", "0800 1"}, {"Separator", "\x01"}, {QString(45, 'n'), "112"}});
    }
    Formtel& record() { return forms().get<Formtel>(); }
    malatelephone& list() { return forms().get<malatelephone>(); }
    void clickLine(int row, bool twice = false) {
        if (twice)
            doubleClickRow(list().Schnelleauswahlliste, row);
        else
            clickRow(list().Schnelleauswahlliste, row);
    }
};

TEST_F(CallLogTest, RecordWindowOpensOnTheNewestCallAndSteps) {
    clickOn(dialer().Panel3d5);
    ASSERT_TRUE(record().isShown());
    EXPECT_EQ(record().Text1.text(), "4");
    EXPECT_EQ(record().Text7.text(), QString(45, 'n')); // whole in the record window
    clickOn(record().Command1);                         // ">" at the end stays on the last row
    EXPECT_EQ(record().Text1.text(), "4");
    clickOn(record().Command2);
    clickOn(record().Command2);
    EXPECT_EQ(record().Text1.text(), "2");
    EXPECT_EQ(record().Text7.text(), "");
    clickOn(record().Command5); // "Löschen": the current row goes, the newest is shown
    EXPECT_EQ(callLogRows(), 3);
    EXPECT_EQ(record().Text1.text(), "4");
}

TEST_F(CallLogTest, ListLinesClickAndDoubleClick) {
    clickOn(dialer().Panel3d5);
    clickOn(record().Command3);
    ASSERT_TRUE(list().isShown());
    auto& lines = list().Schnelleauswahlliste;
    ASSERT_EQ(lines.listCount(), 4);
    EXPECT_EQ(lines.list(0), "Anna Meier\t0211 55");
    EXPECT_EQ(lines.list(1), "\t0800 1");
    EXPECT_EQ(lines.list(2), "------------------------");
    EXPECT_EQ(lines.list(3), QString(40, 'n') + "\t112");
    EXPECT_EQ(lines.itemData(2), 3);
    EXPECT_EQ(list().Label3.caption(), "4");

    clickLine(2); // the separator still shows its row
    EXPECT_EQ(list().Label4.caption(), "3");
    EXPECT_EQ(record().Text1.text(), "3");
    EXPECT_EQ(record().Text7.text(), "Separator");
    EXPECT_EQ(record().Text2.text(), "");

    // The record window moved the shared row; the double click deletes its own line's row.
    clickOn(record().Command1);
    EXPECT_EQ(record().Text1.text(), "4");
    clickLine(0, true);
    EXPECT_EQ(callLogRows(), 3);
    ASSERT_EQ(lines.listCount(), 3);
    EXPECT_EQ(lines.itemData(0), 2);
}

// A line whose call another program deleted since the list was read is said once; the list is
// read again without it, and the record window keeps the call it shows.
TEST_F(CallLogTest, ALineWhoseCallAnotherProgramDeletedIsSaidOnceAndLeavesTheList) {
    clickOn(dialer().Panel3d5);
    clickOn(record().Command3);
    ASSERT_EQ(list().Schnelleauswahlliste.listCount(), 4);
    clickLine(0);
    ASSERT_EQ(record().Text1.text(), "1");
    suite::test::otherProgram(work("Telephone.mdb"), "DELETE FROM Telephone WHERE Numeroatual = 2");
    dialogs().answerMsgBox(vbOK, "von einem anderen Programm gelöscht");
    clickLine(1);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(record().Text1.text(), "1");
    EXPECT_EQ(record().Text7.text(), "Anna Meier");
    QList<qint64> numbers;
    for (int i = 0; i < list().Schnelleauswahlliste.listCount(); ++i)
        numbers << list().Schnelleauswahlliste.itemData(i);
    EXPECT_EQ(numbers, (QList<qint64>{1, 3, 4}));
    EXPECT_EQ(list().Label3.caption(), "3");
    clickOn(record().Command1); // ">" goes on from the call shown
    EXPECT_EQ(record().Text1.text(), "3");
}

TEST_F(CallLogTest, DeletingTheLastLineEmptiesBothWindows) {
    openCallLog({{"Anna", "1"}});
    clickOn(dialer().Panel3d5);
    clickOn(record().Command3);
    clickLine(0, true);
    EXPECT_EQ(callLogRows(), 0);
    EXPECT_EQ(list().Schnelleauswahlliste.listCount(), 0);
    EXPECT_EQ(list().Label3.caption(), "0");
    EXPECT_EQ(record().Text1.text(), "");
    EXPECT_EQ(record().Text7.text(), "");
    clickOn(record().Command5); // an empty log: nothing to delete
    EXPECT_EQ(record().Text2.text(), "");
}

TEST_F(CallLogTest, ListWindowKeepsItsLeastSizeAndEscapeHidesIt) {
    clickOn(dialer().Panel3d5);
    clickOn(record().Command3);
    list().move(list().left(), list().top(), 1500, 900);
    EXPECT_EQ(list().width(), 3000);
    EXPECT_EQ(list().height(), 2000);
    // At any size the frame and its list lie inside the window.
    for (const auto& [w, h] : {std::pair{1500, 900}, std::pair{6000, 5000}}) {
        list().move(list().left(), list().top(), w, h);
        SCOPED_TRACE(w);
        const Control& frame = list().Frame3D2;
        const Control& lines = list().Schnelleauswahlliste;
        EXPECT_LE(frame.left() + frame.width(), list().scaleWidth());
        EXPECT_LE(frame.top() + frame.height(), list().scaleHeight());
        EXPECT_GT(frame.top() + frame.height(), list().scaleHeight() - 300);
        EXPECT_LE(lines.top() + lines.height(), frame.height());
    }
    typeKey(list().Schnelleauswahlliste, Qt::Key_Escape);
    EXPECT_FALSE(list().isShown());
}

} // namespace
} // namespace velmora::test

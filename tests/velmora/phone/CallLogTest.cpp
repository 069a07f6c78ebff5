#include "platform/forms/Application.h"
#include "tests/velmora/phone/PhoneFixture.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/PhoneLog.h"
#include "velmora/phone/malatelephone.h"

#include <QAbstractItemView>
#include <QTest>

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
        auto* view = static_cast<QAbstractItemView*>(list().Schnelleauswahlliste.widget());
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(CallLogTest, RecordWindowOpensOnTheNewestCallAndSteps) {
    click(dialer().Panel3d5);
    ASSERT_TRUE(record().isShown());
    EXPECT_EQ(record().Text1.text(), "4");
    EXPECT_EQ(record().Text7.text(), QString(45, 'n')); // whole in the record window
    click(record().Command1);                           // ">" at the end stays on the last row
    EXPECT_EQ(record().Text1.text(), "4");
    click(record().Command2);
    click(record().Command2);
    EXPECT_EQ(record().Text1.text(), "2");
    EXPECT_EQ(record().Text7.text(), "");
    click(record().Command5); // "Löschen": the current row goes, the newest is shown
    EXPECT_EQ(callLogRows(), 3);
    EXPECT_EQ(record().Text1.text(), "4");
}

TEST_F(CallLogTest, ListLinesClickAndDoubleClick) {
    click(dialer().Panel3d5);
    click(record().Command3);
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
    click(record().Command1);
    EXPECT_EQ(record().Text1.text(), "4");
    clickLine(0, true);
    EXPECT_EQ(callLogRows(), 3);
    ASSERT_EQ(lines.listCount(), 3);
    EXPECT_EQ(lines.itemData(0), 2);
}

TEST_F(CallLogTest, DeletingTheLastLineEmptiesBothWindows) {
    openCallLog({{"Anna", "1"}});
    click(dialer().Panel3d5);
    click(record().Command3);
    clickLine(0, true);
    EXPECT_EQ(callLogRows(), 0);
    EXPECT_EQ(list().Schnelleauswahlliste.listCount(), 0);
    EXPECT_EQ(list().Label3.caption(), "0");
    EXPECT_EQ(record().Text1.text(), "");
    EXPECT_EQ(record().Text7.text(), "");
    click(record().Command5); // an empty log: nothing to delete
    EXPECT_EQ(record().Text2.text(), "");
}

TEST_F(CallLogTest, ListWindowKeepsItsLeastSizeAndEscapeHidesIt) {
    click(dialer().Panel3d5);
    click(record().Command3);
    list().move(list().left(), list().top(), 1500, 900);
    EXPECT_EQ(list().width(), 3000);
    EXPECT_EQ(list().height(), 2000);
    EXPECT_EQ(list().Frame3D2.width(), 2800);
    key(list().Schnelleauswahlliste.widget(), Qt::Key_Escape);
    EXPECT_FALSE(list().isShown());
}

} // namespace
} // namespace velmora::test

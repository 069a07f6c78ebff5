#include "tests/orbendal/search/SearchFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/search/DateRangeList.h"
#include "orbendal/search/Form2.h"
#include "orbendal/settings/Message.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"

#include <QTest>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbYes;

TEST(DateRangeBoxesTest, PressesCountAndWrapAtEachBoxsLimits) {
    struct Case {
        int box;
        const char* text;
        bool up;
        const char* after;
    } cases[] = {
        {3, "15", false, "14"},    {0, "01", false, "31"},    {0, "31", false, "30"},
        {4, "12", true, "01"},     {1, "1", true, "02"},      {2, "0001", false, "2026"},
        {5, "9999", true, "2026"}, {2, "1996", true, "1997"}, {6, "12", true, "01"},
        {6, "01", false, "12"},    {0, "ab", true, "01"},     {3, "31", true, "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateRangeList::pressed(c.box, c.text, c.up, 2026), c.after) << c.box << " " << c.text;
    EXPECT_EQ(DateRangeList::cut(0, "123"), "12");
    EXPECT_EQ(DateRangeList::cut(2, "19977"), "1997");
    EXPECT_EQ(DateRangeList::cut(6, "Label9"), "La");
    EXPECT_EQ(DateRangeList::totalText(19.5, ","), "19,50");
    EXPECT_EQ(DateRangeList::totalText(0, "."), "0.00");
}

class DateRangeTest : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        makeDays({
            {"01.03.1997", {{"Nome", "10"}}},
            {"02.03.1997", {{"Nome", ""}}},
            {"03.03.1997", {{"Nome", "2.5"}}},
            {"04.03.1997", {}},
            {"05.03.1997", {{"Nome", "12,50"}, {"Sobrenome", "O'Neil"}}},
            {"02.03.1997", {{"Nome", "7"}}}, // a second day of that date, stored last
        });
        startPlanner();
        shown_ = hm().Feld(13).text();
        clickOn(hm().menubotao(3));
        f_ = &forms().get<Form2>();
    }
    void setBoxes(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            retype(f_->Text1(i), texts[i]);
    }
    QString line(const QString& date, const QString& value) const {
        return QString::number(numberOf(date)) + "    \t" + date + "\t" + value;
    }
    QString notice() { return forms().get<Message>().label1.caption(); }
    Form2* f_ = nullptr;
    QString shown_;
};

TEST_F(DateRangeTest, StartListsTheDaysBetweenTheDatesWithTheirCountAndTotal) {
    ASSERT_TRUE(f_->isShown());
    EXPECT_EQ(f_->Text1(3).text(), hm().dia.caption()) << "the end date is the shown day";
    setBoxes({"01", "03", "1997", "05", "03", "1997", "01"});
    clickOn(f_->Command2);
    // The days in the day set's order, which is by date.
    const QString second = QString::number(numberOf("05.03.1997") + 1) + "    \t02.03.1997\t7";
    EXPECT_EQ(lines(f_->List1),
              QStringList({line("01.03.1997", "10"), line("02.03.1997", ""), second,
                           line("03.03.1997", "2.5"), line("04.03.1997", ""), line("05.03.1997", "12,50")}));
    EXPECT_EQ(f_->label1.caption(), " 6");
    EXPECT_EQ(f_->Label8.caption(), "32,00") << "10 + 7 + 2.5 + 12,50 read with its comma";
    EXPECT_EQ(f_->Label5.caption(), "01.03.1997");
    EXPECT_EQ(f_->Label6.caption(), "05.03.1997");
    EXPECT_EQ(hm().Feld(13).text(), shown_);

    clickLine(f_->List1, 3);
    EXPECT_EQ(hm().Feld(13).text(), "03.03.1997");

    // Field 13 lists empty values; 2 lists the apostrophe as it stands.
    retype(f_->Text1(6), "13");
    clickOn(f_->Command2);
    EXPECT_EQ(f_->List1.listCount(), 6);
    EXPECT_EQ(f_->Label8.caption(), "0,00");
    retype(f_->Text1(6), "02");
    clickOn(f_->Command2);
    EXPECT_EQ(f_->List1.list(5), line("05.03.1997", "O'Neil"));
}

TEST_F(DateRangeTest, WrongDatesGiveNoticesAndKeepTheLastList) {
    setBoxes({"01", "03", "1997", "03", "03", "1997", "01"});
    clickOn(f_->Command2);
    ASSERT_EQ(f_->List1.listCount(), 4);
    struct Case {
        QStringList boxes;
        QString notice;
    } cases[] = {
        {{"1", "03", "1997", "03", "03", "1997"}, "Das Anfangsdatum exsitiert nicht !"},
        {{"31", "02", "1997", "03", "03", "1997"}, "Das Anfangsdatum exsitiert nicht !"},
        {{"01", "03", "1997", "01", "03", "1997"}, "Anfangs und Enddatum dürfen nicht gleich sein"},
        {{"01", "03", "1997", "1'", "03", "1997"}, "Enddatum exsitiert nicht"},
        {{"01", "03", "1997", "ab", "03", "1997"}, ""}, // no number: nothing at all
    };
    for (const Case& c : cases) {
        forms().get<Message>().label1.setCaption("");
        setBoxes(c.boxes);
        clickOn(f_->Command2);
        EXPECT_EQ(notice(), c.notice) << c.boxes.join(".").toStdString();
        EXPECT_EQ(f_->List1.listCount(), 4);
    }
    // The end day comes before the start day in the set: the walk stops at the last day.
    setBoxes({"03", "03", "1997", "01", "03", "1997"});
    clickOn(f_->Command2);
    EXPECT_EQ(notice(), "Enddatum exsitiert nicht");
    EXPECT_EQ(f_->List1.listCount(), om().DayRs.recordCount() - 3)
        << "the days from the start to the last one";
    EXPECT_EQ(hm().Feld(13).text(), shown_);
}

TEST_F(DateRangeTest, MouseAndSpinBarEditTheBoxesAndEscHides) {
    retype(f_->Text1(3), "15");
    QTest::mousePress(f_->Text1(3).widget(), Qt::LeftButton);
    EXPECT_EQ(f_->Text1(3).text(), "14");
    QTest::mousePress(f_->Text1(6).widget(), Qt::RightButton);
    retype(f_->Text1(0), "123");
    EXPECT_EQ(f_->Text1(0).text(), "12");
    QTest::mousePress(f_->Text1(6).widget(), Qt::MiddleButton);
    EXPECT_EQ(f_->Text1(0).text() + "." + f_->Text1(1).text() + "." + f_->Text1(2).text(),
              hm().Feld(13).text());
    f_->VScroll1.setFocus();
    QTest::keyClick(f_->VScroll1.widget(), Qt::Key_Down);
    EXPECT_EQ(f_->Text1(6).text(), "02");
    keyOn(f_->List1, Qt::Key_Escape);
    EXPECT_FALSE(f_->isShown());
}

TEST_F(DateRangeTest, PrintingSendsTheLinesAndTheTotalAndLeavesTheMainWindow) {
    auto surface = std::make_unique<plat::print::RecordingSurface>();
    auto* printer = surface.get();
    plat::print::installPrinter(std::move(surface));
    setBoxes({"01", "03", "1997", "03", "03", "1997", "01"});
    clickOn(f_->Command2);
    dialogs().answerMsgBox(vbYes, "Liste drucken ?");
    clickOn(f_->Command3);
    ASSERT_EQ(printer->documents().size(), 1u);
    QStringList got;
    for (const auto& t : printer->documents().front().at(0).texts())
        got << t.text;
    const QString a = QString::number(numberOf("01.03.1997")) + "    ";
    EXPECT_EQ(got.mid(0, 3), QStringList({a, "01.03.1997", "10"}));
    EXPECT_EQ(got.mid(got.size() - 2), QStringList({"Total: ", "19,50"}));
    EXPECT_EQ(hm().Feld(13).text(), shown_) << "selecting the lines does not open their days";
    EXPECT_EQ(f_->List1.listIndex(), 3) << "the last line stays selected";
    EXPECT_FALSE(f_->printingList());

    printer->setFailing(true);
    dialogs().answerMsgBox(vbYes, "Liste drucken ?");
    clickOn(f_->Command3);
    EXPECT_TRUE(notice().startsWith("Die Liste konnte nicht gedruckt werden: "));
    EXPECT_FALSE(f_->printingList());
    dialogs().answerMsgBox(vbNo, "Liste drucken ?");
    clickOn(f_->Command3);
    EXPECT_EQ(printer->documents().size(), 1u);
    plat::print::installPrinter(nullptr);
}

} // namespace orbendal::test

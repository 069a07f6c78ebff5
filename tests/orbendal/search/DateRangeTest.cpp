/*
 * Drives the date range window from its boxes to the list, the total and the printout, over six
 * stored days of March 1997. The fixture starts the planner, opens the window from the main
 * window's menu and remembers the day shown there, which later checks use to see that listing or
 * printing did not move it. Modal boxes are answered by a script, so an answer or handler has to
 * be queued before the click that raises its box. The stepping, cutting and formatting of texts
 * are tested without a window.
 */
#include "tests/orbendal/search/SearchFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/search/DateRangeList.h"
#include "orbendal/search/Form2.h"
#include "orbendal/settings/Message.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"

#include <QApplication>
#include <QWindow>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;

namespace {

// A point of the window's own background, where no control lies.
QPoint backgroundPoint(const plat::forms::Form& f) {
    // Searches upwards from the bottom edge in steps of two pixels and returns the first point
    // where childAt finds no child. A result of (-1, -1) means there is none, so callers check it
    // before sending mouse events.
    const QWidget* client = f.clientArea();
    for (int y = client->height() - 2; y > 0; y -= 2)
        for (int x = 1; x < client->width(); x += 2)
            if (!client->childAt(x, y))
                return {x, y};
    return {-1, -1};
}

} // namespace

// The arguments are the box, its text, the direction and the current year. Days wrap between 01
// and 31 and months between 01 and 12, so "01" down in box 0 gives "31". A year does not wrap to
// the other end: "0001" down and "9999" up both give the year passed in, 2026. Text that is no
// number, such as "ab", becomes "01", and "1" up comes back padded as "02".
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
    // The year box keeps four characters and the others tried here two. The cut goes by length
    // alone, so letters pass: "Label9" becomes "La".
    EXPECT_EQ(DateRangeList::cut(0, "123"), "12");
    EXPECT_EQ(DateRangeList::cut(2, "19977"), "1997");
    EXPECT_EQ(DateRangeList::cut(6, "Label9"), "La");
    // The total has two decimals and uses the separator given, also for zero.
    EXPECT_EQ(DateRangeList::totalText(19.5, ","), "19,50");
    EXPECT_EQ(DateRangeList::totalText(0, "."), "0.00");
}

class DateRangeTest : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        // The values cover what the total has to cope with: a decimal point, a decimal comma, an
        // empty text and a field not set at all. The days have to be in the file before the
        // planner starts on it.
        makeDays({
            {"01.03.1997", {{"Nome", "10"}}},
            {"02.03.1997", {{"Nome", ""}}},
            {"03.03.1997", {{"Nome", "2.5"}}},
            {"04.03.1997", {}},
            {"05.03.1997", {{"Nome", "12,50"}, {"Sobrenome", "O'Neil"}}},
            {"02.03.1997", {{"Nome", "7"}}}, // a second day of that date, stored last
        });
        startPlanner();
        // Taken before the window opens, so that a later difference can only come from what a test
        // did.
        shown_ = hm().Feld(13).text();
        clickOn(hm().menubotao(3));
        f_ = &forms().get<Form2>();
    }
    // Boxes 0 to 2 are day, month and year of the start, 3 to 5 those of the end, and 6 is the
    // number of the field to list. A shorter list leaves the remaining boxes alone: six texts
    // change both dates and keep the field.
    void setBoxes(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            retype(f_->Text1(i), texts[i]);
    }
    // A list line is the day's number, four spaces, a tab, the date, a tab and the value. The
    // number is looked up by date, so the second day of 02.03.1997 needs its line built by hand.
    QString line(const QString& date, const QString& value) const {
        return QString::number(numberOf(date)) + "    \t" + date + "\t" + value;
    }
    // Start pressed: the text of the notice it shows modally, after checking that the
    // notice is red and closes itself one second later (its timer's tick here).
    QString startNotice() {
        QString text;
        // The handler runs while the click below is still inside the modal notice, so the notice
        // is read and its timer ticked there; after the click it is already unloaded.
        dialogs().onModal(QStringLiteral("Message"), [&](plat::forms::Form& f) {
            auto& m = static_cast<Message&>(f);
            text = m.label1.caption();
            EXPECT_EQ(m.label1.foreColor(), 0x0000FF);
            EXPECT_EQ(m.Timer1.interval(), 1000);
            forms().tickTimers();
            EXPECT_TRUE(m.unloaded());
        });
        clickOn(f_->Command2);
        // Without a notice the handler is still queued and could catch one raised by a later
        // click.
        if (text.isEmpty())
            dialogs().clear(); // no notice came
        return text;
    }
    // Set in SetUp from the planner's own forms; the test does not own it.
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
    // The second 02.03.1997 was stored last, so its number follows that of 05.03.1997, yet it
    // stands third because the list goes by date.
    EXPECT_EQ(lines(f_->List1),
              QStringList({line("01.03.1997", "10"), line("02.03.1997", ""), second,
                           line("03.03.1997", "2.5"), line("04.03.1997", ""), line("05.03.1997", "12,50")}));
    EXPECT_EQ(f_->label1.caption(), " 6");
    EXPECT_EQ(f_->Label8.caption(), "32,00") << "10 + 7 + 2.5 + 12,50 read with its comma";
    EXPECT_EQ(f_->Label5.caption(), "01.03.1997");
    EXPECT_EQ(f_->Label6.caption(), "05.03.1997");
    // Building the list walks the days without taking the main window along; only the click on a
    // line below opens its day there.
    EXPECT_EQ(hm().Feld(13).text(), shown_);

    // Row 3 counts from zero, so it is the fourth line, 03.03.1997, after the two days of
    // 02.03.1997.
    clickRow(f_->List1, 3);
    EXPECT_EQ(hm().Feld(13).text(), "03.03.1997");

    // Field 13 lists empty values; 2 lists the apostrophe as it stands.
    retype(f_->Text1(6), "13");
    clickOn(f_->Command2);
    // Days without a value are still listed and counted; they add nothing to the total.
    EXPECT_EQ(f_->List1.listCount(), 6);
    EXPECT_EQ(f_->Label8.caption(), "0,00");
    retype(f_->Text1(6), "02");
    clickOn(f_->Command2);
    EXPECT_EQ(f_->List1.list(5), line("05.03.1997", "O'Neil"));
}

// Start while another program holds the file: no "Das Anfangsdatum exsitiert nicht !", but
// the in-use message once; the last list stays and the main window keeps its day.
TEST_F(DateRangeTest, AListThatCannotBeReadSaysSoAndKeepsTheLastOne) {
    setBoxes({"01", "03", "1997", "05", "03", "1997", "01"});
    clickOn(f_->Command2);
    const QStringList listed = lines(f_->List1);
    ASSERT_EQ(listed.size(), 6);
    // The file is taken only after a first list was read, so there is something to keep.
    suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    const std::size_t asked = dialogs().asked().size();
    // Any notice besides it fails the test as a question not expected.
    dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    clickOn(f_->Command2);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    // One more question than before means the message came once and no second notice followed it.
    EXPECT_EQ(dialogs().asked().size(), asked + 1);
    EXPECT_EQ(lines(f_->List1), listed);
    EXPECT_EQ(f_->label1.caption(), " 6");
    EXPECT_EQ(f_->Label8.caption(), "32,00");
    EXPECT_EQ(hm().Feld(13).text(), shown_);
}

// A listed day another program deleted says so once when clicked; its line leaves the list,
// the count and total are those of the days left, and the main window keeps its day.
TEST_F(DateRangeTest, AListedDayDeletedElsewhereSaysSoOnceAndLeavesTheList) {
    setBoxes({"01", "03", "1997", "05", "03", "1997", "01"});
    clickOn(f_->Command2);
    QStringList listed = lines(f_->List1);
    ASSERT_EQ(listed.size(), 6);
    ASSERT_EQ(listed.at(0), line("01.03.1997", "10"));
    // The row goes behind the planner's back; the list still has its line until the click tries to
    // open it.
    elsewhere("DELETE FROM Plenvo WHERE Datanacimento = '01.03.1997'");
    const std::size_t asked = dialogs().asked().size();
    dialogs().answerMsgBox(vbOK, QStringLiteral("Der Tag 01.03.1997 wurde inzwischen gelöscht."));
    clickRow(f_->List1, 0);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(dialogs().asked().size(), asked + 1);
    // Only the first line goes. The total falls by its value, 32,00 - 10 = 22,00, and the count
    // from 6 to 5.
    listed.removeFirst();
    EXPECT_EQ(lines(f_->List1), listed);
    EXPECT_EQ(f_->label1.caption(), " 5");
    EXPECT_EQ(f_->Label8.caption(), "22,00");
    EXPECT_EQ(hm().Feld(13).text(), shown_);
    EXPECT_EQ(rowsOf("01.03.1997"), 0);
}

TEST_F(DateRangeTest, TheFieldBoxFollowsTheMainWindowsFieldAndKeepsItsOwnUntilThen) {
    EXPECT_EQ(f_->Text1(6).text(), "01") << "no field changed in the main window yet";
    // A right click counts the box up, here from 01 to 02.
    clickOn(f_->Text1(6), Qt::RightButton);
    EXPECT_EQ(f_->Text1(6).text(), "02");
    // The window is closed and opened again, because the field box is looked at anew when it
    // opens.
    clickOn(f_->Command1);
    clickOn(hm().menubotao(3));
    EXPECT_EQ(f_->Text1(6).text(), "02") << "the user's choice stays";
    clickOn(f_->Command1);
    clickOn(hm().Command1);   // the extra fields open
    hm().Feld(14).setFocus(); // the user enters free field 3
    ASSERT_EQ(hm().Label9.caption(), "03");
    clickOn(hm().menubotao(3));
    EXPECT_EQ(f_->Text1(6).text(), "03");
}

TEST_F(DateRangeTest, WrongDatesGiveNoticesAndKeepTheLastList) {
    // This lists four days, the two of 02.03.1997 included; the cases below check that this list
    // survives.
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
    // The field box keeps its 01, as the cases give six texts. A notice that does not come reads
    // as an empty text, which is what "ab" expects.
    for (const Case& c : cases) {
        setBoxes(c.boxes);
        EXPECT_EQ(startNotice(), c.notice) << c.boxes.join(".").toStdString();
        EXPECT_EQ(f_->List1.listCount(), 4);
    }
    // The end day comes before the start day in the set: the walk stops at the last day.
    setBoxes({"03", "03", "1997", "01", "03", "1997"});
    // Unlike the cases above, this replaces the list. Three days lie before 03.03.1997, the first
    // and the two of 02.03.1997, so the list holds the record count less three.
    EXPECT_EQ(startNotice(), "Enddatum exsitiert nicht");
    EXPECT_EQ(f_->List1.listCount(), om().DayRs.recordCount() - 3)
        << "the days from the start to the last one";
    EXPECT_EQ(hm().Feld(13).text(), shown_);
}

TEST_F(DateRangeTest, MouseAndSpinBarEditTheBoxesAndEscHides) {
    retype(f_->Text1(3), "15");
    // The left button counts down and the right one up, as the two arguments of the stepping do.
    pressOn(f_->Text1(3), Qt::LeftButton);
    EXPECT_EQ(f_->Text1(3).text(), "14");
    pressOn(f_->Text1(6), Qt::RightButton);
    // The cut works while typing too: the third digit does not stay.
    retype(f_->Text1(0), "123");
    EXPECT_EQ(f_->Text1(0).text(), "12");
    // The middle button on the field box fills the start date with the day the main window shows.
    pressOn(f_->Text1(6), Qt::MiddleButton);
    EXPECT_EQ(f_->Text1(0).text() + "." + f_->Text1(1).text() + "." + f_->Text1(2).text(),
              hm().Feld(13).text());
    f_->VScroll1.setFocus();
    typeKey(f_->VScroll1, Qt::Key_Down);
    EXPECT_EQ(f_->Text1(6).text(), "02");
    // Escape is sent to the list, so it has to work whichever control has the focus, not just in
    // the boxes.
    typeKey(f_->List1, Qt::Key_Escape);
    EXPECT_FALSE(f_->isShown());
}

TEST_F(DateRangeTest, TheBackgroundDragsTheWindowTheBoxesHintAndF1Helps) {
    const QPoint at = backgroundPoint(*f_);
    ASSERT_GE(at.x(), 0) << "the window has some background";
    const double left = f_->left(), top = f_->top();
    // Positions are in units of 15 to a pixel: a drag of 20 by 10 pixels moves the window by 300
    // and 150.
    sendMouse(*f_, QEvent::MouseButtonPress, Qt::LeftButton, {}, at);
    sendMouse(*f_, QEvent::MouseMove, Qt::LeftButton, {}, at + QPoint(20, 10));
    sendMouse(*f_, QEvent::MouseButtonRelease, Qt::LeftButton, {}, at + QPoint(20, 10));
    EXPECT_DOUBLE_EQ(f_->left(), left + 300);
    EXPECT_DOUBLE_EQ(f_->top(), top + 150);
    const double width = f_->width(), height = f_->height();
    sendMouse(*f_, QEvent::MouseMove, Qt::NoButton, {}, at + QPoint(60, 40));
    EXPECT_DOUBLE_EQ(f_->left(), left + 300) << "a move without a held button does not drag";
    EXPECT_DOUBLE_EQ(f_->width(), width);
    EXPECT_DOUBLE_EQ(f_->height(), height);

    for (int i = 0; i <= 6; ++i) {
        // Cleared each time, so that the hint left by the box before cannot pass for this one's.
        hm().Panel3D3.setCaption("");
        moveOver(f_->Text1(i));
        EXPECT_EQ(hm().Panel3D3.caption(), "Mouse....") << i;
    }

    retype(f_->Text1(0), "05");
    // The scripted answer names only part of the prompt; the whole text, with its trailing return,
    // is compared below.
    dialogs().answerMsgBox(vbOK, "ESC = Beenden");
    typeKey(f_->Text1(0), Qt::Key_F1);
    ASSERT_FALSE(dialogs().asked().empty());
    EXPECT_EQ(dialogs().last().prompt, "ESC = Beenden \r");
    EXPECT_EQ(dialogs().last().buttons, plat::forms::vbOKOnly);
    EXPECT_EQ(f_->Text1(0).text(), "05") << "the key goes no further than the help";
    EXPECT_TRUE(f_->isShown());
}

TEST_F(DateRangeTest, AResizeLaysTheControlsOutAlongTheNewEdgesBelowTheMainWindow) {
    ASSERT_NE(f_->windowHandle(), nullptr);
    // The native window is resized and the events are handled before anything is measured, since
    // the layout follows the resize event.
    f_->windowHandle()->resize(QSize(520, 420));
    QApplication::processEvents();
    // Laid out in the window's inside, which the design's positions are measured in.
    const double W = f_->scaleWidth(), H = f_->scaleHeight();
    // At 15 units a pixel, 520 pixels come to 7800. Without this check the places below could be
    // compared at the old size.
    ASSERT_GT(f_->width(), 6165) << "the window took the new size";
    EXPECT_DOUBLE_EQ(f_->top(), hm().top() + 930);
    EXPECT_DOUBLE_EQ(f_->left(), hm().left() + 200);
    const double button = f_->Command1.height(), line = f_->Label3.height();
    // The list spans the window less a margin of 150; its height leaves room for the button row
    // and six label lines.
    EXPECT_DOUBLE_EQ(f_->List1.width(), W - 150);
    EXPECT_DOUBLE_EQ(f_->List1.height(), H - button - 6 * line - 150);
    struct Place {
        plat::forms::Control* control;
        double left, top; // -1: as designed
    } places[] = {
        {&f_->Command1, W - f_->Command1.width() - 110, H - button - 200},
        {&f_->Command2, W - f_->Command1.width() - f_->Command2.width() - 110,
         H - f_->Command2.height() - 200},
        {&f_->Command3, f_->Command2.left(), f_->Command1.top() - f_->Command3.height()},
        {&f_->Shape1, 15, H - f_->Shape1.height() - 75},
        {&f_->VScroll1, f_->Shape1.width() + 100, H - f_->Shape1.height() - 200},
        {&f_->label1, 1368, f_->List1.height()},
        {&f_->Label7, 24, f_->List1.height() + 3 * f_->label1.height()},
        {&f_->Label8, 1368, f_->List1.height() + 3 * f_->label1.height()},
        {&f_->Text1(0), 24, H - f_->Command2.height() - 100},
        {&f_->Text1(6), 2592, H - f_->Command2.height() - 100},
        {&f_->Label11, 2550, H - f_->Command2.height() - 300},
    };
    // The expected places are worked out from the controls' present sizes, so they hold for other
    // font or button heights. The labels hang from the list's height, the buttons, boxes and frame
    // from the bottom edge.
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->fullName().toStdString());
        EXPECT_DOUBLE_EQ(p.control->left(), p.left);
        EXPECT_DOUBLE_EQ(p.control->top(), p.top);
        EXPECT_TRUE(p.control->visible());
    }
    // The frame around the date boxes holds their captions and ends inside the window.
    const auto& frame = f_->Shape1;
    const plat::forms::Control* inFrame[] = {&f_->Label9, &f_->Label11, &f_->Text1(6)};
    for (const plat::forms::Control* c : inFrame) {
        SCOPED_TRACE(c->fullName().toStdString());
        EXPECT_GT(c->top(), frame.top());
        EXPECT_LT(c->top() + c->height(), frame.top() + frame.height());
    }
    EXPECT_LE(frame.top() + frame.height(), H);
    EXPECT_LE(f_->Command1.left() + f_->Command1.width(), W);
}

TEST_F(DateRangeTest, PrintingSendsTheLinesAndTheTotalAndLeavesTheMainWindow) {
    // The surface is handed over to the printing code; the plain pointer stays behind to read what
    // was printed and is not used after the printer is taken away at the end.
    auto surface = std::make_unique<plat::print::RecordingSurface>();
    auto* printer = surface.get();
    plat::print::installPrinter(std::move(surface));
    setBoxes({"01", "03", "1997", "03", "03", "1997", "01"});
    clickOn(f_->Command2);
    // A cancelled printer dialog prints nothing.
    dialogs().answerMsgBox(vbYes, "Liste drucken ?");
    dialogs().cancelCommon(plat::forms::CommonDialogKind::Printer);
    clickOn(f_->Command3);
    EXPECT_TRUE(printer->documents().empty());
    EXPECT_FALSE(f_->printingList());
    dialogs().answerMsgBox(vbYes, "Liste drucken ?");
    // Returning true accepts the dialog.
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    clickOn(f_->Command3);
    ASSERT_EQ(printer->documents().size(), 1u);
    QStringList got;
    for (const auto& t : printer->documents().front().at(0).texts())
        got << t.text;
    const QString a = QString::number(numberOf("01.03.1997")) + "    ";
    // A line is printed as three texts, split at its tabs, so the number keeps its four spaces.
    EXPECT_EQ(got.mid(0, 3), QStringList({a, "01.03.1997", "10"}));
    // The total is that of the four listed days: 10 + 0 + 7 + 2.5 = 19,50.
    EXPECT_EQ(got.mid(got.size() - 2), QStringList({"Total: ", "19,50"}));
    EXPECT_EQ(hm().Feld(13).text(), shown_) << "selecting the lines does not open their days";
    EXPECT_EQ(f_->List1.listIndex(), 3) << "the last line stays selected";
    EXPECT_FALSE(f_->printingList());

    printer->setFailing(true);
    dialogs().answerMsgBox(vbYes, "Liste drucken ?");
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    // The prompt ends in a colon, so the answer is matched to the fixed part and not to the reason
    // after it.
    dialogs().answerMsgBox(vbOK, "Die Liste konnte nicht gedruckt werden: ");
    clickOn(f_->Command3);
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "the notice closes, the failure is said in a box";
    EXPECT_FALSE(f_->printingList());
    // With No, no printer dialog is scripted and none may come; the count stays at the one
    // document printed before the failure.
    dialogs().answerMsgBox(vbNo, "Liste drucken ?");
    clickOn(f_->Command3);
    EXPECT_EQ(printer->documents().size(), 1u);
    // The printer is shared by the whole program, so it is taken away again before the next test.
    plat::print::installPrinter(nullptr);
}

} // namespace orbendal::test

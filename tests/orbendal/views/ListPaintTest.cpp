#include "tests/orbendal/views/ViewsFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QListView>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

namespace orbendal::test {

namespace {

class ListPaint : public ViewsTest {
protected:
    // So many days up to 14.03.2026, each listed with its date.
    static QList<Row> daysUpToToday(int count) {
        QList<Row> rows;
        const QDate today(2026, 3, 14);
        for (int back = count - 1; back >= 0; --back)
            rows.append({.date = today.addDays(-back).toString(QStringLiteral("dd.MM.yyyy")), .firma = ""});
        return rows;
    }
    // The mouse wheel turned over the list, far down.
    static void wheelDown(plat::forms::ListBox& list) {
        auto* view = static_cast<QListView*>(list.widget());
        QWidget* lines = view->viewport();
        const QPointF at(lines->width() / 2.0, lines->height() / 2.0);
        for (int turn = 0; turn < 20; ++turn) {
            QWheelEvent wheel(at, lines->mapToGlobal(at), QPoint(), QPoint(0, -120 * 100), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(lines, &wheel);
        }
    }
};

} // namespace

// The overall list scrolled while another program holds the file: the paint meets the lock
// at its first line, waits once, and shows the lines it did not read as such, instead of
// a wait for each line. Once the other program has let go, the lines are read again.
TEST_F(ListPaint, AListPaintedWhileAnotherProgramHoldsTheFileWaitsOnce) {
    const QString file = work("Plenvo.mdb");
    makeDays({});
    addDaysUpToToday(file, 6000);
    startPlanner();
    clickOn(hm().Command3D9);
    auto& o = forms().get<mala>();
    ASSERT_TRUE(o.isShown());
    auto& list = o.Schnelleauswahlliste;
    ASSERT_GT(list.listCount(), 300);
    auto* view = static_cast<QListView*>(list.widget());
    view->scrollToTop();
    QCoreApplication::processEvents();
    const int top = view->indexAt(QPoint(2, 2)).row();
    {
        suite::test::HeldElsewhere other(file, suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        EXPECT_LT(suite::test::stallOf([&] { wheelDown(list); }), suite::test::kLongestStallMs);
        ASSERT_GT(view->indexAt(QPoint(2, 2)).row(), top + 100) << "the list scrolled";
        EXPECT_EQ(view->model()->data(view->indexAt(QPoint(2, 2))).toString(), "…");
    }
    const QString line = view->model()->data(view->indexAt(QPoint(2, 2))).toString();
    EXPECT_FALSE(line.isEmpty());
    EXPECT_NE(line, "…") << "read again once the file is free";
}

// The overall list opened while another program holds the file, its days found on the window
// thread or, on a large file, beside it: while it waits it says that it is loading, never
// "0 Einträge"; then it says in the words of every in-use message that it cannot be loaded and
// does not stay open as an empty list. Opened again with the file free, it loads.
// How many days, and whether the list is opened by its button or by F5.
struct UnreadCase {
    int days;
    bool button;
};

void PrintTo(const UnreadCase& c, std::ostream* os) {
    *os << c.days << " days, " << (c.button ? "button" : "F5");
}

class UnreadOverallList : public ListPaint, public ::testing::WithParamInterface<UnreadCase> {
protected:
    void open(bool button) {
        if (button)
            clickOn(hm().Command3D9);
        else
            typeKey(hm().Bemerkung, Qt::Key_F5);
    }
};

TEST_P(UnreadOverallList, SaysSoAndDoesNotStayOpenEmpty) {
    const auto [days, button] = GetParam();
    const QString file = work("Plenvo.mdb");
    makeDays({});
    addDaysUpToToday(file, days);
    startPlanner();
    auto& o = forms().get<mala>();
    {
        suite::test::HeldElsewhere other(file, suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("Die Liste kann nicht geladen werden."));
        open(button);
        if (days > mala::kPlacesAtOnce) {
            ASSERT_TRUE(o.isShown());
            EXPECT_EQ(o.label1.caption(), "wird geladen");
            EXPECT_NE(o.Label3.caption(), "0");
            const QDeadlineTimer deadline(60000);
            while (dialogs().pending() > 0 && !deadline.hasExpired())
                plat::forms::Application::current().doEvents();
        }
        ASSERT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_TRUE(dialogs().last().prompt.contains("von einem anderen Programm benutzt"))
            << dialogs().last().prompt.toStdString();
        EXPECT_FALSE(o.isShown()) << "an empty list stayed open";
    }
    open(button);
    ASSERT_TRUE(o.isShown());
    const QDeadlineTimer deadline(60000);
    while (!o.lines() && !deadline.hasExpired())
        plat::forms::Application::current().doEvents();
    EXPECT_EQ(o.Schnelleauswahlliste.listCount(), days);
    EXPECT_EQ(o.Label3.caption(), QString::number(days));
    EXPECT_EQ(o.label1.caption(), "Einträge");
}

// Found on the window thread, and beside it on a large file.
INSTANTIATE_TEST_SUITE_P(ListPaint, UnreadOverallList,
                         ::testing::Values(UnreadCase{6000, true}, UnreadCase{6000, false},
                                           UnreadCase{mala::kPlacesAtOnce + 5000, false}));

// A line of the overall list clicked while another program holds the file: the window waits
// for it once, as a step does, says so once, and the list's selection stays on the line of
// the day the main window still shows.
TEST_F(ListPaint, ALineClickedWhileAnotherProgramHoldsTheFileWaitsOnceAndKeepsTheShownLine) {
    const QString file = work("Plenvo.mdb");
    makeRows(daysUpToToday(300));
    startPlanner();
    clickOn(hm().Command3D9);
    auto& o = forms().get<mala>();
    ASSERT_TRUE(o.isShown());
    auto& list = o.Schnelleauswahlliste;
    ASSERT_EQ(list.listCount(), 300);
    const QString shownDate = hm().Feld(13).text();
    const int shownLine = list.listIndex();
    ASSERT_GE(shownLine, 0);
    ASSERT_EQ(list.list(shownLine).left(10), shownDate);
    const int clicked = shownLine - 5;
    {
        suite::test::HeldElsewhere other(file, suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("Der Tag kann nicht gezeigt werden."));
        // The click, then the paint of the list that follows it: the window stands still for
        // the other program once in all.
        auto* lines = static_cast<QListView*>(list.widget())->viewport();
        const qint64 click = suite::test::stallOf([&] { clickRow(list, clicked); });
        const qint64 paint = suite::test::stallOf([&] { lines->repaint(); });
        EXPECT_LT(click + paint, suite::test::kLongestStallMs) << click << " ms, then " << paint << " ms";
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(hm().Feld(13).text(), shownDate);
        EXPECT_EQ(list.listIndex(), shownLine) << "the selection left the day shown";
    }
    clickRow(list, clicked);
    EXPECT_EQ(list.listIndex(), clicked);
    EXPECT_EQ(hm().Feld(13).text(), list.list(clicked).left(10))
        << "the file free again, the line opens its day";
}

// A line of the month list and a day of the month view clicked while another program holds
// the file: the window waits once, says so once and keeps the day it shows, with the set on
// it; the month list's selection stays on the line of that day.
TEST_F(ListPaint, ADayChosenInTheMonthWhileAnotherProgramHoldsTheFileWaitsOnceAndKeepsTheDayShown) {
    makeRows(daysUpToToday(20));
    startPlanner();
    const QString shownDate = hm().Feld(13).text();
    const QString bookmark = om().DayRs.bookmark();
    clickOn(hm().Command3D10);
    auto& month = forms().get<malasp>().Schnelleauswahlliste;
    const int shownLine = month.listIndex();
    ASSERT_EQ(month.list(shownLine).left(10), shownDate);
    typeKey(hm().Bemerkung, Qt::Key_F6);
    auto& view = forms().get<mesviewer>();
    typeKey(view.Text1, Qt::Key_F6); // back to following the shown day
    const struct {
        const char* name;
        std::function<void()> click;
        const char* said;
    } cases[] = {
        {"a line of the month list", [&] { clickRow(month, shownLine - 3); },
         "Der Tag kann nicht gezeigt werden."},
        {"a day of the month view", [&] { clickOn(view.days(5)); },
         "Der Tag 05.03.2026 kann nicht gezeigt werden."},
    };
    suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = dialogs().asked().size();
        dialogs().answerMsgBox(plat::forms::vbOK, QString::fromLatin1(c.said));
        const qint64 click = suite::test::stallOf(c.click);
        const qint64 paint = suite::test::stallOf([&] { forms().get<malasp>().refresh(); });
        EXPECT_LT(click + paint, suite::test::kLongestStallMs) << click << " ms, then " << paint << " ms";
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(dialogs().asked().size(), asked + 1);
        EXPECT_EQ(hm().Feld(13).text(), shownDate);
        EXPECT_EQ(om().DayRs.bookmark(), bookmark) << "the set left the day shown";
        EXPECT_EQ(month.listIndex(), shownLine) << "the selection left the day shown";
    }
}

// The month list loaded again while another program holds the file is no month without days:
// it says so once and keeps its lines and the line of the day shown.
TEST_F(ListPaint, AMonthListThatCannotBeReadSaysSoAndKeepsItsLines) {
    makeRows(daysUpToToday(20));
    startPlanner();
    clickOn(hm().Command3D10);
    auto& m = forms().get<malasp>();
    QStringList lines;
    for (int i = 0; i < m.Schnelleauswahlliste.listCount(); ++i)
        lines << m.Schnelleauswahlliste.list(i);
    ASSERT_EQ(lines.size(), 14);
    const int shownLine = m.Schnelleauswahlliste.listIndex();
    suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    clickOn(m.AZCHECK);
    ASSERT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_TRUE(dialogs().last().prompt.startsWith("Die Monatsliste kann nicht geladen werden."));
    QStringList after;
    for (int i = 0; i < m.Schnelleauswahlliste.listCount(); ++i)
        after << m.Schnelleauswahlliste.list(i);
    EXPECT_EQ(after, lines);
    EXPECT_EQ(m.Label3.caption(), " 14");
    EXPECT_EQ(m.Schnelleauswahlliste.listIndex(), shownLine);
}

} // namespace orbendal::test

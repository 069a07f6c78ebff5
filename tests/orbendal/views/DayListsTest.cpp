#include "tests/orbendal/views/ViewsFixture.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/ThreadReads.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/views/DayLists.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/malaview.h"
#include "orbendal/views/mesviewer.h"
#include "platform/db/Database.h"
#include "platform/db/OrderIndex.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace orbendal::test {

class DayListsTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({
            {"15.03.2026", QVariant(), "0010000", "", QVariant(),
             QStringLiteral("Ein sehr langer Wochentag mit vielen Zeichen")},
            {"01.03.2026", "Erster", "1000000", ""},
            {"02.03.2026", "Trenner", "1111111", QVariant()},
            {"05.03.2025", "Vorjahr", "0010000", ""},
            {"31.01.2026", "Januar", "0000001", ""},
            {"03.03.2026", "Kurzer Typ", "001000", ""},
        });
        startPlanner();
    }
    QStringList lines(plat::forms::ListBox& list) {
        QStringList out;
        for (int i = 0; i < list.listCount(); ++i)
            out << list.list(i);
        return out;
    }
    QStringList dates(plat::forms::ListBox& list) {
        QStringList out;
        for (int i = 0; i < list.listCount(); ++i)
            out << (list.list(i).startsWith('-') ? QStringLiteral("-") : list.list(i).left(10));
        return out;
    }
    malasp& month() { return forms().get<malasp>(); }
    mala& overall() { return forms().get<mala>(); }
};

TEST_F(DayListsTest, TheMonthListShowsThisMonthInCalendarOrderWithTheShownDaySelected) {
    clickOn(hm().Command3D10);
    auto& m = month();
    ASSERT_TRUE(m.isShown());
    auto& list = m.Schnelleauswahlliste;
    EXPECT_EQ(dates(list), QStringList({"01.03.2026", "-", "03.03.2026", "14.03.2026", "15.03.2026"}));
    EXPECT_EQ(m.Label3.caption(), " 5");
    EXPECT_EQ(list.list(0), "01.03.2026  08:00:00     Sonntag\tErster");
    EXPECT_EQ(list.list(4), "15.03.2026       Ein sehr langer Wochentag mit \t") << "null columns are empty";
    EXPECT_EQ(list.list(1), "------------------------");
    EXPECT_EQ(list.itemData(1), numberOf("02.03.2026"));
    EXPECT_EQ(list.listIndex(), 3);
    EXPECT_EQ(m.Check1.caption(), "Nur Monat von 2026 anzeigen");

    clickOn(m.Check1);
    EXPECT_EQ(dates(list).first(), "05.03.2025") << "March of every year";
    clickOn(m.AZCHECK);
    EXPECT_EQ(dates(list).first(), "15.03.2026");
    EXPECT_EQ(dates(list).last(), "05.03.2025");
}

// Typed text is only ever a value: quotes and pattern characters match themselves, and the
// program's own "?" stays a wildcard.
TEST_F(DayListsTest, TheFiltersTakeWhatWasTypedAsItIs) {
    clickOn(hm().Command3D10);
    auto& m = month();
    clickOn(m.Check1); // every year
    const struct {
        const char* box;
        const char* typed;
        const char* button;
        QStringList dates;
    } cases[] = {
        {"Text2", "01", "Command5", {"01.03.2026"}},
        {"Text3", "2025", "Command6", {"05.03.2025"}},
        {"Text2", "*", "Command5", {}},
        {"Text2", "0'", "Command5", {}},
        {"Text3", "20#5", "Command6", {}},
        {"Text1", "3", "Command2", {}},
        {"Text1", "01", "Command2", {"31.01.2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        retype(m.ctl<plat::forms::TextBox>(QString::fromLatin1(c.box)), QString::fromUtf8(c.typed));
        clickOn(*m.control(QString::fromLatin1(c.button)));
        EXPECT_EQ(dates(m.Schnelleauswahlliste), c.dates);
        EXPECT_EQ(m.Label3.caption(), QStringLiteral(" %1").arg(c.dates.size()));
    }
    // Empty boxes get the program's wildcards.
    retype(m.Text2, QString());
    clickOn(m.Command5);
    EXPECT_EQ(m.Text2.text(), "??");
    clickOn(m.Check1);
    retype(m.Text3, QString());
    EXPECT_EQ(m.Check1.caption(), "Dia e mes somente do ano ");
    clickOn(m.Command1);
    EXPECT_EQ(m.Label3.caption(), " 0") << "all days of an empty year is nothing";
}

TEST_F(DayListsTest, ALineOpensItsDayAndADayThatIsGoneIsSaidAndTheLineNowThereOpens) {
    typeKey(hm().Bemerkung, Qt::Key_F8);
    auto& m = month();
    ASSERT_TRUE(m.isShown());
    auto& list = m.Schnelleauswahlliste;
    list.setFocus();
    typeKey(list, Qt::Key_Home);
    EXPECT_EQ(hm().Feld(13).text(), "01.03.2026");
    typeKey(list, Qt::Key_Down);
    EXPECT_EQ(hm().Feld(13).text(), "02.03.2026") << "a separator opens its day too";
    {
        auto db = plat::db::Database::open(work("Plenvo.mdb"));
        ASSERT_TRUE(db);
        auto rs = db->openRecordset(QStringLiteral("Plenvo"));
        ASSERT_TRUE(rs->findFirst(QStringLiteral("[Datanacimento] = '03.03.2026'")));
        ASSERT_TRUE(rs->deleteRecord());
        db->close();
    }
    // Said once; the list read again, the day now at that line is shown.
    dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
    typeKey(list, Qt::Key_Down);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(dates(list), QStringList({"01.03.2026", "-", "14.03.2026", "15.03.2026"}));
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_EQ(hm().Feld(13).text(), "14.03.2026");
}

// A line whose day another program deleted, in the overall list and in the month list:
// the loss is said once, the days and the list are read again, the main window shows the
// day now at that place, and the list's selection is on its line.
TEST_F(DayListsTest, ALineWhoseDayAnotherProgramDeletedSaysSoAndReadsTheListAgain) {
    const struct {
        const char* name;
        const char* opens; // the main window's button that shows the list
        bool overallList;
        const char* deleted;
    } cases[] = {{"the overall list", "Command3D9", true, "31.01.2026"},
                 {"the month list", "Command3D10", false, "15.03.2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickOn(*hm().control(QString::fromLatin1(c.opens)));
        auto& list = c.overallList ? overall().Schnelleauswahlliste : month().Schnelleauswahlliste;
        const auto& count = c.overallList ? overall().Label3 : month().Label3;
        ASSERT_TRUE(list.visible());
        const QString deleted = QString::fromLatin1(c.deleted);
        const int line = int(dates(list).indexOf(deleted));
        ASSERT_GE(line, 0);
        const int listed = list.listCount();
        const QString before = count.caption();
        // Another program deletes the day, through a plain engine handle of its own.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(work("Plenvo.mdb")).constData(), &other), SQLITE_OK);
        const QByteArray sql = "DELETE FROM Plenvo WHERE Datanacimento = '" + deleted.toLatin1() + "'";
        ASSERT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        int stored = 0;
        sqlite3_exec(
            other, "SELECT count(*) FROM Plenvo",
            [](void* n, int, char** v, char**) { return *static_cast<int*>(n) = std::atoi(v[0]), 0; },
            &stored, nullptr);
        sqlite3_close(other);
        dialogs().clear();
        dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
        clickRow(list, line);
        EXPECT_EQ(dialogs().pending(), 0) << "the loss was not said";
        EXPECT_EQ(dialogs().asked().size(), 1u);
        EXPECT_EQ(list.listCount(), listed - 1) << "the list was not read again";
        EXPECT_FALSE(dates(list).contains(deleted));
        EXPECT_NE(count.caption(), before);
        const QString shown = hm().Feld(13).text();
        EXPECT_FALSE(shown.isEmpty()) << "no day shown";
        EXPECT_NE(shown, deleted);
        ASSERT_GE(list.listIndex(), 0);
        EXPECT_EQ(list.list(list.listIndex()).left(10), shown) << "the selection is not on the day shown";
        EXPECT_TRUE(hm().AdresseLoeschen.enabled());
        EXPECT_TRUE(hm().Label5.caption().endsWith(QStringLiteral(" von %1").arg(stored)))
            << hm().Label5.caption().toStdString() << ": the days were not read again";
    }
}

TEST_F(DayListsTest, TheOverallListStartsWithAllDaysAndKeepsTheChosenType) {
    ASSERT_EQ(om().PlannerSettings[95], "") << "no settings file: no type stored";
    clickOn(hm().Command3D9);
    auto& o = overall();
    ASSERT_TRUE(o.isShown());
    EXPECT_EQ(o.OverallListCriterion, R"([Tipo] like '???????')");
    auto& list = o.Schnelleauswahlliste;
    EXPECT_EQ(dates(list),
              QStringList({"05.03.2025", "31.01.2026", "01.03.2026", "-", "14.03.2026", "15.03.2026"}))
        << "a type mask of six characters is never listed";
    EXPECT_EQ(o.Label3.caption(), "6");
    EXPECT_EQ(list.list(2), "01.03.2026  08:00:00             Sonntag\tErster");
    EXPECT_EQ(o.ComboTypenliste.list(7), "Alle daten");

    o.ComboTypenliste.setFocus();
    for (int i = 0; i < 3; ++i)
        typeKey(o.ComboTypenliste, Qt::Key_Down);
    EXPECT_EQ(o.ComboTypenliste.listIndex(), 2);
    EXPECT_EQ(o.OverallListCriterion, R"([Tipo] like '??1????')");
    EXPECT_EQ(dates(list), QStringList({"05.03.2025", "-", "15.03.2026"}));
    EXPECT_EQ(o.Label3.caption(), "3");
    EXPECT_EQ(om().PlannerSettings[95], "2");
    clickOn(o.Command3D1);
    EXPECT_FALSE(o.isShown());
    clickOn(hm().Command3D9);
    EXPECT_EQ(dates(list).size(), 3) << "the list keeps its type";
    clickOn(hm().Command3D9);
    EXPECT_FALSE(o.isShown());
}

// Item 95 of the settings brings the last type back; an empty or damaged one lists all days.
TEST_F(DayListsTest, TheStoredTypeChoiceComesBackAndADamagedOneListsEveryDay) {
    const struct {
        const char* item;
        int chosen;
        int lines;
    } cases[] = {{"7", 7, 6}, {"2", 2, 3}, {"x", -1, 6}, {"9", -1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        forms().unload<mala>(); // as at the next start
        om().PlannerSettings[95] = QString::fromLatin1(c.item);
        clickOn(hm().Command3D9);
        EXPECT_EQ(overall().ComboTypenliste.listIndex(), c.chosen);
        EXPECT_EQ(overall().Schnelleauswahlliste.listCount(), c.lines);
    }
}

TEST_F(DayListsTest, AnEditLocksBothListsAndAStoredEditReloadsThem) {
    clickOn(hm().Command3D10);
    clickOn(hm().Command3D9);
    auto& m = month();
    auto& o = overall();
    typeKey(hm().Bemerkung, Qt::Key_F3);
    ASSERT_TRUE(hm().editOpen());
    EXPECT_FALSE(m.Schnelleauswahlliste.enabled());
    EXPECT_FALSE(m.Command3D2.enabled()) << "printing opens every listed day";
    for (auto* c :
         std::initializer_list<plat::forms::Control*>{&o.Schnelleauswahlliste, &o.Command3D3, &o.Command3D2})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    typeInto(hm().Feld(1), "Neu");
    typeKey(hm().Bemerkung, Qt::Key_F3);
    ASSERT_FALSE(hm().editOpen());
    EXPECT_TRUE(m.Schnelleauswahlliste.enabled());
    EXPECT_TRUE(o.Command3D2.enabled());
    EXPECT_TRUE(m.Schnelleauswahlliste.list(3).endsWith("\tNeu"));
    EXPECT_TRUE(o.Schnelleauswahlliste.list(4).endsWith("\tNeu"));
}

// While a day is edited, whatever the list windows still offer leaves the main window on
// that day with what was typed, and "OK" stores it there.
TEST_F(DayListsTest, ListCommandsDuringAnEditKeepTheEditedDayAndWhatWasTyped) {
    clickOn(hm().Command3D10);
    clickOn(hm().Command3D9);
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"month filter", [this] { clickOn(month().Command2); }},
        {"all days", [this] { clickOn(month().Command1); }},
        {"sort order", [this] { clickOn(month().AZCHECK); }},
        {"month chosen",
         [this] {
             typeKey(month().Combo1, Qt::Key_Up);
             typeKey(month().Combo1, Qt::Key_Down);
         }},
        {"month list print", [this] { clickOn(month().Command3D2); }},
        {"type chosen", [this] { typeKey(overall().ComboTypenliste, Qt::Key_End); }},
        {"overall list hidden and shown",
         [this] {
             clickOn(hm().Command3D9);
             clickOn(hm().Command3D9);
         }},
    };
    const QString day = hm().Feld(13).text();
    const QString number = hm().Laufendenummer.caption();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString title = QStringLiteral("getippt %1").arg(++n);
        clickOn(hm().AdresseAendern);
        ASSERT_TRUE(hm().editOpen());
        retype(hm().Feld(1), title);
        c.act();
        EXPECT_EQ(hm().Feld(13).text(), day);
        EXPECT_EQ(hm().Laufendenummer.caption(), number);
        EXPECT_EQ(hm().Feld(1).text(), title);
        EXPECT_TRUE(hm().editOpen());
        clickOn(hm().AdresseAendern);
        ASSERT_FALSE(hm().editOpen());
        EXPECT_EQ(stored(day, QStringLiteral("Titulo")), title);
        EXPECT_EQ(hm().Feld(13).text(), day);
    }
}

TEST_F(DayListsTest, EscOnTheOverallListBringsBackAMainWindowThePreviewHid) {
    clickOn(hm().Command3D9);
    auto& o = overall();
    clickOn(o.Command3D2);
    ASSERT_TRUE(forms().get<malaview>().isShown());
    EXPECT_FALSE(hm().isShown());
    typeKey(o.Schnelleauswahlliste, Qt::Key_Escape);
    EXPECT_FALSE(o.isShown());
    EXPECT_TRUE(hm().isShown());
}

// Both list windows keep a least size; the month list's place goes to the main window's
// labels, which the settings file keeps, and Esc closes it with its list kept.
TEST_F(DayListsTest, TheListWindowsKeepTheirLeastSizeAndTheMonthListItsPlace) {
    clickOn(hm().Command3D10);
    clickOn(hm().Command3D9);
    for (plat::forms::Form* f : std::initializer_list<plat::forms::Form*>{&month(), &overall()}) {
        SCOPED_TRACE(f->formName().toStdString());
        f->move(600, 450, 4000, 2000);
        EXPECT_EQ(f->width(), 5700);
        EXPECT_EQ(f->height(), 3000);
        auto& frame = f->ctl<plat::forms::Frame>("Frame3D2");
        EXPECT_EQ(frame.width(), 5700 - 220);
        EXPECT_EQ(f->ctl<plat::forms::ListBox>("Schnelleauswahlliste").height(), 3000 - 500 - 1100);
    }
    EXPECT_EQ(hm().Label10.caption(), " 450");
    EXPECT_EQ(hm().Label13.caption(), " 5700");
    const int lines = month().Schnelleauswahlliste.listCount();
    typeKey(month().Schnelleauswahlliste, Qt::Key_Escape);
    EXPECT_FALSE(month().isShown());
    clickOn(hm().Command3D10);
    EXPECT_EQ(month().Schnelleauswahlliste.listCount(), lines);
    EXPECT_EQ(month().top(), 450);
}

// Days stored out of their order, in a file with its index on the date or (opened
// read-only, so none is made) without: the lists still come in calendar order, whichever
// way the file hands the days over.
class ShuffledDayListsTest : public ViewsTest {
protected:
    void startOnShuffledDays(bool dateIndex) {
        QList<Row> rows;
        for (const QDate first : {QDate(2026, 2, 1), QDate(2025, 3, 1)})
            for (QDate d = first; d <= first.addMonths(first.year() == 2026 ? 2 : 1).addDays(-1);
                 d = d.addDays(1))
                rows.append(Row{DayDate::text(d, "."), QStringLiteral("Titel"), QStringLiteral("0000001"),
                                QStringLiteral("Firma")});
        std::mt19937 rng(38);
        std::shuffle(rows.begin(), rows.end(), rng);
        makeRows(rows);
        const QString file = work("Plenvo.mdb");
        const QString index = plat::db::OrderIndex::nameOf("Plenvo", "Datanacimento");
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &h), SQLITE_OK);
        if (!dateIndex) {
            const QByteArray drop = "DROP INDEX \"" + index.toUtf8() + "\"";
            EXPECT_EQ(sqlite3_exec(h, drop.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(h);
        if (!dateIndex) {
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        startPlanner();
        EXPECT_EQ(suite::test::indexesOf(om().PlannerDb, "Plenvo").contains(index), dateIndex);
    }
    static QStringList datesOf(const QDate& first, const QDate& last) {
        QStringList out;
        for (QDate d = first; d <= last; d = d.addDays(1))
            out << DayDate::text(d, ".");
        return out;
    }
    void expectListsInCalendarOrder() {
        EXPECT_EQ(hm().Feld(13).text(), "14.03.2026");
        clickOn(hm().Command3D10);
        auto& m = forms().get<malasp>();
        ASSERT_TRUE(m.isShown());
        auto dates = [&m] {
            QStringList out;
            for (int i = 0; i < m.Schnelleauswahlliste.listCount(); ++i)
                out << m.Schnelleauswahlliste.list(i).left(10);
            return out;
        };
        EXPECT_EQ(dates(), datesOf(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        clickOn(m.Check1); // March of every year
        EXPECT_EQ(dates(), datesOf(QDate(2025, 3, 1), QDate(2025, 3, 31)) +
                               datesOf(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        retype(m.Text2, QStringLiteral("01"));
        clickOn(m.Command5);
        EXPECT_EQ(dates(), QStringList({"01.03.2025", "01.02.2026", "01.03.2026"}))
            << "the first of every month";
        clickOn(m.AZCHECK);
        EXPECT_EQ(dates(), QStringList({"01.03.2026", "01.02.2026", "01.03.2025"}));
    }
};

TEST_F(ShuffledDayListsTest, TheMonthListIsInCalendarOrderWithoutADateIndex) {
    startOnShuffledDays(false);
    expectListsInCalendarOrder();
}

TEST_F(ShuffledDayListsTest, TheMonthListIsInCalendarOrderWithADateIndex) {
    startOnShuffledDays(true);
    expectListsInCalendarOrder();
}

// On a large file the overall list opens while the window thread reads a few pages: which
// days are listed is found beside it, and a line is read from its day when it is shown. The
// lines stand in the day set's order, open their own days and follow a day made from the
// month view.
class LargeDayListsTest : public ViewsTest {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        ViewsTest::TearDown();
    }
    // Turns the window's events until the list holds its lines.
    static void waitForLines(mala& o) {
        QDeadlineTimer deadline(60000);
        while (!o.lines() && !deadline.hasExpired())
            plat::forms::Application::current().doEvents();
        ASSERT_NE(o.lines(), nullptr);
    }
};

TEST_F(LargeDayListsTest, TheOverallListOfALargeFileIsFoundBesideTheWindow) {
    constexpr int kDays = 30000;
    static_assert(kDays > mala::kPlacesAtOnce);
    const QString file = work("Plenvo.mdb");
    makeDays({});
    addDaysUpToToday(file, kDays);
    plat::db::FileCheck::Hold hold;
    suite::test::ThreadReads reads(file);
    startPlanner();
    suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
    const qint64 size = QFileInfo(file).size();

    const qint64 before = reads.bytes();
    typeKey(hm().Bemerkung, Qt::Key_F5);
    auto& o = forms().get<mala>();
    ASSERT_TRUE(o.isShown());
    waitForLines(o);
    EXPECT_LT(reads.bytes() - before, size / 4) << "the window thread read every day";
    auto& list = o.Schnelleauswahlliste;
    ASSERT_EQ(list.listCount(), kDays);
    EXPECT_EQ(o.Label3.caption(), QString::number(kDays));
    EXPECT_EQ(list.listIndex(), kDays - 1) << "today's day, the last";
    EXPECT_EQ(list.itemData(0), numberOf("25.01.1944"));
    clickRow(list, 0);
    EXPECT_EQ(hm().Feld(13).text(), "25.01.1944");
    EXPECT_EQ(hm().Feld(1).text(), "Tag 1");

    // A day made from the month view with the list shown: the list follows it. (What the
    // making of the day reads is its own.)
    typeKey(hm().Bemerkung, Qt::Key_F2);
    auto& v = forms().get<mesviewer>();
    ASSERT_TRUE(v.creating());
    clickOn(v.days(20));
    waitForLines(o);
    ASSERT_EQ(list.listCount(), kDays + 1);
    EXPECT_TRUE(list.list(kDays).startsWith("20.03.2026")) << list.list(kDays).toStdString();
    EXPECT_EQ(list.listIndex(), kDays);
    EXPECT_EQ(hm().Feld(13).text(), "20.03.2026");
}

TEST(DayListRules, CriteriaKeepTypedCharactersAsValues) {
    EXPECT_EQ(DayLists::typeCriterion(6), "[Tipo] like '??????1'");
    EXPECT_EQ(DayLists::typeCriterion(-1), R"([Tipo] like '???????')");
    EXPECT_EQ(DayLists::typeCriterion(8), R"([Tipo] like '???????')");
    EXPECT_EQ(DayLists::monthCriterion("??????2026"), "[datanacimento] like '??????2026'");
    EXPECT_NE(DayLists::monthCriterion("0'????????"), R"([datanacimento] like '0'????????')");
}

} // namespace orbendal::test

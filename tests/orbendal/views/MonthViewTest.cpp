#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/mesviewer.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/HeldElsewhere.h"

#include <QFile>
#include <string>

namespace orbendal::test {

using plat::forms::vbOK;

class MonthViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}, {"12.03.2026", "Zwölfter", "0100000", ""}});
    }
    mesviewer& v() { return forms().get<mesviewer>(); }
    QString notice() {
        auto* m = forms().peek<Message>();
        return m ? m->label1.caption() : QString();
    }
    // F2 in the main window shows the month view with "Neu" off and clear; neither F2 there
    // nor a click ticks it, and a click on a day asks nothing and writes nothing into file.
    void expectNewStaysOff(const QString& file) {
        typeKey(hm().Feld(1), Qt::Key_F2);
        auto& m = v();
        ASSERT_TRUE(m.isShown());
        EXPECT_FALSE(m.Check3d2.enabled());
        EXPECT_EQ(m.Check3d2.value(), 0);
        typeKey(m.Text1, Qt::Key_F2);
        clickOn(m.Check3d2);
        EXPECT_EQ(m.Check3d2.value(), 0);
        const QByteArray before = suite::test::fileDigest(file);
        const std::size_t asked = dialogs().asked().size();
        clickOn(m.days(20));
        EXPECT_EQ(dialogs().asked().size(), asked) << dialogs().last().prompt.toStdString();
        EXPECT_EQ(suite::test::fileDigest(file), before) << "a day went into the file";
    }
};

TEST_F(MonthViewTest, SearchModeStepsMonthsAndYearsWithoutWrappingAndEscClosesBothModes) {
    startPlanner();
    typeKey(hm().Bemerkung, Qt::Key_F6);
    auto& m = v();
    ASSERT_TRUE(m.isShown());
    EXPECT_EQ(m.Check3d1.value(), 1);
    EXPECT_EQ(m.height(), 3222);
    EXPECT_TRUE(m.Command1.visible());
    const struct {
        const char* typedMonth; // "" = keep
        const char* button;
        const char* month;
        const char* year;
    } steps[] = {
        {"", "Command1", "04", "2026"},   {"", "Command2", "03", "2026"},   {"", "Command4", "03", "2025"},
        {"", "Command5", "03", "2026"},   {"12", "Command1", "12", "2026"}, {"01", "Command2", "01", "2026"},
        {"13", "Command1", "14", "2026"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " after " + s.typedMonth);
        if (*s.typedMonth)
            retype(m.Text1, QString::fromLatin1(s.typedMonth));
        clickOn(*m.control(QString::fromLatin1(s.button)));
        EXPECT_EQ(m.Text1.text(), s.month);
        EXPECT_EQ(m.mes.caption(), s.month);
        EXPECT_EQ(m.Text2.text(), s.year);
    }
    retype(m.Text1, QStringLiteral("02"));
    EXPECT_EQ(m.monat.caption(), "Februar");
    EXPECT_FALSE(m.days(29).visible());

    dialogs().answerMsgBox(vbOK, "Indicador do mes");
    typeKey(m.Text1, Qt::Key_F1);
    EXPECT_EQ(dialogs().last().prompt,
              " \rIndicador do mes\r \rESC = Sair \rF2  = Modo de criação \rF6  = Modo de procura \r");
    typeKey(m.Text1, Qt::Key_F2);
    EXPECT_EQ(m.Check3d2.value(), 1);
    typeKey(m.Text1, Qt::Key_Escape);
    EXPECT_FALSE(m.isShown());
    EXPECT_EQ(m.Check3d1.value(), 0);
    EXPECT_EQ(m.Check3d2.value(), 0);
    EXPECT_EQ(m.height(), 2920);
    EXPECT_FALSE(m.Command1.visible());
    // Closed, it goes on following the shown day.
    forms().tickTimers();
    EXPECT_EQ(m.Text1.text(), "03");
}

TEST_F(MonthViewTest, ACellOpensItsDayAndAMissingDayLeavesTheMainWindowAsItWas) {
    startPlanner();
    auto& m = v();
    typeKey(hm().Bemerkung, Qt::Key_F6);
    typeKey(m.Text1, Qt::Key_F6); // back to following the shown day
    clickOn(m.days(12));
    EXPECT_EQ(hm().Feld(13).text(), "12.03.2026");
    EXPECT_EQ(m.Text3.text(), "12");
    const QString shown = om().DayRs.bookmark();
    clickOn(m.days(5));
    EXPECT_EQ(notice(), "Das Datum exsitiert nicht !");
    EXPECT_EQ(hm().Feld(13).text(), "12.03.2026");
    EXPECT_EQ(om().DayRs.bookmark(), shown) << "the days stay on the shown one";
    EXPECT_EQ(m.Text3.text(), "05");
    // A press shows its colours until the button comes up.
    const auto back = m.days(3).backColor();
    pressOn(m.days(3));
    EXPECT_EQ(m.days(3).backColor(), 0xC4C400);
    EXPECT_EQ(m.days(3).foreColor(), 0x00FF00);
    releaseOn(m.days(3));
    EXPECT_EQ(m.days(3).backColor(), back);
}

TEST_F(MonthViewTest, CreationModeMakesTheDayOnceFromTheTemplate) {
    startPlanner();
    typeKey(hm().Bemerkung, Qt::Key_F2);
    auto& m = v();
    ASSERT_TRUE(m.isShown());
    ASSERT_EQ(m.Check3d2.value(), 1);
    const int before = storedDates().size();
    clickOn(m.days(20));
    EXPECT_EQ(storedDates().size(), before + 1);
    EXPECT_EQ(notice(), "Neuer Datensatz für aktuelles Datum wird erstellt\r20.03.2026");
    ASSERT_NE(forms().peek<Message>(), nullptr);
    EXPECT_TRUE(forms().peek<Message>()->isShown());
    EXPECT_EQ(forms().peek<Message>()->label1.foreColor(), 0x008000) << "green";
    EXPECT_EQ(stored("20.03.2026", "Tipo"), "0000001");
    EXPECT_EQ(stored("20.03.2026", "Celular"), "Freitag");
    EXPECT_EQ(stored("20.03.2026", "CodigoPais"), "10:30:00");
    EXPECT_EQ(stored("20.03.2026", "Firma"), "");
    EXPECT_EQ(hm().Feld(13).text(), "20.03.2026");
    EXPECT_EQ(hm().SortiertNach.caption(), "Datanascimento");
    EXPECT_EQ(hm().Laufendenummer.caption().trimmed().toLongLong(), numberOf("20.03.2026"));
    EXPECT_FALSE(hm().Typenliste(0).enabled()) << "the type boxes are closed again";

    clickOn(m.days(5));
    EXPECT_EQ(hm().Feld(13).text(), "05.03.2026") << "days 1 to 9 carry two digits";
    clickOn(m.days(20));
    EXPECT_EQ(storedDates().size(), before + 2) << "an existing day is opened, not made again";
    EXPECT_EQ(notice(), "Vorhandenes Datum wird geöffnet");
    EXPECT_EQ(hm().Feld(13).text(), "20.03.2026");
}

// Only a real date with a four-digit year is stored; anything else is named and nothing
// changes, and a typed quote is only a character.
TEST_F(MonthViewTest, CreationRefusesDatesTheCalendarDoesNotHave) {
    startPlanner();
    typeKey(hm().Bemerkung, Qt::Key_F6);
    auto& m = v();
    typeKey(m.Text1, Qt::Key_F2);
    const struct {
        const char* month;
        const char* year;
        int day;
        const char* date;
        bool stored;
    } cases[] = {
        {"13", "2026", 1, "01.13.2026", false}, {"03", "20", 1, "01.03.20", false},
        {"0'", "2026", 2, "02.0'.2026", false}, {"02", "2028", 29, "29.02.2028", true},
        {"03", "1899", 1, "01.03.1899", true},  {"03", "2100", 1, "01.03.2100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const QString shown = hm().Feld(13).text();
        const int before = storedDates().size();
        retype(m.Text1, QString::fromLatin1(c.month));
        retype(m.Text2, QString::fromLatin1(c.year));
        if (!c.stored) {
            dialogs().answerMsgBox(vbOK, QStringLiteral("Ungültiges Datum: ") + c.date);
            clickOn(m.days(c.day));
            EXPECT_EQ(storedDates().size(), before);
            EXPECT_EQ(hm().Feld(13).text(), shown);
        } else {
            clickOn(m.days(c.day));
            EXPECT_EQ(storedDates().size(), before + 1);
            EXPECT_EQ(hm().Feld(13).text(), c.date);
        }
    }
}

TEST_F(MonthViewTest, AStoreTheDatabaseRefusesIsReportedAndTheShownDayStays) {
    QFile(work("Plenvo.mdb")).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    startPlanner();
    ASSERT_EQ(hm().Feld(13).text(), "12.03.2026");
    typeKey(hm().Bemerkung, Qt::Key_F2);
    dialogs().answerMsgBox(vbOK, "Der neue Tag konnte nicht gespeichert werden");
    clickOn(v().days(20));
    EXPECT_EQ(storedDates().size(), 2);
    EXPECT_EQ(hm().Feld(13).text(), "12.03.2026");
    EXPECT_EQ(hm().Feld(1).text(), "Zwölfter");
}

// "Neu" ticked, a day clicked while another program holds the file: the window says once that
// the day cannot be shown and keeps the day it shows, with the set on it; no template stands
// over another day, so "Löschen" afterwards asks about and deletes the day shown.
TEST_F(MonthViewTest, ADayClickedWithNewWhileAnotherProgramHoldsTheFileKeepsTheDayShown) {
    startPlanner();
    const QString shown = hm().Feld(13).text();
    ASSERT_EQ(shown, "14.03.2026");
    const QString number = hm().Laufendenummer.caption();
    const QString bookmark = om().DayRs.bookmark();
    typeKey(hm().Bemerkung, Qt::Key_F2);
    auto& m = v();
    ASSERT_EQ(m.Check3d2.value(), 1);
    {
        suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        const std::size_t asked = dialogs().asked().size();
        dialogs().answerMsgBox(vbOK, QStringLiteral("Der Tag 20.03.2026 kann nicht gezeigt werden."));
        clickOn(m.days(20));
        EXPECT_EQ(dialogs().asked().size(), asked + 1) << dialogs().last().prompt.toStdString();
        EXPECT_EQ(hm().Feld(13).text(), shown);
        EXPECT_EQ(hm().Laufendenummer.caption(), number);
        EXPECT_EQ(om().DayRs.bookmark(), bookmark) << "the set left the day shown";
    }
    dialogs().answerMsgBox(plat::forms::vbYes, shown);
    clickOn(hm().AdresseLoeschen);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(storedDates(), QStringList({"10.03.2026", "12.03.2026"}));
}

namespace {

struct NewCase {
    const char* name;
    const char* sql; // another program's commit after the start, while 14.03.2026 is shown
    const char* title;
    const char* notice;
    const char* position;
};

const char* const kStored =
    "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo) VALUES ('20.03.2026', 'Fremd', '0000001')";
const char* const kShownDeleted = "DELETE FROM Plenvo WHERE Datanacimento = '14.03.2026'";
const char* const kOpened = "Vorhandenes Datum wird geöffnet";

// clang-format off
const NewCase kNewCases[] = {
    {"StoredElsewhere",  kStored,       "Fremd", kOpened, "Eintrag 4 von 4"},
    {"ShownDayDeleted",  kShownDeleted, "",      "Neuer Datensatz für aktuelles Datum wird erstellt\r20.03.2026",
     "Eintrag 3 von 3"},
    {"ShownDayDeletedAndStoredElsewhere", "", "Fremd", kOpened, "Eintrag 3 von 3"},
};
// clang-format on

} // namespace

class NewAfterAnotherProgramsCommit : public MonthViewTest, public ::testing::WithParamInterface<NewCase> {};

// "Neu" decides on the file as it holds it at the click, not on the days read before another
// program's commit: a day it stored opens, never a second row of one date; the day shown that
// it deleted stands in the way of no other day, and nothing is said of it.
TEST_P(NewAfterAnotherProgramsCommit, LooksTheDayUpInTheFileAsItHoldsItAtTheClick) {
    const NewCase& c = GetParam();
    startPlanner();
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
    if (*c.sql) {
        elsewhere(QString::fromLatin1(c.sql));
    } else {
        elsewhere(QString::fromLatin1(kShownDeleted));
        elsewhere(QString::fromLatin1(kStored));
    }
    typeKey(hm().Bemerkung, Qt::Key_F2);
    auto& m = v();
    ASSERT_EQ(m.Check3d2.value(), 1);
    clickOn(m.days(20));
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
    EXPECT_EQ(rowsOf("20.03.2026"), 1);
    EXPECT_EQ(notice(), QString::fromUtf8(c.notice));
    EXPECT_EQ(hm().Feld(13).text(), "20.03.2026");
    EXPECT_EQ(hm().Feld(1).text(), c.title);
    EXPECT_EQ(hm().Laufendenummer.caption().trimmed().toLongLong(), numberOf("20.03.2026"));
    EXPECT_EQ(hm().Label5.caption(), c.position) << "the days as the file holds them";
}

INSTANTIATE_TEST_SUITE_P(MonthViewTest, NewAfterAnotherProgramsCommit, ::testing::ValuesIn(kNewCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ClickCase {
    const char* name;
    const char* sql; // another program's commit after the start, while 14.03.2026 is shown
    int day;
    const char* shown; // the date the main window shows afterwards
    const char* title;
    const char* notice;
    const char* position;
    int rows; // of the day clicked, in the file
};

// clang-format off
const ClickCase kClickCases[] = {
    {"StoredElsewhere",  kStored, 20, "20.03.2026", "Fremd", "", "Eintrag 4 von 4", 1},
    {"DeletedElsewhere", "DELETE FROM Plenvo WHERE Datanacimento = '12.03.2026'", 12, "14.03.2026", "",
     "Das Datum exsitiert nicht !", "Eintrag 3 von 3", 0},
};
// clang-format on

} // namespace

class ClickAfterAnotherProgramsCommit : public MonthViewTest,
                                        public ::testing::WithParamInterface<ClickCase> {};

// A plain click finds the day in the file as it holds it at the click: a day another program
// stored since the days were read shows, one it deleted is no day.
TEST_P(ClickAfterAnotherProgramsCommit, FindsTheDayInTheFileAsItHoldsItAtTheClick) {
    const ClickCase& c = GetParam();
    startPlanner();
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
    elsewhere(QString::fromLatin1(c.sql));
    typeKey(hm().Bemerkung, Qt::Key_F6);
    auto& m = v();
    typeKey(m.Text1, Qt::Key_F6); // back to following the shown day
    ASSERT_EQ(m.Check3d2.value(), 0);
    clickOn(m.days(c.day));
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
    if (*c.notice) {
        EXPECT_EQ(notice(), QString::fromUtf8(c.notice));
    }
    EXPECT_EQ(hm().Feld(13).text(), c.shown);
    if (*c.title) {
        EXPECT_EQ(hm().Feld(1).text(), c.title);
    }
    EXPECT_EQ(hm().Label5.caption(), c.position);
    EXPECT_EQ(rowsOf(QStringLiteral("%1.03.2026").arg(c.day)), c.rows) << "a click stores nothing";
}

INSTANTIATE_TEST_SUITE_P(MonthViewTest, ClickAfterAnotherProgramsCommit, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonthViewTest, DuringAnEditTheCellsDoNothing) {
    startPlanner();
    typeKey(hm().Bemerkung, Qt::Key_F3);
    ASSERT_TRUE(hm().editOpen());
    typeKey(hm().Bemerkung, Qt::Key_F2);
    EXPECT_FALSE(v().isShown()) << "F2 does nothing while editing";
    auto& m = v();
    m.show();
    clickOn(m.Check3d2);
    const int before = storedDates().size();
    clickOn(m.days(20));
    EXPECT_EQ(m.Text3.text(), "20");
    EXPECT_EQ(storedDates().size(), before);
    EXPECT_EQ(hm().Feld(13).text(), "14.03.2026");
}

// While the check of a large file runs, "Neu" is off as edit and delete are: neither F2 nor a
// click turns it on, and a click on a day makes none. The verdict of a sound file turns it on.
TEST_F(MonthViewTest, NewStaysOffWhileTheFilesCheckRuns) {
    addDaysUpToToday(work("Plenvo.mdb"), 6000);
    plat::db::FileCheck::Hold hold;
    startPlanner();
    ASSERT_TRUE(om().PlannerFileCheck.running());
    expectNewStaysOff(work("Plenvo.mdb"));
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
    EXPECT_TRUE(hm().Panel3D3.caption().contains("geprüft")) << hm().Panel3D3.caption().toStdString();

    auto& m = v();
    suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
    EXPECT_TRUE(m.Check3d2.enabled());
    clickOn(m.Check3d2);
    ASSERT_EQ(m.Check3d2.value(), 1);
    clickOn(m.days(20));
    EXPECT_EQ(stored("20.03.2026", "Tipo"), "0000001");
}

// On a damaged file "Neu" stays off as edit and delete do, whether the start found the
// damage or the check of the whole file did while the month view was open.
class NewOnADamagedFile : public MonthViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NewOnADamagedFile, StaysOffAndMakesNoDay) {
    const bool foundLate = GetParam();
    const QString file = work("Plenvo.mdb");
    plat::db::FileCheck::Hold hold;
    dialogs().answerMsgBox(vbOK, "ist beschädigt");
    auto& m = v();
    if (foundLate) {
        addDaysUpToToday(file, 6000);
        damageUnreadPage(file);
        startPlanner();
        ASSERT_TRUE(om().PlannerFileCheck.running());
        typeKey(hm().Bemerkung, Qt::Key_F6);
        ASSERT_TRUE(m.isShown());
        suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
    } else {
        QFile::remove(file);
        ASSERT_TRUE(suite::test::makeDamagedDb(file, "DayEntryRecord", "Plenvo", "Titulo"));
        startPlanner();
    }
    EXPECT_EQ(dialogs().pending(), 0);
    ASSERT_FALSE(om().DayRs.isOpen());
    ASSERT_FALSE(hm().AdresseAendern.enabled());
    ASSERT_TRUE(hm().Panel3D3.caption().contains("beschädigt")) << hm().Panel3D3.caption().toStdString();
    expectNewStaysOff(file);
    EXPECT_FALSE(om().DayRs.isOpen());
}

INSTANTIATE_TEST_SUITE_P(MonthViewTest, NewOnADamagedFile, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FoundLate" : "FoundAtStart");
});

TEST_F(MonthViewTest, TheWindowIsDraggedByItsHeaders) {
    startPlanner();
    auto& m = v();
    m.show();
    const double left = m.left(), top = m.top();
    dragOn(m.week(3), QPoint(10, 4));
    EXPECT_EQ(m.left(), left + 150);
    EXPECT_EQ(m.top(), top + 60);
    moveOver(m.week(3));
    EXPECT_EQ(m.left(), left + 150) << "no button, no move";
}

} // namespace orbendal::test

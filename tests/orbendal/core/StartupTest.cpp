#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/Leftovers.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Message.h"
#include "orbendal/settings/senha.h"
#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/shared/PasswordFile.h"
#include "platform/system/Clock.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/OtherProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <sqlite3.h>

namespace orbendal::test {

TEST_F(PlannerTest, StartMakesAndShowsTodaysEntryWhenItIsMissing) {
    makeDays({{"12.03.2026", "Donnerstag davor"}, {"13.03.2026", "Gestern"}});
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    EXPECT_TRUE(w.isShown());
    EXPECT_EQ(w.Feld(13).text(), "14.03.2026");
    EXPECT_EQ(w.Feld(17).text(), "Samstag");
    EXPECT_EQ(w.caption(), "14.03.2026");
    EXPECT_EQ(w.Label5.caption(), "Eintrag 3 von 3");
    EXPECT_EQ(storedDates(), QStringList({"12.03.2026", "13.03.2026", "14.03.2026"}));
    EXPECT_EQ(stored("14.03.2026", "Tipo"), "0000001");
    EXPECT_EQ(stored("14.03.2026", "Celular"), "Samstag");
    EXPECT_EQ(stored("14.03.2026", "CodigoPais"), "10:30:00");
    EXPECT_EQ(stored("14.03.2026", "Chamada"), "18");
    EXPECT_TRUE(w.AdresseAendern.enabled());
    forms().tickTimers();
    EXPECT_EQ(w.Command2.caption(), "Heute");
    EXPECT_FALSE(w.Command2.enabled()) << "today's entry is shown";
    // With SUITE_WINDOW_SHOTS set to a folder the window is also saved there as a picture.
    if (const QString shots = qEnvironmentVariable("SUITE_WINDOW_SHOTS"); !shots.isEmpty())
        w.grab().save(shots + "/orbendal-Hauptmaske.png");
}

// At the size the window starts with, the closed extra fields stay hidden instead of
// showing below the note over the status line, and the last change shows its whole time.
TEST_F(PlannerTest, TheStartedWindowShowsNoBoxOverTheStatusLineAndTheWholeTimeOfTheLastChange) {
    makeDays({{"13.03.2026", "Gestern"}});
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    const auto topOf = [&w](const plat::forms::Control& c) {
        return c.widget()->mapTo(&w, QPoint(0, 0)).y();
    };
    const int statusLine = topOf(w.Panel3D3);
    for (int i = 0; i <= 17; ++i) {
        if (w.Feld(i).visible()) {
            EXPECT_LE(topOf(w.Feld(i)) + w.Feld(i).widget()->height(), statusLine) << "Feld(" << i << ")";
        }
    }
    const QWidget* lastChange = w.Feld(11).widget();
    ASSERT_FALSE(w.Feld(11).text().isEmpty());
    EXPECT_LT(QFontMetrics(lastChange->font()).horizontalAdvance(w.Feld(11).text()), lastChange->width() - 4);
}

TEST_F(PlannerTest, StartOnADayWithItsEntryAddsNoRow) {
    makeDays({{"14.03.2026", "Heute schon da"}, {"01.01.2026", "Neujahr"}});
    ASSERT_EQ(start(), StartupResult::Running);
    EXPECT_EQ(hm().Feld(1).text(), "Heute schon da");
    EXPECT_EQ(storedDates().size(), 2);
}

// The start finds today's day by its place in the date order. Whatever the day table
// holds, it shows the day a find of today's date text through every day shows.
TEST_F(PlannerTest, TheStartShowsTheDayAFindOfTodaysDateGivesWhateverTheDatesHold) {
    struct Case {
        const char* what;
        QList<Day> days;
        const char* extraSql; // run on the file after the days are stored
        int extraRows;        // the rows it adds; -1: the start makes today's day
        const char* shownTitle;
    };
    // Days without a date, and the text starting with today's date sorted behind them: 300
    // are read in more than one go, 600 are too many to read one by one.
    const auto notesThenToday = [](int notes) {
        QList<Day> days;
        for (int i = 0; i < notes; ++i)
            days.append(Day{QStringLiteral("13.03.2026 Notiz %1").arg(i), "Notiz"});
        days.append(Day{"14.03.2026", "Heute"});
        days.append(Day{"14.03.2026 spät", "Nachtrag"});
        return days;
    };
    const Case cases[] = {
        {"a text starting with the date sorts before all dates",
         {{"13.03.2026", "Gestern"}, {"14.03.2026", "Heute"}, {"14.03.2026 spät", "Nachtrag"}},
         nullptr,
         0,
         "Nachtrag"},
        {"the same day with other separators",
         {{"14-03-2026", "Strich"}, {"14032026", "Ohne Punkte"}, {"14.03.2026", "Punkt"}},
         nullptr,
         0,
         "Punkt"},
        {"today twice",
         {{"15.03.2026", "Morgen"}, {"14.03.2026", "Erster"}, {"14.03.2026", "Zweiter"}},
         nullptr,
         0,
         "Erster"},
        {"empty, no dates and no days of the calendar",
         {{"", "Leer"}, {"Notiz", "Notiz"}, {"32.03.2026", "Unmöglich"}, {"14.03.2026", "Heute"}},
         "INSERT INTO Plenvo (Titulo, Tipo) VALUES ('Ohne Datum', '0000001')",
         1,
         "Heute"},
        {"a date stored as a number",
         {{"14.03.2026", "Heute"}},
         "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo) VALUES (14032026, 'Zahl', '0000001'), "
         "(14.032026, 'Bruch', '0000001')",
         2,
         "Heute"},
        {"many days without a date", notesThenToday(300), nullptr, 0, "Nachtrag"},
        {"more days without a date than the start reads one by one", notesThenToday(600), nullptr, 0,
         "Nachtrag"},
        {"only a text starting with today's date",
         {{"15.03.2026", "Morgen"}, {"14.03.2026 spät", "Nachtrag"}, {"13.03.2026", "Gestern"}},
         nullptr,
         0,
         "Nachtrag"},
        // The first start of a day makes today's day and then finds it.
        {"today is missing", {{"Notiz", "Notiz"}, {"13.03.2026", "Gestern"}}, nullptr, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(work("Plenvo.mdb"));
        makeDays(c.days);
        if (c.extraSql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(work("Plenvo.mdb")).constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.extraSql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        ASSERT_EQ(start(), StartupResult::Running);
        auto& w = hm();
        EXPECT_EQ(w.Feld(1).text(), c.shownTitle);
        EXPECT_EQ(storedDates().size(), c.days.size() + std::abs(c.extraRows));
        // The general way: a find through every day of the same set.
        auto all = om().DayRs.clone();
        ASSERT_TRUE(all);
        ASSERT_TRUE(all->findFirst(DayDate::criterion("14.03.2026")));
        ASSERT_FALSE(all->noMatch());
        EXPECT_EQ(om().DayRs.bookmark(), all->bookmark());
        EXPECT_EQ(
            w.Label5.caption(),
            QStringLiteral("Eintrag %1 von %2").arg(all->absolutePosition() + 1).arg(all->recordCount()));
        forms().unload(w);
        Orbendal::reset();
    }
}

TEST_F(PlannerTest, FirstStartWithoutIniUsesThePlannerDatabaseInTheProgramFolder) {
    QFile::remove(windowsDir() + "/Plenvo.INI");
    ASSERT_TRUE(PrepareProgramFolder());
    ASSERT_EQ(start(), StartupResult::Running);
    EXPECT_EQ(om().PlannerWorkDir, programDir());
    EXPECT_EQ(om().DayRs.recordCount(), 1);
    EXPECT_EQ(hm().Feld(13).text(), "14.03.2026");
}

// Saves cut off by a crash leave marked temporary files; the next start removes those that
// nobody wrote for a minute and nothing else.
TEST_F(PlannerTest, StartRemovesOnlyThePlannersOwnIdleTemporaryFiles) {
    makeDays({{"14.03.2026", "Heute"}});
    const QList<suite::test::Leftover> cases = {
        {work("Plenvo.CFG.~tmp~k3Xq9Z"), true},
        {windowsDir() + "/Plenvo.INI.~tmp~a1b2c3", true},
        {work("Plenvo.mdb.~tmp~Zz0099"), true}, // a compaction cut off
        {work("Plenvo.mdb.~tmp~Zz0099-journal"), true},
        {work("Plenvo.CFG.~tmp~Neu123"), false, true},
        {work("Plenvo.CFG.sicher"), false},
        {work("Plenvo.mdb.backup"), false},
        {windowsDir() + "/Plenvo.INI.a1b2c3", false}, // looks like a save, has no marker
    };
    suite::test::placeLeftovers(cases);
    ASSERT_EQ(start(), StartupResult::Running);
    suite::test::expectLeftoversCleaned(cases);
    EXPECT_EQ(hm().Feld(1).text(), "Heute");
}

TEST_F(PlannerTest, ADatabaseThatCannotBeOpenedIsNamedAndTheEntryCommandsStayOff) {
    struct Case {
        const char* what;
        QByteArray content; // empty: no file at all
        const char* said;
    };
    const Case cases[] = {
        {"missing", {}, "Plenvo.mdb konnte nicht geöffnet werden"},
        {"no database", QByteArray("this is no database\n"), "Plenvo.mdb\" ist keine gültige Datenbank"},
        // Opens, but its days cannot be read: never shown as a planner without days.
        {"damaged pages", QByteArray("damaged"), "Plenvo.mdb ist beschädigt"},
        // Sound, but another program holds it while it writes (an import storing rows).
        {"being written", QByteArray("written"), "wird gerade von einem anderen Programm benutzt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(work("Plenvo.mdb"));
        sqlite3* writer = nullptr;
        if (c.content == "damaged") {
            ASSERT_TRUE(suite::test::makeDamagedDb(work("Plenvo.mdb"), "DayEntryRecord", "Plenvo", "Titulo"));
        } else if (c.content == "written") {
            makeDays({{"14.03.2026", "Heute"}});
            ASSERT_EQ(sqlite3_open(QFile::encodeName(work("Plenvo.mdb")).constData(), &writer), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else if (!c.content.isEmpty()) {
            QFile f(work("Plenvo.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        dialogs().answerMsgBox(plat::forms::vbOK, c.said);
        ASSERT_EQ(start(), StartupResult::Running);
        EXPECT_EQ(dialogs().last().prompt.count(work("Plenvo.mdb")), 1) << "the file named once";
        auto& w = hm();
        EXPECT_TRUE(w.isShown());
        for (auto* b :
             {&w.AdresseAendern, &w.AdresseLoeschen, &w.Command2, &w.EinznachHinten, &w.Command3D15})
            EXPECT_FALSE(b->enabled()) << b->name().toStdString();
        EXPECT_EQ(w.Label5.caption(), "Eintrag 0 von 0");
        sqlite3_close(writer);
        forms().unload(w);
        Orbendal::reset();
    }
}

TEST_F(PlannerTest, AReadOnlyDatabaseIsShownAndRefusesEveryChange) {
    makeDays({{"12.03.2026", "Vorgestern"}, {"13.03.2026", "Gestern"}});
    QFile(work("Plenvo.mdb")).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    EXPECT_EQ(w.Feld(13).text(), "13.03.2026") << "no day is made; the latest is shown";
    EXPECT_EQ(w.Label5.caption(), "Eintrag 2 von 2");
    dialogs().answerMsgBox(plat::forms::vbOK, "schreibgeschützt");
    clickOn(w.AdresseAendern);
    EXPECT_EQ(w.AdresseAendern.caption(), "&Ändern");
    dialogs().answerMsgBox(plat::forms::vbOK, "schreibgeschützt");
    clickOn(w.AdresseLoeschen);
    clickOn(w.Command3D16);
    EXPECT_EQ(w.Feld(13).text(), "12.03.2026");
    EXPECT_EQ(storedDates().size(), 2);
}

TEST_F(PlannerTest, ANewDayTheTableCannotTakeIsReportedAndNothingIsStored) {
    // A day table of an older layout: the date is there, the later columns are not.
    auto def = plat::db::schemas::withTableName("DayEntryRecord", "Plenvo");
    ASSERT_TRUE(def);
    def->fields = def->fields.mid(0, 14);
    ASSERT_TRUE(plat::db::Database::create(work("Plenvo.mdb"), {*def}));
    dialogs().answerMsgBox(plat::forms::vbOK, "Der neue Tag konnte nicht gespeichert werden");
    ASSERT_EQ(start(), StartupResult::Running);
    EXPECT_EQ(storedDates(), QStringList());
    EXPECT_EQ(hm().Label5.caption(), "Eintrag 0 von 0");
}

TEST_F(PlannerTest, ASaveTheTableCannotTakeKeepsTheEditOpenWithWhatWasTyped) {
    auto def = plat::db::schemas::withTableName("DayEntryRecord", "Plenvo");
    ASSERT_TRUE(def);
    def->fields = def->fields.mid(0, 14);
    {
        auto db = plat::db::Database::create(work("Plenvo.mdb"), {*def});
        ASSERT_TRUE(db);
        auto rs = db->openRecordset("Plenvo");
        ASSERT_TRUE(rs && rs->addNew());
        rs->setValue("Datanacimento", "14.03.2026");
        rs->setValue("Titulo", "Heute");
        ASSERT_TRUE(rs->update());
        db->close();
    }
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    clickOn(w.AdresseAendern);
    clickOn(w.menubotao(9)); // the type boxes come up
    clickOn(w.Typenliste(0));
    retype(w.Feld(1), "getippt");
    dialogs().answerMsgBox(plat::forms::vbOK, "Modificação cancelada - error de formato \r");
    clickOn(w.AdresseAendern);
    EXPECT_EQ(w.AdresseAendern.caption(), "OK");
    EXPECT_EQ(w.Feld(1).text(), "getippt");
    EXPECT_EQ(stored("14.03.2026", "Titulo"), "Heute");
}

TEST_F(PlannerTest, ADamagedOrShortIniFileFallsBackKeyByKey) {
    makeDays({{"14.03.2026", "Heute"}});
    const QString longName = QString(2100, QChar('x'));
    struct Case {
        QByteArray content;
        QString table;
        QString fileName;
    };
    const Case cases[] = {
        {"[Databases]\nWorkdir=" + workDir().toUtf8() + "\n", "Plenvo", "Plenvo.mdb"},
        {"garbage without sections\n=\n[Databases\nWorkdir=" + workDir().toUtf8() + "\n", "Plenvo",
         "Plenvo.mdb"},
        {"[Databases]\nWorkdir=" + workDir().toUtf8() + "\nDbPlenvo=" + longName.toUtf8() + "\n",
         longName.left(2047), "Plenvo.mdb"},
    };
    for (const Case& c : cases) {
        QFile ini(windowsDir() + "/Plenvo.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.content);
        ini.close();
        EXPECT_EQ(GetINIString("DbPlenvo", "Plenvo"), c.table);
        EXPECT_EQ(GetINIString("Filename", "Plenvo.mdb"), c.fileName);
    }
}

TEST_F(PlannerTest, TheMouseOverAButtonOrATypeBoxWritesItsHint) {
    makeDays({{"14.03.2026", "Heute"}});
    ASSERT_EQ(start(), StartupResult::Running);
    // The splash closes itself before the user points at anything.
    for (int i = 0; i < 5; ++i)
        forms().tickTimers();
    ASSERT_FALSE(forms().isLoaded<AboutBox>());
    auto& w = hm();
    moveOver(w.Command3D15, QPoint(5, 5));
    EXPECT_EQ(w.Panel3D3.caption(), "Letzter Eintrag ");
    moveOver(w.AdresseAendern, QPoint(5, 5));
    EXPECT_EQ(w.Panel3D3.caption(), "Aktuellen Tag ändern");
    clickOn(w.menubotao(9));
    w.Typenliste(0).setCaption("Arbeit"); // the type's name, as the settings give it
    moveOver(w.Typenliste(0), QPoint(5, 5));
    EXPECT_EQ(w.Panel3D3.caption(), "Marcar cadastro como tipo: Arbeit");
    clickOn(w.AdresseAendern);
    clickOn(w.Typenliste(0));
    moveOver(w.Typenliste(0), QPoint(7, 7));
    EXPECT_EQ(w.Panel3D3.caption(), "Desfazer marcação tipo: Arbeit");
}

TEST_F(PlannerTest, AShortDateFormatWithoutFourDigitYearEndsTheProgram) {
    makeDays({{"14.03.2026", "x"}});
    plat::sys::ProfileFile::writeString("win.ini", "Intl", "sShortDate", "dd.MM.yy");
    dialogs().answerMsgBox(plat::forms::vbOK, "die Jahreszahl 4 stellen hat (2006) ");
    EXPECT_EQ(start(), StartupResult::Ended);
    EXPECT_TRUE(forms().ended());
    const QString expected = QStringLiteral("Dieses Programm funktioniert nur korrekt wenn\r"
                                            "die Jahreszahl 4 stellen hat (2006) \r dd.MM.yy\r \r");
    EXPECT_EQ(dialogs().last().prompt, expected);
    EXPECT_EQ(storedDates().size(), 1) << "nothing is written";
}

TEST_F(PlannerTest, ADateSeparatorFromWinIniShapesTheDateTexts) {
    makeDays({});
    plat::sys::ProfileFile::writeString("win.ini", "Intl", "sDate", "/");
    plat::sys::ProfileFile::writeString("win.ini", "Intl", "sShortDate", "dd/MM/yyyy");
    ASSERT_EQ(start(), StartupResult::Running);
    EXPECT_EQ(storedDates(), QStringList({"14/03/2026"}));
}

TEST_F(PlannerTest, APasswordFileAsksForThePasswordAndAWrongOneEndsTheProgram) {
    makeDays({{"14.03.2026", "Heute"}});
    ASSERT_TRUE(plat::shared::PasswordFile(workDir(), "Plenvo.pwd").save("xy"));
    dialogs().onModal("senha", [this](plat::forms::Form& f) {
        auto& w = static_cast<senha&>(f);
        EXPECT_EQ(w.Label4.caption(), "Orbendal");
        clickOn(w.tecla(24));
        clickOn(w.tecla(23));
        dialogs().answerMsgBox(plat::forms::vbOK, "Falsches Passwort");
        typeKey(w.Text2, Qt::Key_Return);
    });
    EXPECT_EQ(start(), StartupResult::Ended);
    EXPECT_EQ(forms().peek<Hauptmaske>(), nullptr);
}

// A folder under the password file's name must not open the planner unasked.
TEST_F(PlannerTest, AFolderNamedLikeThePasswordFileLetsNobodyIn) {
    makeDays({{"14.03.2026", "Heute"}});
    ASSERT_TRUE(QDir().mkpath(work("Plenvo.pwd")));
    bool asked = false;
    dialogs().answerMsgBox(plat::forms::vbOK, "Die Passwortdatei kann nicht gelesen werden !");
    dialogs().onModal("senha", [this, &asked](plat::forms::Form& f) {
        asked = true;
        auto& w = static_cast<senha&>(f);
        EXPECT_FALSE(w.Text2.enabled());
        clickOn(w.SSCommand2);
    });
    EXPECT_EQ(start(), StartupResult::Ended);
    EXPECT_TRUE(asked);
    EXPECT_EQ(forms().peek<Hauptmaske>(), nullptr);
}

TEST_F(PlannerTest, TheRightPasswordOpensThePlanner) {
    makeDays({{"14.03.2026", "Heute"}});
    ASSERT_TRUE(plat::shared::PasswordFile(workDir(), "Plenvo.pwd").save("xy"));
    dialogs().onModal("senha", [](plat::forms::Form& f) {
        auto& w = static_cast<senha&>(f);
        clickOn(w.tecla(23));
        clickOn(w.tecla(24));
    });
    EXPECT_EQ(start(), StartupResult::Running);
    EXPECT_EQ(hm().Feld(1).text(), "Heute");
}

TEST_F(PlannerTest, TheSplashNamesTheDatabaseAndClosesFiveTicksAfterTheLoad) {
    makeDays({{"14.03.2026", "Heute"}});
    ASSERT_EQ(start(), StartupResult::Running);
    auto* splash = forms().peek<AboutBox>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Aboutlabel(0).caption(), workDir());
    EXPECT_EQ(splash->Aboutlabel(1).caption(), "Plenvo.mdb");
    EXPECT_EQ(splash->Aboutlabel(4).caption(), "Plenvo");
    EXPECT_EQ(splash->Label4.width(), 5000);
    EXPECT_EQ(splash->Timer1.interval(), 10);
    for (int i = 0; i < 4; ++i)
        forms().tickTimers();
    EXPECT_TRUE(forms().isLoaded<AboutBox>());
    forms().tickTimers();
    EXPECT_FALSE(forms().isLoaded<AboutBox>());
}

TEST_F(PlannerTest, EveryCaptionAndBoxTextOfThePlannersWindowsFitsItsControl) {
    // Controls that hold a value and are never seen.
    const char* const kKnown[] = {
        "Form5.Label2", // a 2-pixel label that only holds the source path for the copy
        "Form6.Check1", // a hidden value holder designed without a size
    };
    makeDays({{"14.03.2026", "Heute"}});
    ASSERT_EQ(start(), StartupResult::Running);
    // Every window of the registry; with SUITE_WINDOW_SHOTS naming a folder each is also
    // saved there as a picture for a person to look at.
    const QString shots = qEnvironmentVariable("SUITE_WINDOW_SHOTS");
    QStringList found;
    for (const plat::forms::FormRegistry::Entry& entry : forms().registry().entries()) {
        plat::forms::Form* window = forms().byName(entry.name);
        ASSERT_NE(window, nullptr) << entry.name.toStdString();
        if (!shots.isEmpty())
            window->grab().save(shots + "/orbendal-" + entry.name + ".png");
        auto overflows = suite::test::CaptionFit::overflows(*window);
        for (const auto& o : suite::test::CaptionFit::textOverflows(*window))
            overflows.push_back(o);
        for (const auto& o : overflows) {
            const QString where = entry.name + "." + o.control;
            if (std::none_of(std::begin(kKnown), std::end(kKnown),
                             [&](const char* known) { return where == QLatin1String(known); }))
                found << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                             .arg(where, o.text)
                             .arg(o.needed)
                             .arg(o.room);
        }
    }
    EXPECT_EQ(found, QStringList());
}

// A day file above the size the start reads whole: only what the window shows is read
// during the start; the whole file afterwards, while the user already works.
class LargePlannerFileTest : public PlannerTest {
protected:
    static constexpr int kDays = 6000;
    // Days up to 14.03.2026, each with a note, in calendar order.
    void makeLargeDays() {
        makeDays({});
        addDaysUpToToday(work("Plenvo.mdb"), kDays);
    }
    void startAndLetTheCheckEnd() {
        ASSERT_EQ(start(), StartupResult::Running);
        EXPECT_TRUE(hm().isShown());
        EXPECT_TRUE(dialogs().asked().empty()) << "the start itself reads only what it shows";
        QDeadlineTimer deadline(60000);
        while (om().PlannerFileCheck.running() && !deadline.hasExpired())
            forms().doEvents();
        ASSERT_FALSE(om().PlannerFileCheck.running());
        forms().doEvents();
    }
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
};

TEST_F(LargePlannerFileTest, AFaultTheLateCheckFindsIsReportedAndTheEntryCommandsGoOff) {
    makeLargeDays();
    ASSERT_TRUE(suite::test::damageMiddlePages(work("Plenvo.mdb")));
    dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    startAndLetTheCheckEnd();
    ASSERT_EQ(dialogs().asked().size(), 1u);
    EXPECT_TRUE(dialogs().last().prompt.contains(work("Plenvo.mdb")));
    EXPECT_FALSE(om().DayRs.isOpen());
    auto& w = hm();
    EXPECT_EQ(w.Label5.caption(), "Eintrag 0 von 0");
    EXPECT_TRUE(w.Feld(13).text().isEmpty()) << "no day of the damaged file stays shown";
    for (auto* b : {&w.AdresseAendern, &w.AdresseLoeschen, &w.Command2, &w.EinznachHinten, &w.Command3D15})
        EXPECT_FALSE(b->enabled()) << b->name().toStdString();
    // No day can be opened for a change in the damaged file.
    typeKey(w.Feld(1), Qt::Key_F3);
    EXPECT_FALSE(w.editOpen());
}

TEST_F(LargePlannerFileTest, AnIntactLargeFileGivesNoWordAndStaysUsable) {
    makeLargeDays();
    startAndLetTheCheckEnd();
    EXPECT_TRUE(dialogs().asked().empty());
    auto& w = hm();
    EXPECT_TRUE(om().DayRs.isOpen());
    EXPECT_EQ(w.Feld(13).text(), "14.03.2026");
    EXPECT_EQ(w.Label5.caption(), QStringLiteral("Eintrag %1 von %1").arg(kDays));
    EXPECT_TRUE(w.AdresseAendern.enabled());
    EXPECT_EQ(storedDates().size(), kDays) << "today's day was there: nothing is added";
}

// The planner on a large file whose whole-file check is held until the test lets the
// verdict come: the test acts while the check surely runs.
class HeldPlannerCheckTest : public LargePlannerFileTest {
protected:
    plat::db::FileCheck::Hold hold;
    QString file() const { return work("Plenvo.mdb"); }

    void startHeld(bool damaged) {
        makeLargeDays();
        if (damaged)
            damageUnreadPage(file());
        ASSERT_EQ(start(), StartupResult::Running);
        ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
        ASSERT_TRUE(om().PlannerFileCheck.running());
        ASSERT_TRUE(dialogs().asked().empty());
    }
    void letTheVerdictCome() { suite::test::letTheVerdictCome(hold, om().PlannerFileCheck); }
    void openEditAndType() {
        clickOn(hm().AdresseAendern);
        ASSERT_TRUE(hm().editOpen());
        retype(hm().Feld(1), QStringLiteral("Neu"));
    }
};

// While the check runs nothing goes into the file: edit and delete are off and the status
// line says why, and the storage refuses a write whatever asks for it. The verdict turns
// them on for a sound file; a damaged one is left as it was.
class PlannerWhileTheCheckRuns : public HeldPlannerCheckTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlannerWhileTheCheckRuns, NothingIsWrittenUntilTheVerdict) {
    const bool damaged = GetParam();
    startHeld(damaged);
    auto& w = hm();
    const QByteArray before = suite::test::fileDigest(file());
    EXPECT_FALSE(w.AdresseAendern.enabled());
    EXPECT_FALSE(w.AdresseLoeschen.enabled());
    EXPECT_TRUE(w.Panel3D3.caption().contains("geprüft")) << w.Panel3D3.caption().toStdString();
    EXPECT_TRUE(w.EinzNachvorne.enabled()) << "the days can be read meanwhile";
    const auto write = om().PlannerDb.execute(QStringLiteral("UPDATE Plenvo SET Titulo = 'X'"));
    EXPECT_EQ(write.code(), plat::db::ErrorCode::BeingChecked) << write.message().toStdString();

    if (damaged)
        dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    letTheVerdictCome();
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_FALSE(w.Panel3D3.caption().contains("geprüft"));
    if (damaged) {
        EXPECT_FALSE(w.AdresseAendern.enabled());
        EXPECT_EQ(suite::test::fileDigest(file()), before) << "nothing went into the damaged file";
    } else {
        EXPECT_TRUE(w.AdresseLoeschen.enabled());
        openEditAndType();
        clickOn(w.AdresseAendern);
        EXPECT_FALSE(w.editOpen());
        EXPECT_EQ(stored("14.03.2026", "Titulo"), "Neu");
    }
}

INSTANTIATE_TEST_SUITE_P(LargePlannerFileTest, PlannerWhileTheCheckRuns, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Damaged" : "Sound"); });

// Nothing a user does while the check runs, nor the window's clock, brings edit and
// delete back or takes the status line's word away; the verdict does.
TEST_F(HeldPlannerCheckTest, StepsAndTheClockDuringTheCheckLeaveEditAndDeleteOff) {
    startHeld(false);
    auto& w = hm();
    for (auto* step :
         {&w.EinzNachvorne, &w.EinzNachvorne, &w.EinznachHinten, &w.Command3D16, &w.Command3D15}) {
        SCOPED_TRACE(step->name().toStdString());
        clickOn(*step);
        moveOver(*step);
        w.Timer1.tick();
        EXPECT_FALSE(w.AdresseAendern.enabled());
        EXPECT_FALSE(w.AdresseLoeschen.enabled());
        EXPECT_TRUE(w.Panel3D3.caption().contains("geprüft")) << w.Panel3D3.caption().toStdString();
    }
    typeKey(w.Feld(1), Qt::Key_F3);
    EXPECT_FALSE(w.editOpen());
    const QByteArray before = suite::test::fileDigest(file());
    EXPECT_TRUE(om().PlannerFileCheck.running());

    letTheVerdictCome();
    EXPECT_TRUE(w.AdresseAendern.enabled());
    EXPECT_TRUE(w.AdresseLoeschen.enabled());
    EXPECT_FALSE(w.Panel3D3.caption().contains("geprüft"));
    EXPECT_EQ(suite::test::fileDigest(file()), before);
    EXPECT_EQ(storedDates().size(), kDays);
}

// The first start of a day shows its window at once, while the whole-file check runs: the
// day of the new day is made when the check found the file sound, never into a damaged
// one. Meanwhile the real event loop runs with the window's clock on and a repaint, and
// nothing is written under it.
class TodaysDayDuringCheck : public HeldPlannerCheckTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TodaysDayDuringCheck, IsMadeWhenTheVerdictComes) {
    const bool damaged = GetParam();
    makeLargeDays();
    if (damaged)
        damageUnreadPage(file());
    plat::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    const QByteArray before = suite::test::fileDigest(file());
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    EXPECT_TRUE(w.isShown());
    EXPECT_TRUE(om().PlannerFileCheck.running()) << "the window did not wait for the check";
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(w.Timer1.enabled());

    // A second of the program's own event loop, clock ticking, window repainted.
    QEventLoop loop;
    int ticks = 0;
    QTimer paint;
    QObject::connect(&paint, &QTimer::timeout, [&] {
        w.refresh();
        ++ticks;
    });
    paint.start(100);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    paint.stop();
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(om().PlannerFileCheck.running());
    EXPECT_EQ(suite::test::fileDigest(file()), before) << "nothing written before the verdict";

    if (damaged)
        dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    letTheVerdictCome();
    EXPECT_EQ(dialogs().pending(), 0);
    if (damaged) {
        EXPECT_EQ(suite::test::fileDigest(file()), before) << "no day went into the damaged file";
        EXPECT_FALSE(om().DayRs.isOpen());
    } else {
        EXPECT_EQ(storedDates().size(), kDays + 1);
        EXPECT_EQ(w.Feld(13).text(), "15.03.2026");
    }
}

INSTANTIATE_TEST_SUITE_P(LargePlannerFileTest, TodaysDayDuringCheck, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Damaged" : "Sound"); });

// A damage verdict on the first start of a day leaves nothing of the day that was shown
// meanwhile: neither its date in the title, its number or hint in the status line, nor the
// red word that today's day is missing: no day is made in a damaged file.
TEST_F(HeldPlannerCheckTest, TheDamageVerdictLeavesNothingOfTheShownDay) {
    makeLargeDays();
    damageUnreadPage(file());
    plat::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    w.Timer1.tick();
    ASSERT_EQ(w.caption(), "14.03.2026") << "yesterday's day is shown while the check runs";
    ASSERT_FALSE(w.Laufendenummer.caption().isEmpty());
    auto* notice = forms().peek<Message>();
    ASSERT_TRUE(notice && notice->isShown());
    ASSERT_EQ(notice->label1.caption(), "Das aktuelle Systemdatum exsistiert nicht");
    moveOver(w.Bemerkung);

    dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    letTheVerdictCome();
    EXPECT_EQ(dialogs().pending(), 0);
    ASSERT_EQ(w.Label5.caption(), "Eintrag 0 von 0");
    EXPECT_EQ(w.caption(), "") << "the title as with no day shown";
    EXPECT_EQ(w.Laufendenummer.caption(), "");
    EXPECT_EQ(w.Panel3D3.caption(), om().PlannerFileCheck.statusText());
    notice = forms().peek<Message>();
    EXPECT_FALSE(notice && notice->isShown());
}

// A damaged file is said in the status line, in the damage notice's plain words, as long as
// the planner goes without it: whether the start found the damage or the late check did, and
// whatever the mouse passes over or the clock does meanwhile.
class DamagedFileInTheStatusLine : public HeldPlannerCheckTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedFileInTheStatusLine, SaysSoAsLongAsTheFileIsLeft) {
    const bool foundLate = GetParam();
    dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    if (foundLate) {
        startHeld(true);
        letTheVerdictCome();
    } else {
        ASSERT_TRUE(suite::test::makeDamagedDb(file(), "DayEntryRecord", "Plenvo", "Titulo"));
        ASSERT_EQ(start(), StartupResult::Running);
    }
    EXPECT_EQ(dialogs().pending(), 0);
    auto& w = hm();
    ASSERT_FALSE(om().DayRs.isOpen());
    const QString damaged = QStringLiteral("Plenvo.mdb ist beschädigt und wird nicht verwendet");
    for (plat::forms::Control* over :
         std::initializer_list<plat::forms::Control*>{&w.AdresseAendern, &w.Command3D16, &w.Panel3D3}) {
        SCOPED_TRACE(over->name().toStdString());
        moveOver(*over);
        w.Timer1.tick();
        EXPECT_TRUE(w.Panel3D3.caption().startsWith(damaged)) << w.Panel3D3.caption().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(LargePlannerFileTest, DamagedFileInTheStatusLine, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "FoundLate" : "FoundAtStart");
                         });

} // namespace orbendal::test

namespace orbendal::test {

struct InUseCase {
    const char* name;
    // The read over which another program holds the file in a write: the table list right
    // after the file was opened, or the days when the window's load sorts them.
    plat::db::BeforeRead::Read read;
    bool large; // above the size the first look reads whole, so the first look reads no table
};

class PlannerInUseFile : public LargePlannerFileTest, public ::testing::WithParamInterface<InUseCase> {};

// A file another program is writing is in use whatever read of the start meets its lock:
// the planner says so, adds no day, and neither shows it without days nor calls its table
// missing or damaged. Its window shows no day, and its header today's date with its weekday.
TEST_P(PlannerInUseFile, IsSaidToBeInUseNeverEmptyOrForeign) {
    const InUseCase& c = GetParam();
    if (c.large)
        makeLargeDays();
    else
        makeDays({{"13.03.2026", "Gestern"}});
    plat::sys::Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(10, 30))); // a Tuesday
    const QStringList before = storedDates();
    suite::test::WriterAtRead writer(work("Plenvo.mdb"), c.read);
    writer.arm();
    dialogs().answerMsgBox(plat::forms::vbOK, "konnte nicht geöffnet werden");
    ASSERT_EQ(start(), StartupResult::Running);
    ASSERT_TRUE(writer.holds()) << "another program began its write at that read";
    writer.release();

    EXPECT_EQ(dialogs().pending(), 0) << "the planner said nothing";
    ASSERT_EQ(dialogs().asked().size(), 1u);
    const QString said = dialogs().last().prompt;
    EXPECT_TRUE(said.contains("von einem anderen Programm benutzt")) << said.toStdString();
    EXPECT_FALSE(said.contains("Benutzer")) << said.toStdString();
    EXPECT_EQ(said.count(work("Plenvo.mdb")), 1) << said.toStdString();
    EXPECT_FALSE(said.contains("nicht gefunden") || said.contains("beschädigt")) << said.toStdString();
    auto& w = hm();
    EXPECT_TRUE(w.isShown());
    EXPECT_FALSE(om().DayRs.isOpen());
    for (auto* b : {&w.AdresseAendern, &w.AdresseLoeschen, &w.Command2, &w.EinznachHinten, &w.Command3D15})
        EXPECT_FALSE(b->enabled()) << b->name().toStdString();
    EXPECT_EQ(storedDates(), before) << "no day is added to a file in use";
    EXPECT_EQ(w.Label5.caption(), "Eintrag 0 von 0");
    // The empty window says why and how to load the file, whatever the mouse passes over.
    EXPECT_TRUE(said.contains("Einstell. > Datenbanken")) << said.toStdString();
    moveOver(w.AdresseAendern);
    moveOver(w.Panel3D3);
    EXPECT_TRUE(
        w.Panel3D3.caption().contains("Plenvo.mdb wurde beim Start von einem anderen Programm benutzt") &&
        w.Panel3D3.caption().contains("Einstell. > Datenbanken"))
        << w.Panel3D3.caption().toStdString();
    for (int tick = 0; tick < 2; ++tick) {
        SCOPED_TRACE(tick ? "after a tick of the window's clock" : "as started");
        EXPECT_EQ(w.Label20.caption(), "Dienstag");
        EXPECT_EQ(w.dia.caption() + "." + w.Label15.caption() + " " + w.ano.caption(), "15.Dezember 2026");
        w.Timer1.tick();
    }
}

INSTANTIATE_TEST_SUITE_P(LargePlannerFileTest, PlannerInUseFile,
                         ::testing::Values(InUseCase{"Days", plat::db::BeforeRead::Read::Keys, false},
                                           InUseCase{"TableList", plat::db::BeforeRead::Read::TableList,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A start whose window load meets another program's write leaves the file, and the check of
// the whole file that began before the load goes with it: while the other program writes on,
// nothing reads the file again and the status line goes on saying that it is not loaded.
TEST_F(HeldPlannerCheckTest, AStartWhoseLoadMeetsAWriteLeavesTheFileWithItsCheck) {
    makeLargeDays();
    suite::test::WriterAtRead writer(file(), plat::db::BeforeRead::Read::Keys);
    writer.arm();
    dialogs().answerMsgBox(plat::forms::vbOK, "konnte nicht geöffnet werden");
    ASSERT_EQ(start(), StartupResult::Running);
    ASSERT_TRUE(writer.holds()) << "another program began its write at the window's load";
    EXPECT_EQ(dialogs().pending(), 0);
    auto& w = hm();
    ASSERT_FALSE(om().DayRs.isOpen());
    const auto notLoaded = [&] {
        return w.Panel3D3.caption().contains(
            "Plenvo.mdb wurde beim Start von einem anderen Programm benutzt und "
            "ist nicht geladen");
    };
    EXPECT_TRUE(notLoaded()) << w.Panel3D3.caption().toStdString();
    EXPECT_FALSE(om().PlannerFileCheck.running()) << "the check went on after the file was left";
    // A check still on would read again and again meanwhile, and say it waits.
    const int reads = plat::db::FileCheck::Hold::reads();
    hold.release();
    const int longEnough =
        (plat::db::FileCheck::kWaitNoticeReads + 1) * (plat::db::FileCheck::kRetryMs + 500);
    QDeadlineTimer deadline(longEnough);
    while (!deadline.hasExpired() && notLoaded()) {
        forms().doEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(notLoaded()) << w.Panel3D3.caption().toStdString();
    EXPECT_EQ(plat::db::FileCheck::Hold::reads(), reads) << "the file was read after the planner left it";
    writer.release();
}

} // namespace orbendal::test

/*
 * Works the planner's window by clicks and keys on a small file of days and checks browsing,
 * editing, deleting, type names and leaving. AdresseAendern opens an edit on the first click and
 * saves on the next; its caption, "&Ändern" or "OK", tells which state the window is in. Answers
 * to message boxes are lined up before the click that raises them, because the question is asked
 * inside that click. Results are read from the controls and from the file, as the two may differ
 * while an edit is open. A second program's writes go straight into the same file.
 */
#include "tests/orbendal/core/PlannerFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Message.h"
#include "orbendal/settings/Styles.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/Sound.h"
#include "tests/support/OtherProgram.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;

// Four stored days and today's, shown on today's after the start.
class DayEntriesTest : public PlannerTest {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        // 14.03.2026 is one of the four days and also today, so the start adds none and shows
        // position 3 of 4. Its hour lines and the one-character type mask of 20.03.2026 are there
        // for single tests below.
        makeDays({{"10.03.2026", "Dienstag", "1000000", "Erster Tag"},
                  {"12.03.2026", "Donnerstag", "0100000"},
                  {"14.03.2026", "Heute", "0010000", "09:00\n10:00 Besprechung\n11:00"},
                  {"20.03.2026", "Zukunft", "1"}});
        ASSERT_EQ(start(), StartupResult::Running);
        // The first tick takes today as the day last seen.
        forms().tickTimers();
    }
    Hauptmaske& w() { return hm(); }
};

TEST_F(DayEntriesTest, TheStepButtonsMoveThroughTheDaysAndStopAtBothEnds) {
    struct Step {
        const char* button;
        const char* date;
        const char* position;
    };
    // The steps build on one another, each starting where the last one stopped. The second and the
    // fifth press on at an end and must stay there.
    const Step steps[] = {
        {"Command3D16", "10.03.2026", "Eintrag 1 von 4"},
        {"EinzNachvorne", "10.03.2026", "Eintrag 1 von 4"},
        {"EinznachHinten", "12.03.2026", "Eintrag 2 von 4"},
        {"Command3D15", "20.03.2026", "Eintrag 4 von 4"},
        {"EinznachHinten", "20.03.2026", "Eintrag 4 von 4"},
        {"EinzNachvorne", "14.03.2026", "Eintrag 3 von 4"},
    };
    for (const Step& s : steps) {
        clickOn(*w().control(s.button));
        SCOPED_TRACE(s.date);
        EXPECT_EQ(w().Feld(13).text(), s.date);
        EXPECT_EQ(w().caption(), s.date);
        EXPECT_EQ(w().Label5.caption(), s.position);
    }
    // The type mask "1" of a short text ticks only the first box.
    clickOn(w().Command3D15);
    EXPECT_EQ(w().Typenliste(0).value(), 1);
    EXPECT_EQ(w().Typenliste(1).value(), 0);
}

TEST_F(DayEntriesTest, TheTodayButtonFindsTodayWithANoticeAndTheCounterFollowsTheShownDay) {
    clickOn(w().Command3D15);
    forms().tickTimers();
    // 20.03. is 6 days after today, 14.03.; the first day, 10.03., gives -4 further down.
    EXPECT_EQ(w().Label17.caption(), "6");
    EXPECT_EQ(w().Command2.caption(), "6 Tage Zukunft");
    EXPECT_TRUE(w().Command2.enabled());
    // The null check comes first because two empty pictures have the same cache key and would pass
    // as equal.
    const auto shows = [&](const plat::forms::Image& picture) {
        return !picture.picture().isNull() &&
               w().Command2.picture().cacheKey() == picture.picture().cacheKey();
    };
    EXPECT_TRUE(shows(w().Image5)) << "the picture of a day ahead";
    clickOn(w().Command3D16);
    forms().tickTimers();
    EXPECT_EQ(w().Command2.caption(), "-4 Tage Vergang.");
    EXPECT_TRUE(shows(w().Image6)) << "the picture of a day past";
    EXPECT_NE(w().Image6.picture(), w().Image5.picture());
    clickOn(w().Command2);
    EXPECT_EQ(w().Feld(13).text(), "14.03.2026");
    auto* notice = forms().peek<Message>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->label1.caption().startsWith("Datensatz mit Systemdatum wird geladen\r"));
    // With today's day on screen the button has nothing left to find, so it is disabled.
    EXPECT_FALSE(w().Command2.enabled());
    forms().tickTimers();
    EXPECT_TRUE(shows(w().Image7)) << "the picture of today";
    EXPECT_NE(w().Image7.picture(), w().Image5.picture());
}

TEST_F(DayEntriesTest, AnEditIsSavedWithWhatWasTypedAndLocksBrowsingMeanwhile) {
    auto& m = w();
    forms().get<Styles>().Check3d2.setValue(1);
    clickOn(m.AdresseAendern);
    EXPECT_EQ(m.AdresseAendern.caption(), "OK");
    EXPECT_EQ(m.Label5.caption(), "Ändern 3 von 4");
    // Stepping away or deleting would take the day from under the open edit.
    for (auto* b : {&m.EinzNachvorne, &m.EinznachHinten, &m.Command3D15, &m.Command3D16, &m.AdresseLoeschen})
        EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(m.Typenliste(4).enabled());
    // This stamp is written month first, unlike the day.month.year of the date box, and the save
    // puts it into CodigoPais in the same form.
    EXPECT_EQ(m.Feld(11).text(), "10:30:00  03-14-2026");
    // The hour finder stamped the minutes into today's hour line.
    EXPECT_TRUE(m.Bemerkung.text().contains("10:30 Besprechung"));

    m.Feld(1).setFocus();
    typeInto(m.Feld(1), " am Samstag");
    clickOn(m.menubotao(9)); // the type boxes come up
    // Box 4, counted from 0, is the fifth character of the mask: "0010000" becomes "0010100".
    clickOn(m.Typenliste(4));
    clickOn(m.AdresseAendern);
    EXPECT_EQ(m.AdresseAendern.caption(), "&Ändern");
    EXPECT_EQ(m.Label27.caption(), "1");
    EXPECT_EQ(stored("14.03.2026", "Titulo"), "Heute am Samstag");
    EXPECT_EQ(stored("14.03.2026", "Tipo"), "0010100");
    EXPECT_EQ(stored("14.03.2026", "CodigoPais"), "10:30:00  03-14-2026");
    EXPECT_TRUE(m.EinzNachvorne.enabled());
    EXPECT_EQ(m.Label5.caption(), "Eintrag 3 von 4");
}

TEST_F(DayEntriesTest, ASaveIsRefusedWithoutATypeOrWithADateThatIsNoDay) {
    auto& m = w();
    struct Case {
        const char* date;
        bool clearTypes;
        const char* message;
    };
    // The first case has a valid date and fails for its type alone. 31.02. is in no year, and
    // 29.02. is missing in 2027, which is no leap year.
    const Case cases[] = {
        {"14.03.2026", true, "Kein TYP markiert.\rEin TYP muss markiert sein"},
        {"31.02.2027", false, "Ungültiges Datum: 31.02.2027"},
        {"29.02.2027", false, "Ungültiges Datum: 29.02.2027"},
    };
    clickOn(m.menubotao(9)); // the type boxes come up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        clickOn(m.AdresseAendern);
        retype(m.Feld(13), c.date);
        // The stored mask "0010000" ticks box 2 only, so this click leaves no type ticked.
        if (c.clearTypes)
            clickOn(m.Typenliste(2));
        dialogs().answerMsgBox(vbOK, c.message);
        clickOn(m.AdresseAendern);
        EXPECT_EQ(m.AdresseAendern.caption(), "OK") << "the edit stays open";
        EXPECT_EQ(m.Feld(13).text(), c.date);
        // The refused edit is still open; without the cancel the next case's first click would
        // save instead of opening an edit.
        clickOn(m.AdresseAendernAbbruch);
        EXPECT_EQ(m.Feld(13).text(), "14.03.2026") << "cancel shows the stored day";
    }
    // The refused save must not have let the cleared type reach the file.
    EXPECT_EQ(stored("14.03.2026", "Tipo"), "0010000");
    // Leap days of leap years and far years are days.
    for (const char* date : {"29.02.2028", "01.01.1899", "31.12.2100"}) {
        SCOPED_TRACE(date);
        clickOn(m.AdresseAendern);
        retype(m.Feld(13), date);
        clickOn(m.AdresseAendern);
        // The caption back at "&Ändern" is the sign that the date was taken, as a refused save
        // leaves it at "OK".
        EXPECT_EQ(m.AdresseAendern.caption(), "&Ändern");
    }
}

using suite::test::otherProgram;

TEST_F(DayEntriesTest, ADayChangedByAnotherPlannerDuringTheEditLetsTheUserChooseWhichStays) {
    auto& m = w();
    // Yes writes the typed title over the other program's, No drops the typing and shows theirs,
    // and Cancel leaves theirs in the file with the typing still in the open edit.
    const struct {
        const char* name;
        int answer;
        const char* stored; // after the save
        const char* shown;
        const char* caption;
    } cases[] = {
        {"mine", vbYes, "getippt", "getippt", "&Ändern"},
        {"theirs", plat::forms::vbNo, "fremd", "fremd", "&Ändern"},
        {"go on editing", plat::forms::vbCancel, "fremd", "getippt", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs a title that is neither of the two used below. After "theirs" the file
        // holds 'fremd', so writing 'fremd' again would change nothing and there would be no
        // conflict to ask about.
        otherProgram(work("Plenvo.mdb"),
                     "UPDATE Plenvo SET Titulo = 'vorher' WHERE Datanacimento = '14.03.2026'");
        clickOn(m.AdresseAendern);
        retype(m.Feld(1), "getippt");
        // This write has to fall between the opening of the edit and its save.
        otherProgram(work("Plenvo.mdb"),
                     "UPDATE Plenvo SET Titulo = 'fremd' WHERE Datanacimento = '14.03.2026'");
        dialogs().answerMsgBox(c.answer, "von einem anderen Programm geändert");
        clickOn(m.AdresseAendern);
        EXPECT_EQ(stored("14.03.2026", "Titulo"), c.stored);
        EXPECT_EQ(m.Feld(1).text(), c.shown);
        EXPECT_EQ(m.AdresseAendern.caption(), c.caption);
        // Cancel alone keeps the edit open, so only this case has to close it.
        if (c.answer == plat::forms::vbCancel)
            clickOn(m.AdresseAendernAbbruch);
    }
}

TEST_F(DayEntriesTest, ADayDeletedByAnotherPlannerDuringTheEditIsReportedAsGone) {
    auto& m = w();
    clickOn(m.AdresseAendern);
    retype(m.Feld(1), "getippt");
    otherProgram(work("Plenvo.mdb"), "DELETE FROM Plenvo WHERE Datanacimento = '14.03.2026'");
    dialogs().answerMsgBox(vbOK, "von einem anderen Programm gelöscht");
    clickOn(m.AdresseAendern);
    EXPECT_EQ(m.AdresseAendern.caption(), "&Ändern");
    // The typed title must not bring the deleted day back as a new row.
    EXPECT_EQ(storedDates(), QStringList({"10.03.2026", "12.03.2026", "20.03.2026"}));
    // The days read again, the day now at the gone day's place shown.
    EXPECT_EQ(m.Label5.caption(), "Eintrag 3 von 3");
    EXPECT_EQ(m.Feld(13).text(), "20.03.2026");
    EXPECT_TRUE(m.EinzNachvorne.enabled());
}

// A save the disk or the file cannot take says why and keeps what was typed: the old
// "error de formato" named neither a full disk nor a file another program had replaced.
TEST_F(DayEntriesTest, ASaveThatCannotBeWrittenSaysWhyAndKeepsTheTyping) {
    auto& m = w();
    {
        SCOPED_TRACE("disk full");
        // The file may grow no more, as on a full disk.
        auto* raw = om().PlannerDb.rawHandle();
        // SQLite does not set this limit below the present size, so the file stays readable but
        // cannot grow. The limit belongs to the connection, hence the planner's own handle.
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        clickOn(m.AdresseAendern);
        // 200000 characters exceed SQLite's largest page of 65536 bytes, so the save needs further
        // pages.
        m.Bemerkung.setText(QString(200000, QChar('x')));
        dialogs().answerMsgBox(vbOK, "kein Platz mehr frei");
        clickOn(m.AdresseAendern);
        EXPECT_EQ(m.AdresseAendern.caption(), "OK");
        EXPECT_EQ(m.Bemerkung.text().size(), 200000);
        clickOn(m.AdresseAendernAbbruch);
        // The limit is lifted again so that the next part fails for its own reason and not for
        // want of space.
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    {
        SCOPED_TRACE("replaced by another program");
        // Another program compacted the file: a new file took its name.
        ASSERT_TRUE(QFile::copy(work("Plenvo.mdb"), work("kompakt.tmp")));
        // std::rename is used because QFile::rename refuses a name already taken. The planner's
        // open connection stays on the old file, while the name now leads to the copy.
        ASSERT_TRUE(std::rename(QFile::encodeName(work("kompakt.tmp")).constData(),
                                QFile::encodeName(work("Plenvo.mdb")).constData()) == 0);
        clickOn(m.AdresseAendern);
        retype(m.Feld(1), "getippt");
        dialogs().answerMsgBox(vbOK, "von einem anderen Programm ersetzt");
        clickOn(m.AdresseAendern);
        EXPECT_EQ(m.AdresseAendern.caption(), "OK");
        EXPECT_EQ(m.Feld(1).text(), "getippt");
    }
}

TEST_F(DayEntriesTest, EscapeCancelsAnEditWithoutWritingAndF3OpensIt) {
    auto& m = w();
    m.Feld(1).setFocus();
    // The key goes to the focused text box, not to the button, and must still open the edit.
    typeKey(m.Feld(1), Qt::Key_F3);
    ASSERT_EQ(m.AdresseAendern.caption(), "OK");
    retype(m.Feld(1), "verworfen");
    typeKey(m.Feld(1), Qt::Key_Escape);
    EXPECT_EQ(m.AdresseAendern.caption(), "&Ändern");
    EXPECT_EQ(m.Feld(1).text(), "Heute");
    EXPECT_EQ(stored("14.03.2026", "Titulo"), "Heute");
    // Label27 stays at "0" after a cancelled edit, whereas a save in the test above brings it to
    // "1".
    EXPECT_EQ(m.Label27.caption(), "0");
}

TEST_F(DayEntriesTest, DeleteAsksFirstAndShowsTheDayBefore) {
    auto& m = w();
    dialogs().answerMsgBox(
        vbNo, "Sind Sie sicher dass sie folgenden Datensatz löschen wollen\r\r14.03.2026\rSamstag");
    clickOn(m.AdresseLoeschen);
    // After No the day must still be in the file, so all four remain.
    EXPECT_EQ(storedDates().size(), 4);
    forms().get<Styles>().SSCheck1.setValue(1);
    QFile sound(work("gota.wav"));
    // An empty file will do, since only the name of the recorded sound is compared.
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    // Earlier sounds are cleared so that the last one recorded comes from this deletion.
    plat::sys::Sound::clearRecorded();
    dialogs().answerMsgBox(vbYes, "Titel: Heute\r\rAktuellen Datensatz löschen ?");
    clickOn(m.AdresseLoeschen);
    EXPECT_EQ(storedDates(), QStringList({"10.03.2026", "12.03.2026", "20.03.2026"}));
    // The window goes back from place 3 to 2, the day before. After a deletion by another planner
    // it shows the following day instead.
    EXPECT_EQ(m.Feld(13).text(), "12.03.2026");
    EXPECT_EQ(m.Label5.caption(), "Eintrag 2 von 3");
    ASSERT_FALSE(plat::sys::Sound::recorded().isEmpty());
    EXPECT_TRUE(plat::sys::Sound::recorded().last().endsWith("gota.wav"));
}

TEST_F(DayEntriesTest, ABoxTakesNoMoreThanItsColumnAndNoTypingOutsideAnEdit) {
    auto& m = w();
    clickOn(m.Command1); // the extra fields open
    m.Feld(5).setFocus();
    EXPECT_EQ(m.Label9.caption(), "01");
    EXPECT_EQ(m.Panel3D3.caption(), "Feld 1");
    EXPECT_TRUE(m.AdresseAendern.hasFocus()) << "outside an edit the focus moves on";
    clickOn(m.AdresseAendern);
    // The box's own colour is kept here to see that it returns once the focus has gone elsewhere.
    const auto ownBack = m.Feld(1).backColor();
    m.Feld(1).setFocus();
    EXPECT_EQ(m.Feld(1).backColor(), 0xFFFFFF) << "the box with the focus is white during an edit";
    m.Feld(13).setFocus();
    EXPECT_EQ(m.Feld(1).backColor(), ownBack);
    // "14.03.2026" already fills the ten characters, so a "7" typed at its end must be dropped and
    // the notice shown.
    m.Feld(13).setSelStart(10);
    typeInto(m.Feld(13), "7");
    EXPECT_EQ(m.Feld(13).text(), "14.03.2026");
    auto* notice = forms().peek<Message>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->label1.caption(), "Dieses Feld verfügt über nur 10 Zeichen.");
    // Text set by code meets the column's limit too: of 60 characters 50 stay.
    m.Feld(1).setText(QString(60, QChar('x')));
    EXPECT_EQ(m.Feld(1).text(), QString(50, QChar('x')));
}

TEST_F(DayEntriesTest, TypeNamesAreEditedInTheTypePanel) {
    auto& m = w();
    clickOn(m.menubotao(9));
    ASSERT_TRUE(m.Panel3D5.visible());
    clickOn(m.Command3D12);
    retype(m.Text2, "Sport");
    clickOn(m.Command3D6);
    EXPECT_EQ(m.Typenliste(1).caption(), "Sport");
    EXPECT_FALSE(m.Panel3D5.visible());
    // Taking the name closed the panel, so it has to be opened again before the second, discarded
    // change.
    clickOn(m.menubotao(9));
    clickOn(m.Command3D12);
    retype(m.Text2, "verworfen");
    clickOn(m.Command3D7);
    EXPECT_EQ(m.Text2.text(), "Sport");
}

TEST_F(DayEntriesTest, TheExitButtonAsksBeforeAbandoningAnEditAndLeavesWithTheSettingsWritten) {
    auto& m = w();
    clickOn(m.AdresseAendern);
    retype(m.Feld(1), "nicht gespeichert");
    // No must leave both the edit and the program open, with the typing untouched.
    dialogs().answerMsgBox(vbNo, "Bearbeitung abbrechen ?");
    clickOn(m.Command3D1);
    EXPECT_EQ(m.AdresseAendern.caption(), "OK");
    EXPECT_EQ(m.Feld(1).text(), "nicht gespeichert");
    EXPECT_FALSE(forms().ended());

    // On to the backup window, which copies and ends.
    dialogs().answerMsgBox(vbYes, "Bearbeitung abbrechen ?");
    // The handlers are set before the click, since the modal windows run inside it. The folder and
    // the name "kopie" together give the copy's place, checked below.
    dialogs().onModal("Form5", [this](plat::forms::Form& f) {
        for (const auto& [box, text] :
             {std::pair{"Text3", workDir()}, std::pair{"Text2", QStringLiteral("kopie")}}) {
            retype(*f.control(box), text);
        }
        clickOn(*f.control("Command3D1"));
    });
    QString target;
    dialogs().onModal("Message", [&target](plat::forms::Form& f) {
        target = f.control("Label2")->get("Caption").toString();
        // Hiding the message ends its modal run; its caption is kept only to explain a failure.
        f.hide();
    });
    clickOn(m.Command3D1);
    EXPECT_TRUE(forms().ended());
    EXPECT_TRUE(QFileInfo::exists(work("kopie/Plenvo.mdb"))) << target.toStdString();
    EXPECT_EQ(stored("14.03.2026", "Titulo"), "Heute");
    QStringList items;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(work("Plenvo.CFG"), items));
    ASSERT_EQ(items.size(), 106);
    // Index 26 is item 27 counted from one; items 27 to 29 hold day, month and year.
    EXPECT_EQ(items.mid(26, 3), QStringList({"14", "03", "2026"})) << "today's date is kept";
}

TEST_F(DayEntriesTest, TheImmediateExitAsksAndLeavesAnOpenEditUnsaved) {
    auto& m = w();
    clickOn(m.AdresseAendern);
    retype(m.Feld(1), "nicht gespeichert");
    dialogs().answerMsgBox(vbYes, "Bearbeitung abbrechen ?");
    // This way out is expected to end without a backup window, so none is scripted. The settings
    // are still written, while the typed title is lost.
    clickOn(m.SSCommand1);
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(stored("14.03.2026", "Titulo"), "Heute");
    EXPECT_TRUE(QFileInfo::exists(work("Plenvo.CFG")));
}

} // namespace orbendal::test

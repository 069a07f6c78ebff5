/*
 * Drives the main window's edit and new-entry buttons the way a user would and compares three
 * places afterwards: the boxes on screen, the program's shared state behind vm(), and the rows
 * read back from velmora.mdb. Both fixtures open the same three rows, so a test knows the numbers
 * 1 to 3 and that the next is 4. One button both opens and saves an entry, and its caption tells
 * which mode holds; a second button abandons it. Opening raises Form2 as a modal window, so its
 * answer, like a message box's, is scripted before the click.
 */
#include "tests/velmora/entry/EntryFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/system/Clock.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/UserActions.h"
#include "velmora/entry/EntryState.h"
#include "velmora/entry/Form2.h"
#include "velmora/letters/mala.h"
#include "velmora/settings/Message.h"

#include <QImage>

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::clickOn;

// The order fixes the running numbers: Anna is 1, Bernd 2, Carla 3. Each place in Typ is one type
// flag, matched by the Typenliste box of the same index, so "1001000" means boxes 0 and 3. Anna
// and Carla share flag 0, which the filter test relies on, and the birthday has no leading zeros
// so that any reformatting on save would show.
const QList<Row> kThree = {
    {{"Vorname", "Anna"},
     {"Nachname", "Berg"},
     {"Stadt", "Bonn"},
     {"Typ", "1000000"},
     {"Geburtstag", "1.2.1980"}},
    {{"Vorname", "Bernd"}, {"Nachname", "Christ"}, {"Stadt", "Celle"}, {"Typ", "0100000"}},
    {{"Vorname", "Carla"}, {"Nachname", "Dorn"}, {"Stadt", "Essen"}, {"Typ", "1001000"}},
};

class EditEntry : public EntryTest {
protected:
    // The base SetUp has to come first, since openAddresses works on the shared state and the
    // windows it prepares. A test that needs other rows or another open mode calls openAddresses
    // again and replaces this table.
    void SetUp() override {
        EntryTest::SetUp();
        openAddresses(kThree);
    }
};

TEST_F(EditEntry, StartFillsQuickEntryAndSaveStoresTheBoxes) {
    ASSERT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    // Measured before the edit starts, because opening the entry halves the button; the save has
    // to bring back exactly this width.
    const double fullWidth = hm().AdresseAendern.width();
    startEdit();
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    EXPECT_DOUBLE_EQ(hm().AdresseAendern.width(), fullWidth / 2);
    EXPECT_EQ(forms().get<Form2>().Text1(0).text(), "Anna");
    EXPECT_EQ(forms().get<Form2>().Text1(4).text(), "Bonn");
    EXPECT_FALSE(hm().NeueAdresse.enabled());
    EXPECT_FALSE(hm().InfoTipo.enabled());
    EXPECT_EQ(vm().EditMode, -1);

    hm().feld(10).setText(QStringLiteral("Berlin"));
    // The save stamps Datum and Zeit from the clock, so the clock is fixed before the click. 4 May
    // 2026, 8:09:10 must be stored padded, as "04.05.2026" and "08:09:10".
    plat::sys::Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(8, 9, 10)));
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_DOUBLE_EQ(hm().AdresseAendern.width(), fullWidth);
    EXPECT_EQ(vm().EditMode, 0);
    EXPECT_TRUE(hm().NeueAdresse.enabled());
    EXPECT_EQ(stored(1, "Stadt"), "Berlin");
    EXPECT_EQ(stored(1, "Datum"), "04.05.2026");
    EXPECT_EQ(stored(1, "Zeit"), "08:09:10");
    // Showing the entry never reshapes the stored birthday.
    EXPECT_EQ(stored(1, "Geburtstag"), "1.2.1980");
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(forms().get<mala>().Label14.caption(), "NOT UPDATED");
}

// Text1(4) of the quick entry lands in feld(10) and Text1(6) in feldnum(0). The first round is
// cancelled in the main window, so the second starts from the stored "Bonn" again and an "Ulm"
// that slipped through Abrechen would be visible.
TEST_F(EditEntry, QuickEntryOkCarriesTheSevenFieldsAndAbrechenLeavesThem) {
    dialogs().onModal(QStringLiteral("Form2"), [](Form& f) {
        auto& q = static_cast<Form2&>(f);
        q.Text1(4).setText(QStringLiteral("Hamm"));
        q.Text1(6).setText(QStringLiteral("a@b.de"));
        clickOn(q.SSCommand1);
    });
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().feld(10).text(), "Hamm");
    EXPECT_EQ(hm().feldnum(0).text(), "a@b.de");
    EXPECT_EQ(stored(1, "Stadt"), "Bonn"); // nothing stored before the save
    clickOn(hm().AdresseAendernAbbruch);

    dialogs().onModal(QStringLiteral("Form2"), [](Form& f) {
        auto& q = static_cast<Form2&>(f);
        q.Text1(4).setText(QStringLiteral("Ulm"));
        clickOn(q.SSCommand2);
    });
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().feld(10).text(), "Bonn");
}

using suite::test::otherProgram;

TEST_F(EditEntry, AChangeByAnotherProgramDuringTheEditIsNeverUndoneSilently) {
    // The typed city is "Berlin" and the other program's is "Ulm". Yes stores the typed one, No
    // drops it and shows the other's, and Cancel leaves the file at "Ulm" while the box still
    // holds "Berlin" and the entry stays open.
    const struct {
        const char* name;
        int answer;
        const char* storedCity; // after the save
        const char* shownCity;
        const char* caption;
    } cases[] = {
        {"overwrite", vbYes, "Berlin", "Berlin", "&Bearbeiten"},
        {"reload", vbNo, "Ulm", "Ulm", "&Bearbeiten"},
        {"go on editing", vbCancel, "Ulm", "Berlin", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts row 1 back to its starting values, as the case before left another city in it. This
        // must happen before startEdit, or it would itself count as a change made during the edit.
        otherProgram(work("velmora.mdb"), "UPDATE Adressenstamm SET Stadt = 'Bonn', Vorname = 'Anna' "
                                          "WHERE Laufendenummer = 1");
        startEdit();
        hm().feld(10).setText(QStringLiteral("Berlin"));
        // Written after the edit began, so the save finds a row that differs from the one it
        // started with. Stadt collides with the typed value, while Vorname differs in a box the
        // user did not touch.
        otherProgram(work("velmora.mdb"), "UPDATE Adressenstamm SET Stadt = 'Ulm', Vorname = 'Anne' "
                                          "WHERE Laufendenummer = 1");
        dialogs().answerMsgBox(c.answer, QStringLiteral("von einem anderen Programm geändert"));
        clickOn(hm().AdresseAendern);
        EXPECT_EQ(stored(1, "Stadt"), c.storedCity);
        EXPECT_EQ(hm().feld(10).text(), c.shownCity);
        EXPECT_EQ(hm().AdresseAendern.caption(), c.caption);
        // After Cancel the entry is still open, so it is abandoned here to end the test outside an
        // edit.
        if (c.answer == vbCancel)
            clickOn(hm().AdresseAendernAbbruch);
    }
}

// Whichever moment the deletion falls in, the window has to leave the edit and move on to the next
// remaining entry. With row 1 gone it shows 2 of the two left; when 2 disappears during its edit
// it shows 3, Carla from Essen, and the typed "Berlin" is stored nowhere.
TEST_F(EditEntry, AnEntryDeletedByAnotherProgramIsReportedAsGone) {
    // Before "Bearbeiten" and while editing.
    otherProgram(work("velmora.mdb"), "DELETE FROM Adressenstamm WHERE Laufendenummer = 1");
    dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(vm().AddressRs.recordCount(), 2);
    EXPECT_EQ(shown(), "2");

    startEdit();
    hm().feld(10).setText(QStringLiteral("Berlin"));
    otherProgram(work("velmora.mdb"), "DELETE FROM Adressenstamm WHERE Laufendenummer = 2");
    dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(hm().feld(10).text(), "Essen");
}

TEST_F(EditEntry, CancelShowsTheStoredValuesAndWritesNothing) {
    startEdit();
    hm().feld(4).setText(QStringLiteral("Falsch"));
    clickOn(hm().AdresseAendernAbbruch);
    EXPECT_EQ(hm().feld(4).text(), "Berg");
    EXPECT_EQ(stored(1, "Nachname"), "Berg");
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    // 1918 is the button's full width, so the open edit had it at 959. Cancelling twice must not
    // double it a second time.
    EXPECT_DOUBLE_EQ(hm().AdresseAendern.width(), 1918);
    // A second cancel at full width keeps the width.
    clickOn(hm().AdresseAendernAbbruch);
    EXPECT_DOUBLE_EQ(hm().AdresseAendern.width(), 1918);
}

TEST_F(EditEntry, TheToolButtonsShowWhatTheyDoInEachMode) {
    // Button, its picture outside an edit, and while an entry is open for input.
    const char* const kTools[][3] = {{"Command3D23", "bildselect", "bildrecortar"},
                                     {"Command3D24", "bildordem", "bildcopy"},
                                     {"Command3D25", "bildwinword", "bildpaste"},
                                     {"Command3D13", "bildwinfile", "bildbild"}};
    // Fetches a control's picture by control name, for the tool buttons as well as for the
    // controls that supply the pictures. QImage compares by content, so equal pictures in
    // different controls match.
    const auto picture = [this](const char* name) {
        return hm().control(QString::fromLatin1(name))->get(QStringLiteral("Picture")).value<QImage>();
    };
    // The column picks the expected source in kTools: 1 outside an edit, 2 during one. Two null
    // images compare equal, so the null check comes first, and the two sources must differ or the
    // comparison could not tell one mode from the other.
    const auto expectPictures = [&](int column) {
        for (const auto& tool : kTools) {
            SCOPED_TRACE(tool[0]);
            EXPECT_FALSE(picture(tool[column]).isNull());
            EXPECT_EQ(picture(tool[0]), picture(tool[column]));
            EXPECT_NE(picture(tool[1]), picture(tool[2]));
            // A browse caption would say the wrong thing in an edit: the picture says it.
            EXPECT_EQ(hm().control(QString::fromLatin1(tool[0]))->get(QStringLiteral("Caption")), "");
        }
    };
    expectPictures(1);
    startEdit();
    expectPictures(2);
    clickOn(hm().AdresseAendernAbbruch);
    expectPictures(1);
}

TEST_F(EditEntry, SaveWithoutTypeKeepsTheEntryOpen) {
    startEdit();
    // Box 0 is the single flag of Anna's "1000000", so clearing it leaves no type at all and the
    // save is refused. Ticking box 2 in the same open entry then gives "0010000".
    hm().Typenliste(0).setValue(0);
    dialogs().answerMsgBox(vbOK, QStringLiteral("Keine Selektierung in der Option 'Typ'"));
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(dialogs().last().title, "Eintrag nicht komplet !");
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    hm().Typenliste(2).setValue(1);
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(stored(1, "Typ"), "0010000");
}

// Selector(0) keeps rows with flag 0, Anna and Carla, hence the count of 2. Moving Anna to
// "0100000" stores her outside the filter: the message reports that she cannot be found, one row
// remains, and entry 3 is shown.
TEST_F(EditEntry, TypeFilterKeptAfterSaveAndEntryOutsideItIsReported) {
    clickOn(hm().Selector(0));
    ASSERT_EQ(vm().AddressRs.recordCount(), 2);
    startEdit();
    hm().Typenliste(0).setValue(0);
    hm().Typenliste(1).setValue(1);
    dialogs().answerMsgBox(vbOK, QStringLiteral("Datensatz kann nicht gefunden werden !"));
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(vm().AddressRs.recordCount(), 1);
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(stored(1, "Typ"), "0100000");
}

TEST_F(EditEntry, NothingHappensReadOnlyOrBehindThePrivacyScreen) {
    hm().ctl<PictureBox>(QStringLiteral("Bildschutz")).setVisible(true);
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    // The screen is hidden again before the read-only half, so that the open mode alone keeps the
    // buttons from acting there.
    hm().ctl<PictureBox>(QStringLiteral("Bildschutz")).setVisible(false);
    openAddresses(kThree, {}, plat::db::OpenMode::ExclusiveReadOnly);
    clickOn(hm().AdresseAendern);
    clickOn(hm().NeueAdresse);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
}

// A store the table refuses is reported; the entry stays open to be corrected or cancelled.
TEST_F(EditEntry, FailedStoreKeepsTheEntryOpen) {
    // Building the table without the column Firma is what makes the store fail, while opening the
    // edit still works.
    openAddresses(kThree, QStringLiteral("Firma"));
    startEdit();
    // Taken before the failing save: a store that breaks off must leave both the halved button and
    // the date caption as they were.
    const double halfWidth = hm().AdresseAendern.width();
    const QString datum = hm().Datum.caption();
    dialogs().answerMsgBox(vbOK, QStringLiteral("Speicherung abgebrochen"));
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    EXPECT_DOUBLE_EQ(hm().AdresseAendern.width(), halfWidth);
    EXPECT_EQ(hm().Datum.caption(), datum);
    EXPECT_EQ(vm().AddressRs.editMode(), plat::db::EditMode::InProgress);
    clickOn(hm().AdresseAendernAbbruch);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
}

// A save while another program writes the file waits a moment, once, and says the file is
// in use; the entry stays open as typed and is saved once the other program is done.
TEST_F(EditEntry, ASaveWhileAnotherProgramWritesWaitsAMomentAndKeepsTheEntry) {
    startEdit();
    hm().feld(10).setText(QStringLiteral("Berlin"));
    // The hold starts after the edit is open, so it is the save that meets the busy file. If the
    // helper did not get its hold, the rest would prove nothing, hence the assertion.
    suite::test::HeldElsewhere other(work("velmora.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    EXPECT_LT(suite::test::stallOf([&] { clickOn(hm().AdresseAendern); }), suite::test::kLongestStallMs);
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    EXPECT_EQ(hm().feld(10).text(), "Berlin");
    other.release();
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(stored(1, "Stadt"), "Berlin");
}

class NewEntryTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        openAddresses(kThree);
    }
};

// "Jetzt" turns into the time and "Heute" into the date in the boxes meant for them, while feld(2)
// keeps the plain word. The quick entry is closed with Abrechen so that it carries nothing over
// these presets. Number 4 is a preview until the save, which must assign the same one; box 6 is
// ticked from the start and gives "0000001".
TEST_F(NewEntryTest, PresetsPreviewAndStoreWithTheAssignedNumber) {
    setConfigText("prefeld", 1, QStringLiteral("Jetzt"));
    setConfigText("prefeld", 3, QStringLiteral("Heute"));
    setConfigText("prefeld", 2, QStringLiteral("Heute"));
    setConfigText("Text15", -1, QStringLiteral("Köln"));
    startNew(false);
    EXPECT_EQ(hm().NeueAdresse.caption(), "Speichern");
    EXPECT_EQ(shown(), "4");
    EXPECT_EQ(hm().feld(1).text(), "10:30:00");
    EXPECT_EQ(hm().feld(13).text(), "14.03.2026");
    EXPECT_EQ(hm().feld(2).text(), "Heute");
    EXPECT_EQ(hm().feld(10).text(), "Köln");
    EXPECT_EQ(hm().Typenliste(6).value(), 1);
    EXPECT_EQ(hm().Label8.caption().trimmed(), "Neuer Eintrag 4");

    hm().feld(5).setText(QStringLiteral("Dora"));
    clickOn(hm().NeueAdresse);
    EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(shown(), "4");
    EXPECT_EQ(stored(4, "Vorname"), "Dora");
    EXPECT_EQ(stored(4, "recdate"), "14.03.2026");
    EXPECT_EQ(stored(4, "Typ"), "0000001");
    EXPECT_EQ(hm().dataold.caption(), "3");
}

TEST_F(NewEntryTest, AbandonReturnsToTheEntryShownBefore) {
    // Moves on to entry 2 first, so that returning to it can be told from falling back to the
    // first entry.
    clickOn(*hm().control("EinznachHinten"));
    startNew();
    clickOn(hm().NeueAdresseAbbruch);
    EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
    EXPECT_DOUBLE_EQ(hm().NeueAdresse.width(), 1918);
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(hm().feld(5).text(), "Bernd");
    EXPECT_EQ(storedCount(), 3);
}

// Each round tabs on to the second box before closing, so the later openings also show that the
// focus is set anew and not left where it was. The leave function picks the cancel button that
// belongs to the mode the key opened.
TEST_F(NewEntryTest, EveryOpeningOfTheQuickEntryStartsInItsFirstBox) {
    const struct {
        Qt::Key key;
        const char* name;
        Control& (*leave)(Hauptmaske&);
    } openings[] = {
        {Qt::Key_F2, "new entry", [](Hauptmaske& h) -> Control& { return h.NeueAdresseAbbruch; }},
        {Qt::Key_F3, "edit", [](Hauptmaske& h) -> Control& { return h.AdresseAendernAbbruch; }},
        {Qt::Key_F2, "new entry again", [](Hauptmaske& h) -> Control& { return h.NeueAdresseAbbruch; }},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.name);
        dialogs().onModal(QStringLiteral("Form2"), [&](Form& f) {
            auto& q = static_cast<Form2&>(f);
            EXPECT_EQ(q.focusWidget(), q.Text1(0).widget());
            // Keys go where the focus is, as a user's typing does.
            typeKey(q, Qt::Key_End);
            typeKey(q, Qt::Key_A);
            typeKey(q, Qt::Key_Tab);
            EXPECT_EQ(q.focusWidget(), q.Text1(1).widget());
            clickOn(q.SSCommand1);
        });
        typeKey(hm(), o.key);
        EXPECT_TRUE(hm().feld(5).text().endsWith(QLatin1Char('a'))) << hm().feld(5).text().toStdString();
        clickOn(o.leave(hm()));
    }
}

// With no rows there is no number to preview and no entry to return to, so both the number and the
// boxes end up empty.
TEST_F(NewEntryTest, OnAnEmptyTableThePreviewStaysEmptyAndAbandonClears) {
    openAddresses({});
    startNew();
    EXPECT_EQ(shown(), "");
    clickOn(hm().NeueAdresseAbbruch);
    EXPECT_EQ(hm().feld(5).text(), "");
}

// The typed first name is a value in the criterion: a quote in it cannot break the check.
TEST_F(NewEntryTest, DuplicateCheckComparesNamesExactly) {
    openAddresses({{{"Vorname", "Hansi"}, {"Nachname", "Meier"}, {"Typ", "1000000"}},
                   {{"Vorname", "hans"}, {"Nachname", "Meier"}, {"Typ", "1000000"}},
                   {{"Vorname", "Hans"}, {"Nachname", "Meier"}, {"Typ", "1000000"}},
                   {{"Vorname", "D'Angelo"}, {"Nachname", "Rossi"}, {"Typ", "1000000"}}});
    // The name check runs with this option on; the last test leaves it alone and stores a second
    // Anna Berg.
    tick("SSCheck2", true);
    const struct {
        const char* first;
        const char* last;
        const char* message; // nullptr: stored without a question
    } cases[] = {
        {"Hans", "Meier", "   Vorname und Nachname exsistiert schon\r 3 Eintrag von: Hans Meier gefunden !"},
        {"D'Angelo", "Rossi",
         "   Vorname und Nachname exsistiert schon\r 1 Eintrag von: D'Angelo Rossi gefunden !"},
        {"D'Angelo", "Rosso", nullptr},
        {"Han", "Meierle", nullptr},
    };
    // Grows with the cases that store without a question: 4 after the first two, then 5 and 6. A
    // refused save must leave it unchanged.
    int rows = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        startNew();
        hm().feld(5).setText(QString::fromUtf8(c.first));
        hm().feld(4).setText(QString::fromUtf8(c.last));
        if (c.message)
            dialogs().answerMsgBox(vbOK);
        clickOn(hm().NeueAdresse);
        if (c.message) {
            EXPECT_EQ(dialogs().last().prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(hm().NeueAdresse.caption(), "Speichern");
            EXPECT_EQ(EntryState::of(hm()).DuplicateCheckAnswer, 0);
            // The refused entry is still open. Without this, the next startNew would click the
            // same button as a save.
            clickOn(hm().NeueAdresseAbbruch);
        } else {
            EXPECT_EQ(hm().NeueAdresse.caption(), "&Neu");
            ++rows;
        }
        EXPECT_EQ(storedCount(), rows);
    }
}

TEST_F(NewEntryTest, WithoutTheOptionDuplicatesAreStored) {
    startNew();
    hm().feld(5).setText(QStringLiteral("Anna"));
    hm().feld(4).setText(QStringLiteral("Berg"));
    clickOn(hm().NeueAdresse);
    EXPECT_EQ(storedCount(), 4);
}

} // namespace
} // namespace velmora::test

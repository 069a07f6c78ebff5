/*
 * Drives the entry mask through simulated clicks, typing and focus changes and checks what the
 * boxes, captions, type filters and stored rows show afterwards. Most tests share three entries
 * opened afresh before each test, while the date rule and the pick list file names are checked as
 * plain functions without a window. Dialog answers are queued before the click that opens the
 * dialog, so the order of those lines matters. Tests that change an entry call startEdit first,
 * because outside an edit the mask turns focus, caption clicks and pasting away.
 */
#include "tests/velmora/entry/EntryFixture.h"

#include "platform/system/SeqFileReader.h"
#include "platform/system/Sound.h"
#include "tests/support/UserActions.h"
#include "velmora/entry/BirthdayRule.h"
#include "velmora/entry/EntryState.h"
#include "velmora/entry/FieldCaptionFile.h"
#include "velmora/entry/TypenlisteBenutzerdefiniert.h"
#include "velmora/selection/PickListFile.h"
#include "velmora/settings/Message.h"

#include <QDir>
#include <QFile>

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::doubleClickOn;
using suite::test::typeInto;
using suite::test::typeKey;

// Text that cannot grow into a date is cut back to its valid part: "32" is no day and leaves
// nothing, while "12.13" loses the month 13 and keeps "12.". A complete day or month gets its
// separator, so "12.034" becomes "12.03.". Text without digits, such as "Abc", passes unchanged.
TEST(BirthdayRuleTest, ShapesTypedDates) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"120", "12."},       {"12.13", "12."}, {"32", ""}, {"12.03.19801", "12.03.1980"},
        {"1.1", "1.."},       {"Abc", "Abc"},   {"", ""},   {"12.03.1980", "12.03.1980"},
        {"12.034", "12.03."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // The separator and the greatest length are arguments. With 10 the eleven characters of
        // "12.03.19801" lose their last one and become "12.03.1980".
        EXPECT_EQ(BirthdayRule::apply(QString::fromLatin1(c.in), QLatin1Char('.'), 10).text, c.out);
    }
}

class Boxes : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // The towns differ in case on purpose: two entries say "Bonn" and one "bonn", which the
        // counting test relies on. Each digit of Typ stands for one type box, so "0001000" ticks
        // only Typenliste(3).
        openAddresses({{{"Vorname", "Anna"},
                        {"Nachname", "Berg"},
                        {"Stadt", "Bonn"},
                        {"Typ", "1000000"},
                        {"Geburtstag", "1.2.1980"}},
                       {{"Vorname", "Bernd"}, {"Stadt", "Bonn"}, {"Typ", "0100000"}},
                       {{"Vorname", "Carla"}, {"Stadt", "bonn"}, {"Typ", "0001000"}}});
    }
};

// A stored date may be written without leading zeros, which the rule for typed text would not
// leave alone in every case ("1.1" becomes "1.."). Showing an entry must therefore not run the
// rule.
TEST_F(Boxes, BirthdayRuleOnlyOnTypedInput) {
    EXPECT_EQ(hm().feld(13).text(), "1.2.1980"); // shown as stored
    startEdit();
    ASSERT_TRUE(hm().feld(13).setFocus());
    // Emptying the box first makes the typed text start from nothing. "120" then leaves "12.", and
    // the next typing continues behind it to give "12.03.1980".
    hm().feld(13).setText(QString());
    typeInto(hm().feld(13), QStringLiteral("120"));
    EXPECT_EQ(hm().feld(13).text(), "12.");
    typeInto(hm().feld(13), QStringLiteral("03.1980"));
    EXPECT_EQ(hm().feld(13).text(), "12.03.1980");
}

TEST_F(Boxes, LengthRuleKeepsTheFirstCharactersWithANotice) {
    startEdit();
    // The rule also holds for text set by code, not only for typed keys. Of 70 characters the
    // first 50 stay, and the caret ends up behind the last of them.
    hm().feld(4).setText(QString(70, QLatin1Char('x')));
    EXPECT_EQ(hm().feld(4).text().size(), 50);
    EXPECT_EQ(hm().feld(4).selStart(), 50);
    EXPECT_EQ(forms().get<Message>().label1.caption(),
              "Das Feld Nachname: verfügt nur über  50 Schriftzeichen");
    // One character over the limit is enough to trigger the cut. The focus has to be in the
    // shortened box afterwards, so the notice must not keep it.
    hm().feldnum(0).setText(QString(51, QLatin1Char('y')));
    EXPECT_EQ(hm().feldnum(0).text().size(), 50);
    EXPECT_TRUE(hm().feldnum(0).hasFocus());
    // Only the beginning and the end of this notice are compared; the field name between them is
    // left open.
    EXPECT_TRUE(forms().get<Message>().label1.caption().startsWith("O campo "));
    EXPECT_TRUE(forms().get<Message>().label1.caption().endsWith(" suporta somente  50 caractéres"));
}

TEST_F(Boxes, FocusOutsideAnEditGoesToTheEditButton) {
    tick("SSCheck4", true);
    tick("SSCheck7", true);
    // The list of recorded sounds keeps growing, so its length is taken before the focus change
    // and mid(played) yields just the sounds this step added.
    const auto played = plat::sys::Sound::recorded().size();
    hm().feld(5).setFocus();
    EXPECT_TRUE(hm().AdresseAendern.hasFocus());
    // The label still names the box that was asked for, although the focus has already moved on to
    // the edit button. Boxes of the feldbank group are named with a prefix, as in "Bank 1".
    EXPECT_EQ(hm().ctl<Label>("Label10").caption(), "5");
    // The reminder plays the missing file's default sound.
    EXPECT_EQ(plat::sys::Sound::recorded().mid(played), QStringList({work("pleaseedit.wav"), "beep"}));
    hm().feldbank(1).setFocus();
    EXPECT_EQ(hm().ctl<Label>("Label10").caption(), "Bank 1");
}

TEST_F(Boxes, WhiteBoxesAndFocusColourDuringAnEdit) {
    tick("Check3D10", true);
    startEdit();
    // Both colours are read after the edit has begun and before the box gets the focus, so they
    // are the values that leaving the box must bring back.
    const OleColor back = hm().feld(5).backColor();
    const OleColor caption = hm().beschreibung(5).foreColor();
    hm().feld(5).setFocus();
    EXPECT_EQ(hm().feld(5).backColor(), 0xFFFFFFu);
    hm().feld(6).setFocus();
    EXPECT_EQ(hm().feld(5).backColor(), back);
    EXPECT_EQ(hm().beschreibung(5).foreColor(), caption);
}

// A pick list file is named after a caption the user can change, so the name must never lead out
// of the folder. Separators, dots and control characters drop out along with the closing colon:
// "../../etc/x:" becomes "etcx". A caption with nothing left, such as "..:", still gives a path
// inside the folder, "/w/.txt".
TEST(PickListTest, FileNamesStayInTheWorkingFolder) {
    const struct {
        QString caption;
        const char* file;
    } cases[] = {{"Stadt:", "/w/Stadt.txt"},
                 {"../../etc/x:", "/w/etcx.txt"},
                 {"a/b\\c:", "/w/abc.txt"},
                 {"..:", "/w/.txt"},
                 {".hidden:", "/w/hidden.txt"},
                 {QStringLiteral("Sta\0dt/../x:"), "/w/Stadtx.txt"},
                 {QStringLiteral(".\r\n.\t/Tel:"), "/w/Tel.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(PickListFile::filePath("/w", PickListFile::fieldName(c.caption)), c.file);
    }
}

// An empty value ends the list, so "Essen" behind it is not read. Counting respects case: "Bonn"
// is found twice and the third entry's "bonn" is left out, while "Celle" gets 0 instead of being
// dropped. A missing file reads as an empty list.
TEST_F(Boxes, PickListReadsToTheFirstEmptyValueAndCountsExactly) {
    QFile f(work("Stadt.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Bonn\"\r\n\"Celle\"\r\n\"\"\r\n\"Essen\"\r\n");
    f.close();
    EXPECT_EQ(PickListFile::read(work("Stadt.txt"), 10000).values, QStringList({"Bonn", "Celle"}));
    EXPECT_EQ(PickListFile::count(vm().AddressRs, "Stadt", {"Bonn", "Celle"}), QVector<int>({2, 0}));
    EXPECT_TRUE(PickListFile::read(work("missing.txt"), 10000).values.isEmpty());
}

// Line i of the file belongs to caption i, and fixed captions use up their line without taking it.
// Captions 0 and 10 therefore keep "Schluessel:" and "Stadt:" although the file offers L0 and L10,
// and caption 13 still gets L13. The lines after L24 have no caption to go to.
TEST_F(Boxes, CaptionFilesReadWithTheirFixedSets) {
    QFile f(work("ten.den"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 30; ++i)
        f.write(QStringLiteral("\"L%1\"\r\n").arg(i).toLatin1());
    f.close();
    forms().get<Hauptmaske>();
    dialogs().answerOpen(work("ten.den"));
    clickOn(*hm().control("abrirdenominacao"));
    EXPECT_EQ(hm().beschreibung(0).caption(), "Schluessel:");
    EXPECT_EQ(hm().beschreibung(3).caption(), "L3");
    EXPECT_EQ(hm().beschreibung(13).caption(), "L13");
    EXPECT_EQ(hm().beschreibung(24).caption(), "L24");
    EXPECT_EQ(hm().beschreibung(10).caption(), "Stadt:");

    // A shorter file: the rest take what the last read put into their slots.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"A\"\r\n\"B\"\r\n\"C\"\r\n\"D\"\r\n");
    f.close();
    // Changing the caption by hand shows where the missing lines come from: the four-line file
    // does not reach slot 20, and the caption returns to L20 from the earlier read instead of
    // staying "changed".
    hm().beschreibung(20).setCaption(QStringLiteral("changed"));
    dialogs().answerOpen(work("ten.den"));
    clickOn(*hm().control("abrirdenominacao"));
    EXPECT_EQ(hm().beschreibung(3).caption(), "D");
    EXPECT_EQ(hm().beschreibung(20).caption(), "L20");

    // A cancelled dialog does nothing.
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(*hm().control("abrirdenominacao"));
    EXPECT_EQ(hm().beschreibung(3).caption(), "D");
}

// While browsing the captions are disabled: a click renames nothing. A double click on the
// font-size picture ends on its double-click size, with no second click after it.
TEST_F(Boxes, DisabledCaptionsTakeNoClickAndTheFontPictureEndsOnItsDoubleClick) {
    ASSERT_FALSE(hm().beschreibung(22).enabled());
    const QString caption = hm().beschreibung(22).caption();
    clickOn(hm().beschreibung(22));
    EXPECT_EQ(hm().beschreibung(22).caption(), caption);

    // A single click sets 9 and a double click 8, so the two outcomes can be told apart.
    Control& sizes = *hm().control("Image4");
    clickOn(sizes);
    EXPECT_DOUBLE_EQ(hm().feld(4).fontSize(), 9);
    doubleClickOn(sizes);
    EXPECT_DOUBLE_EQ(hm().feld(4).fontSize(), 8);
}

TEST_F(Boxes, SavingCaptionsAsksBeforeReplacingAndReportsFailures) {
    // Captions 17 to 24 are the ones put back to their stored texts, so the results below do not
    // depend on what an earlier read or rename left there.
    for (int i = 17; i <= 24; ++i)
        hm().beschreibung(i).setCaption(FieldCaptionFile::storedCaption(i));
    startEdit();
    dialogs().answerInputBox(QStringLiteral("Postbox:"), QStringLiteral("Benennung eingeben"));
    clickOn(hm().beschreibung(22));
    // An empty answer counts as no new name, so caption 21 keeps "Passport:".
    dialogs().answerInputBox(QString());
    clickOn(hm().beschreibung(21));
    clickOn(hm().beschreibung(5)); // fixed captions ask nothing
    EXPECT_EQ(hm().beschreibung(22).caption(), "Postbox:");
    EXPECT_EQ(hm().beschreibung(21).caption(), "Passport:");

    const QString path = work("standart.den");
    dialogs().answerSave(path);
    clickOn(*hm().control("salvarden"));
    QStringList values;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(path, values));
    // One value is written for each caption from 0 to 24, fixed ones included, so the position in
    // the file equals the caption's number.
    ASSERT_EQ(values.size(), 25);
    EXPECT_EQ(values[22], "Postbox:");

    // The new caption exists only on the screen. After No to replacing the file, the value read
    // back must still be "Postbox:".
    hm().beschreibung(22).setCaption(QStringLiteral("Other:"));
    dialogs().answerSave(path);
    dialogs().answerMsgBox(vbNo,
                           QStringLiteral("Bestehende Datei: ") + path + QStringLiteral("überschreiben ?"));
    clickOn(*hm().control("salvarden"));
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbDefaultButton2);
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(path, values));
    EXPECT_EQ(values[22], "Postbox:");

    // The folder does not exist, so the file cannot be created and the window has to report that
    // it was not saved.
    dialogs().answerSave(work("no/such/folder/x.den"));
    dialogs().answerMsgBox(vbOK, QStringLiteral("nicht gespeichert"));
    clickOn(*hm().control("salvarden"));

    dialogs().cancelCommon(CommonDialogKind::Save);
    clickOn(*hm().control("salvarden"));
}

// The database is opened exclusively and read-only, so a filter that opened the file again could
// fail or come back with other rights. The handle must be the same one before and after filtering.
TEST_F(Boxes, TypeFilterUsesTheOpenHandle) {
    openAddresses(
        {{{"Vorname", "A"}, {"Typ", "0001000"}}, {{"Vorname", "B"}, {"Typ", "1000000"}}, {{"Vorname", "C"}}},
        {}, plat::db::OpenMode::ExclusiveReadOnly);
    const plat::db::Database before = vm().AddressDb;
    hm().Typenliste(3).setCaption(QStringLiteral("Kunde"));
    clickOn(hm().Selector(3));
    EXPECT_TRUE(vm().AddressDb.sameAs(before));
    EXPECT_TRUE(vm().AddressDb.isReadOnly());
    EXPECT_EQ(vm().AddressRs.recordCount(), 1);
    EXPECT_EQ(vm().RecordFilter, "[Typ] like '???1??\?'");
    EXPECT_EQ(hm().InfoTipo.caption(), "Kunde");
    clickOn(hm().InfoTipo);
    EXPECT_EQ(vm().AddressRs.recordCount(), 3);
    EXPECT_EQ(hm().InfoTipo.caption(), "Alle Einträge");

    // A filter that cannot be built keeps the table as it was.
    const plat::db::Recordset rs = vm().AddressRs;
    // A table name that does not exist makes the query fail. The old recordset must stay in use
    // and the pattern stay empty, so that the window never claims a filter it does not apply.
    vm().AddressTableName = QStringLiteral("Gone");
    dialogs().answerMsgBox(vbOK, QStringLiteral("Typfilter"));
    clickOn(hm().Selector(0));
    EXPECT_TRUE(vm().AddressRs.sameAs(rs));
    EXPECT_EQ(vm().TypeFilterPattern, "");
}

TEST_F(Boxes, TypeNamesThroughTheNamingBoxes) {
    clickOn(*hm().control("menutipo"));
    EXPECT_TRUE(hm().Text2.visible());
    hm().Text2.setText(QStringLiteral("Freunde"));
    clickOn(*hm().control("Command6"));
    EXPECT_EQ(hm().Typenliste(0).caption(), "Freunde");
    EXPECT_EQ(vm().TypeNames[0], "Freunde");
    EXPECT_FALSE(hm().Text2.visible());
    // Opening the box again and leaving through Command2 discards the typed "Feinde": the box
    // returns to the stored name and the type keeps it.
    clickOn(*hm().control("menutipo"));
    hm().Text2.setText(QStringLiteral("Feinde"));
    clickOn(*hm().control("Command2"));
    EXPECT_EQ(hm().Text2.text(), "Freunde");
    EXPECT_EQ(hm().Typenliste(0).caption(), "Freunde");
}

TEST_F(Boxes, PasteOnlyAfterACopyAndStoredWithTheOpenEntry) {
    startEdit();
    clickOn(*hm().control("Menucolar")); // nothing copied yet: the entry stays as it is
    EXPECT_EQ(hm().feld(5).text(), "Anna");
    clickOn(hm().AdresseAendernAbbruch);

    clickOn(*hm().control("menucopy"));
    clickOn(*hm().control("EinznachHinten"));
    clickOn(*hm().control("Menucolar")); // browse state: nothing
    EXPECT_EQ(hm().feld(5).text(), "Bernd");
    startEdit();
    clickOn(*hm().control("Menucolar"));
    EXPECT_EQ(hm().feld(5).text(), "Anna");
    // Pasting replaces the types as a whole and does not merge them: Bernd's own tick in box 1
    // goes and Anna's in box 0 comes. Only the OK click below writes this to entry 2.
    EXPECT_EQ(hm().Typenliste(0).value(), 1);
    EXPECT_EQ(hm().Typenliste(1).value(), 0);
    clickOn(hm().AdresseAendern);
    EXPECT_EQ(stored(2, "Vorname"), "Anna");
    EXPECT_EQ(stored(2, "Typ"), "1000000");
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// Without the option each ticked type gets its own pattern, joined by OR, so "1000000" matches.
// With the option both ticks go into one pattern, which needs both types, as in "1010000". The
// ticks survive closing and showing the window again, and leaving with Escape also ends with
// criteria built from them.
TEST_F(Boxes, PersonalTypeChoiceBuildsTheCriteria) {
    auto* f = static_cast<TypenlisteBenutzerdefiniert*>(forms().byName("TypenlisteBenutzerdefiniert"));
    ASSERT_NE(f, nullptr);
    f->Typenliste(0).setValue(1);
    f->Typenliste(2).setValue(1);
    clickOn(f->ok);
    EXPECT_EQ(vm().SelectionCriteria, "[Typ] like '1?????\?' OR [Typ] like '??1???\?'");
    f->BenutzertypenlisteOption1.setValue(true);
    f->show();
    typeKey(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->isShown());
    EXPECT_EQ(vm().SelectionCriteria, "[Typ] like '1?1???\?'");
}

} // namespace
} // namespace velmora::test

/*
 * Checks the tools around the entry: value sum, printing into a PDF file, starting other programs,
 * copying bank numbers, clock, privacy screen and status hints. Program starts are read from the
 * recorder the fixture switched on, and clearRecorded separates the steps of a test. Answers to
 * dialogs must be queued before the click that opens them. The timers are driven by calling tick()
 * directly, so no test waits for time to pass.
 */
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/Clipboard.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Timer.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/ProgramStarter.h"
#include "tests/support/PdfFile.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/MainMenus.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/settings/config.h"

#include <QFile>
#include <QTest>

namespace velmora::test {

using namespace plat::forms;
using plat::sys::ProgramStarter;
using suite::test::choose;
using suite::test::clickOn;
using suite::test::moveOver;

namespace {

class ToolsTest : public MainWindowTest {
protected:
    // Holds the starts since SetUp or the last clearRecorded, oldest first.
    QList<ProgramStarter::Start> starts() { return ProgramStarter::recorded(); }
};

} // namespace

// The sum is 12.5 + 7 = 19.5, shown with two decimals and the set separator as "19,50". Text that
// is no number and a null field add 0 but still count as entries, so the label says 4.
TEST_F(ToolsTest, ValueSumReadsPointAndCommaAsDecimalSign) {
    openAddresses({{{"Texto", "12,5"}}, {{"Texto", "7"}}, {{"Texto", "abc"}}, {{"Texto", QVariant()}}});
    vm().DecimalSeparator = QStringLiteral(",");
    dialogs().answerMsgBox(vbOK, "Summe aller Einträge im Feld Wert");
    clickOn(ctl("menuvalor"));
    EXPECT_EQ(dialogs().last().prompt, "Summe aller Einträge im Feld Wert \r19,50");
    EXPECT_EQ(hm().Label8.caption(), "4 Einträge");
    // Reading stops at the first character that cannot belong to the number, so "1,5x" gives 1.5.
    // Point and comma both work here, whatever DecimalSeparator holds.
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {"1,5x", 1.5}, {"-3", -3}, {"abc", 0}, {"", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(MainMenus::leadingValue(QString::fromLatin1(text)), value) << text;
}

// No dialog answer is queued, as no message is expected, and the status label must keep its text.
TEST_F(ToolsTest, ValueSumOnAnEmptyTableSaysNothing) {
    openAddresses({});
    const QString before = hm().Label8.caption();
    clickOn(ctl("menuvalor"));
    EXPECT_EQ(hm().Label8.caption(), before);
}

TEST_F(ToolsTest, APdfFileChosenUnderPrinterSetUpTakesTheNextPrintout) {
    openAddresses({{{"Nachname", "Meier"}}});
    const QString pdf = work("eintrag.pdf");
    // The set-up is cancelled once before it is confirmed, which shows that a cancelled dialog
    // does not get in the way of the next one.
    dialogs().cancelCommon(CommonDialogKind::Printer);
    choose(hm().ctl<Menu>(QStringLiteral("confimp")));
    dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
        EXPECT_EQ(s.flags, 64); // the set-up dialog
        // The path chosen here must outlast the dialog, because the file is written only by the
        // print command on the page further down.
        s.print.printToFile = pdf;
        return true;
    });
    choose(hm().ctl<Menu>(QStringLiteral("confimp")));
    EXPECT_FALSE(QFile::exists(pdf)) << "the set-up prints nothing";

    choose(hm().ctl<Menu>(QStringLiteral("infoprint"))); // the entry's page
    // The menu item opens the page as a window of its own; its print button then asks before it
    // prints.
    Form* page = forms().loadedByName(QStringLiteral("Form6"));
    ASSERT_NE(page, nullptr);
    dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
    clickOn(*page->control(QStringLiteral("Command4")));
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 1);
}

TEST_F(ToolsTest, CalculatorAndExtraProgramStartByPath) {
    clickOn(ctl("menucalc"));
    ASSERT_EQ(starts().size(), 1);
    EXPECT_EQ(starts()[0].program, MainMenus::calculatorPath());
    EXPECT_TRUE(starts()[0].program.endsWith("/zifra7"));
    ProgramStarter::clearRecorded();
    clickOn(ctl("progshow")); // no program chosen: nothing
    EXPECT_TRUE(starts().isEmpty());
    // The whole text is taken as the path of one program. Blank and semicolon neither split it
    // into arguments nor start a second command, so the argument list stays empty.
    forms().get<config>().Text18.setText(QStringLiteral("/opt/tool; rm -rf ~"));
    clickOn(ctl("progshow"));
    ASSERT_EQ(starts().size(), 1);
    EXPECT_EQ(starts()[0].program, "/opt/tool; rm -rf ~");
    EXPECT_TRUE(starts()[0].arguments.isEmpty());
}

TEST_F(ToolsTest, BankHomePageGoesToItsProgramAsOneArgument) {
    openAddresses({{}}); // the boxes take the table's column lengths
    // The program is looked up by the address's ending, here htm, and the ^.htm part of the entry
    // stands for the file to open.
    plat::sys::ProfileFile::writeString("win.ini", "Extensions", "htm", "/usr/bin/surfer ^.htm");
    // The blank in the address shows that it is handed over as one argument and not split.
    const QString address = QStringLiteral("http://bank.example/a b.htm");
    hm().feldbank(2).setText(address);
    clickOn(ctl("Command1")); // the bank page holds the button
    clickOn(ctl("Command11"));
    ASSERT_EQ(starts().size(), 1);
    EXPECT_EQ(starts()[0], (ProgramStarter::Start{"/usr/bin/surfer", {address}}));
    ProgramStarter::clearRecorded();
    // No program is entered for this address, so the desktop's own opener gets it, unchanged.
    hm().feldbank(2).setText(QStringLiteral("www.bank.example"));
    clickOn(ctl("Command11"));
    ASSERT_EQ(starts().size(), 1);
    EXPECT_EQ(starts()[0], (ProgramStarter::Start{ProgramStarter::desktopOpener(), {"www.bank.example"}}));
    ProgramStarter::clearRecorded();
    hm().feldbank(2).setText({});
    clickOn(ctl("Command11"));
    EXPECT_TRUE(starts().isEmpty());
}

// Outside an edit a bank box hands its focus on at once; the copy still takes its whole
// text, which stays selected.
TEST_F(ToolsTest, TheCopyButtonsPutTheWholeBankNumberOnTheClipboard) {
    // The first row is empty and the second holds the bank code and a null account number, so the
    // window has to move on one row before copying.
    openAddresses({{}, {{"BankLeitZahl", "10020030"}, {"Kontonummer", QVariant()}}});
    hm().show();
    hm().activateWindow();
    // Focus moves between boxes only in an active window, and the copy relies on the focus
    // handling.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hm()));
    clickOn(ctl("EinznachHinten")); // browsing: the boxes hand their focus to "Bearbeiten"
    ASSERT_TRUE(hm().AdresseAendern.enabled());
    clickOn(ctl("Command1")); // the bank page holds the buttons
    const struct {
        const char* button;
        int box;
        const char* copied;
    } cases[] = {{"Command12", 0, "10020030"}, {"Command13", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A known old text shows that copying the empty account number really replaces the
        // clipboard instead of leaving it alone.
        Clipboard::setText(QStringLiteral("alt"));
        clickOn(ctl(QString::fromLatin1(c.button)));
        EXPECT_EQ(Clipboard::getText(), QString::fromLatin1(c.copied));
        EXPECT_EQ(hm().feldbank(c.box).selStart(), 0);
        // The selection covers the whole text: 8 characters for the bank code, 0 for the empty
        // account number.
        EXPECT_EQ(hm().feldbank(c.box).selLength(), int(qstrlen(c.copied)));
    }
}

// A right click on the button asks for a program for the address's ending, here xyz. Cancelling
// the file dialog must leave win.ini without an entry, so the lookup returns its default "none".
// The second round chooses a program and must store it with the ending as placeholder.
TEST_F(ToolsTest, CancelledProgramChoiceRegistersNothing) {
    openAddresses({{}}); // the boxes take the table's column lengths
    hm().feldbank(2).setText(QStringLiteral("bank.xyz"));
    dialogs().answerMsgBox(vbOK, "Zu verknüpfende Datei bank.xyz");
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(ctl("Command1")); // the bank page holds the button
    clickOn(ctl("Command11"), Qt::RightButton);
    EXPECT_EQ(plat::sys::ProfileFile::getString("win.ini", "Extensions", "xyz", "none", 255), "none");
    dialogs().answerMsgBox(vbOK, "Zu verknüpfende Datei bank.xyz");
    dialogs().answerOpen("/usr/bin/surfer");
    clickOn(ctl("Command11"), Qt::RightButton);
    EXPECT_EQ(plat::sys::ProfileFile::getString("win.ini", "Extensions", "xyz", "none", 255),
              "/usr/bin/surfer ^.xyz");
    EXPECT_EQ(ctl("progname").get("Caption").toString(), "/usr/bin/surfer");
}

// The expected texts hold only while the test clock stands at the moment they name. One tick fills
// the date panel, the time panel and WeekdayName together.
TEST_F(ToolsTest, ClockShowsWeekdayDateAndTime) {
    hm().ctl<Timer>(QStringLiteral("Timer1")).tick();
    EXPECT_EQ(ctl("panel3d7").get("Caption").toString(), "Samstag, 14.03.2026");
    EXPECT_EQ(ctl("Panel3d5").get("Caption").toString(), "10:30:00");
    EXPECT_EQ(vm().WeekdayName, "Samstag");
}

// Goes through the conditions one at a time: option off, option on with an edit open, then option
// on without an edit. Only the last tick may show the screen.
TEST_F(ToolsTest, PrivacyScreenComesOnlyWithTheOptionAndNoOpenEntry) {
    auto& minute = hm().ctl<Timer>(QStringLiteral("Timer2"));
    minute.tick();
    EXPECT_FALSE(MainWindowMode::privacyShown(hm()));
    forms().get<config>().SSCheck8.setValue(1);
    markEditOpen(true, false);
    minute.tick();
    EXPECT_FALSE(MainWindowMode::privacyShown(hm()));
    markEditOpen(false, false);
    // A page left open must be closed by the privacy screen, and its button must lose the red
    // colour.
    clickOn(ctl("Command1"));
    minute.tick();
    EXPECT_TRUE(MainWindowMode::privacyShown(hm()));
    EXPECT_FALSE(hm().Bankverbindung.visible());
    EXPECT_EQ(ctl("Command1").foreColor(), 0);
    // Typing into the quick search hides it; the page stays closed.
    hm().Text1.setText(QStringLiteral("M"));
    EXPECT_FALSE(MainWindowMode::privacyShown(hm()));
    EXPECT_FALSE(hm().Bankverbindung.visible());
}

TEST_F(ToolsTest, HintsOfTheStatusLine) {
    openAddresses({{}}); // the boxes take the table's column lengths
    const std::pair<const char*, const char*> cases[] = {
        {"Label8", "Bearbeitungsstatus"},
        {"Panel3d5", "Systemzeit"},
        {"Label18", ""},
        {"Command3D1", "Sicherheitskopie und Programm beenden"}};
    for (const auto& [control, hint] : cases) {
        // The filler text shows that a control without a hint, such as Label18, clears the line
        // and does not just leave it as it was.
        MainWindowMode::setStatus(hm(), QStringLiteral("x"));
        moveOver(ctl(QString::fromLatin1(control)));
        EXPECT_EQ(MainWindowMode::status(hm()), QString::fromUtf8(hint)) << control;
    }
    // This hint includes the current content of the box, so the number is set before the pointer
    // moves over the button.
    hm().feldbank(1).setText(QStringLiteral("4711"));
    clickOn(ctl("Command1")); // the bank page holds the button
    moveOver(ctl("Command13"));
    EXPECT_EQ(MainWindowMode::status(hm()), "Kontonummer kopieren: 4711");
}

} // namespace velmora::test

#include "tests/velmora/letters/LettersFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "tests/support/CutInsideRead.h"
#include "tests/support/FileAsItWas.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfFile.h"
#include "tests/support/UserActions.h"
#include "tests/support/WatchingSurface.h"
#include "velmora/labels/LabelLines.h"
#include "velmora/labels/etiquet.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malaview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

namespace velmora::test {
namespace {

using namespace plat::forms;

class ListPrint : public LettersTest {
protected:
    void SetUp() override {
        LettersTest::SetUp();
        openLetters(QStringLiteral("7"));
        auto& labels = forms().get<etiquet>();
        // The layout window's initial values (the empty settings of a first start blank them).
        const std::pair<const char*, const char*> initial[] = {
            {"Text1", "3"},   {"Text2", "3"},  {"Text3", "0.3"},   {"Text4", "0.3"},    {"Text5", "0"},
            {"Text6", "0"},   {"tabh", "4.5"}, {"dishor", "0.1"},  {"disver", "0.1"},   {"Quantidade", "1"},
            {"colunas", "1"}, {"Text7", "12"}, {"Text8", "ARIAL"}, {"Text10", "Tel.:"}, {"Text15", "Cel.:"}};
        for (const auto& [box, value] : initial)
            layout(box, QString::fromLatin1(value));
        labels.ctl<ComboBox>("Combo1", 0).setListIndex(LabelLines::choices().indexOf("Vorname + Nachname"));
        labels.ctl<ComboBox>("Combo1", 1).setListIndex(LabelLines::choices().indexOf("Telefon"));
        openSerialLetters();
        typeKey(letters().Schnelleauswahlliste, Qt::Key_F3);
    }
    void layout(const char* box, const QString& value) {
        forms().get<etiquet>().ctl<TextBox>(box).setText(value);
    }
    ListBox& list() { return letters().Schnelleauswahlliste; }
    // Back in the main window, the PDF file chosen in its printer set-up, and the serial
    // letters handed to the print window again.
    void chooseAPdfFile(const QString& pdf) {
        if (forms().isLoaded<malaview>())
            typeKey(view().Command1, Qt::Key_Escape);
        forms().doEvents();
        ASSERT_TRUE(hm().isShown());
        dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
            s.print.printToFile = pdf;
            return true;
        });
        choose(hm().ctl<plat::forms::Menu>(QStringLiteral("confimp")));
        openSerialLetters();
        typeKey(list(), Qt::Key_F3);
    }
    // A whole print of the five labels to that PDF file: what a cut or failed print after it
    // must leave as it was.
    void printWholeTo(const QString& pdf) {
        chooseAPdfFile(pdf);
        if (HasFatalFailure())
            return;
        dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
        clickOn(view().Command4);
        ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 5) << "the earlier complete print";
    }
    // After a whole print to pdf, a print of the labels again on a printer that watches its
    // pages: once the second page is drawn, cut is posted to run; the run must say `said`,
    // draw no page after the cut and leave the earlier file byte for byte.
    void cutAtTheSecondPage(const QString& pdf, const char* said, std::function<void()> cut) {
        auto surface = std::make_unique<suite::test::WatchingPrinter>();
        std::function<void()>& onPage = surface->onPage;
        plat::print::installPrinter(std::move(surface));
        printer = nullptr;
        ASSERT_NO_FATAL_FAILURE(printWholeTo(pdf));
        const suite::test::FileAsItWas earlier(pdf);
        int pages = 0;
        onPage = [&] {
            if (++pages == 2)
                QTimer::singleShot(0, cut);
        };
        dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
        dialogs().answerMsgBox(vbYes, "enthält schon ein Dokument"); // the whole print before
        dialogs().answerMsgBox(vbOK, said);
        clickOn(view().Command4);
        forms().doEvents();
        EXPECT_EQ(dialogs().pending(), 0) << "the cut was not said";
        EXPECT_EQ(pages, 2) << "pages drawn after the close";
        EXPECT_TRUE(earlier.unchanged()) << suite::test::PdfFile::pageCount(pdf) << " pages delivered";
    }
};

TEST_F(ListPrint, F3HandsTheListToThePrintWindow) {
    EXPECT_TRUE(view().isShown());
    EXPECT_FALSE(hm().isShown());
    EXPECT_EQ(letters().Label9.caption(), "DRUCK");
    // In print mode a click loads the entry's fields and leaves the main window alone.
    clickRow(list(), 1);
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(vm().CurrentRecordFields[4], "Müller");
    typeKey(view().Command1, Qt::Key_Escape);
    forms().doEvents();
    EXPECT_FALSE(forms().isLoaded<malaview>());
    EXPECT_EQ(letters().Label9.caption(), "");
    EXPECT_TRUE(hm().isShown());
    // The main set is on the entry the main window shows again.
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 1);
}

// The status line is the window's foot, across its width, at the screen's size it opens
// with, made smaller, and maximised.
TEST_F(ListPrint, TheStatusLineKeepsToTheFootOfTheWindow) {
    malaview& w = view();
    const auto expectAtTheFoot = [this, &w] {
        forms().doEvents();
        EXPECT_NEAR(w.Panel3D1.top() + w.Panel3D1.height(), w.scaleHeight(), 15);
        EXPECT_NEAR(w.Panel3D1.width(), w.scaleWidth(), 15);
    };
    expectAtTheFoot();
    w.move(0, 0, 6000, 4000);
    expectAtTheFoot();
    w.showMaximized();
    expectAtTheFoot();
}

TEST_F(ListPrint, PrintsTheMarkedPartAsLabels) {
    clickOn(view().Command6); // "Teile"
    EXPECT_TRUE(view().Command5.visible());
    dialogs().answerMsgBox(vbOK, "Der Anfang der zu druckenden Liste wurde definiert");
    doubleClickRow(list(), 1);
    EXPECT_EQ(view().Text1.text(), "1");
    clickRow(list(), 2);
    EXPECT_EQ(view().Label6.caption(), "2");
    clickOn(view().Label6);
    dialogs().answerMsgBox(vbYes, "Drucken 2 Einträge");
    clickOn(view().Command4);
    EXPECT_EQ(printedTexts(), (QStringList{"Hans Müller", "Tel.:", "Mary O'Neil", "Tel.:"}));
    // After the run: the part count as marked, only the range button of the mode, unlocked.
    EXPECT_EQ(view().Label6.caption(), "2");
    EXPECT_TRUE(view().Command5.visible());
    EXPECT_FALSE(view().Command6.visible());
    EXPECT_TRUE(view().Command1.visible());
    EXPECT_FALSE(letters().Command3D2.visible());
    EXPECT_TRUE(letters().Command3D1.visible());
    EXPECT_TRUE(letters().AZCHECK.enabled());
    EXPECT_FALSE(letters().Label17.visible());
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 1);
    EXPECT_EQ(shown(), "1");
}

TEST_F(ListPrint, AllResetsThePartAndTheQuestionCountsFromTheStart) {
    clickOn(view().Command6);
    dialogs().answerMsgBox(vbOK, "Der Anfang");
    doubleClickRow(list(), 3);
    clickRow(list(), 4);
    EXPECT_EQ(view().Label6.caption(), "2");
    clickOn(view().Command5); // "Alles"
    EXPECT_EQ(view().Label6.caption().trimmed(), "");
    EXPECT_EQ(view().Text1.text(), "0");
    clickOn(view().Command6);
    dialogs().answerMsgBox(vbOK, "Der Anfang");
    doubleClickRow(list(), 2);
    clickOn(view().Label6);
    dialogs().answerMsgBox(vbNo, "Drucken 3 Einträge");
    clickOn(view().Command4);
    EXPECT_TRUE(printer->documents().empty());
}

TEST_F(ListPrint, WithoutAPrinterOneMessageAndNothingIsWalked) {
    printer->setFailing(true);
    const int before = list().listIndex();
    dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
    dialogs().answerMsgBox(vbOK, "Die Etiketten wurden nicht gedruckt: Der Drucker ist nicht bereit.");
    clickOn(view().Command4);
    EXPECT_EQ(list().listIndex(), before);
    EXPECT_TRUE(view().Command1.visible());
}

TEST_F(ListPrint, AfterAFailedRunAPdfFileChosenInThePrinterSetUpTakesTheLabels) {
    plat::print::installPrinter(nullptr); // the system printer, as the program starts with it
    printer = nullptr;
    if (plat::print::PrinterSurface::printerNames().isEmpty()) {
        // The message says where a printer (or a file) is chosen.
        dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
        dialogs().answerMsgBox(vbOK, "Drucker einstellen");
        clickOn(view().Command4);
    }
    const QString pdf = work(QStringLiteral("serienbrief.pdf"));
    chooseAPdfFile(pdf);
    if (HasFatalFailure())
        return;
    dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
    clickOn(view().Command4);
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 5); // one label a sheet
}

TEST_F(ListPrint, LabelsFillColumnsThenPages) {
    layout("Text2", "3");
    layout("Text6", "1");
    layout("dishor", "0");
    layout("colunas", "2");
    layout("Quantidade", "1");
    dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
    clickOn(view().Command4);
    ASSERT_EQ(printer->documents().size(), 1u);
    const auto& pages = printer->documents().back();
    ASSERT_EQ(pages.size(), 3u);
    const auto second = pages[1].texts();
    const auto name =
        std::find_if(second.begin(), second.end(), [](const auto& t) { return !t.text.isEmpty(); });
    ASSERT_NE(name, second.end());
    EXPECT_EQ(name->text, "Mary O'Neil");
    EXPECT_NEAR(name->from.y(), 567 + 170, 1); // top margin and text offset again
    EXPECT_EQ(letters().Label15.caption(), "3");
}

TEST_F(ListPrint, EscDuringAPreviewStopsItAndClosesAfterwards) {
    layout("Text11", "29.7");
    layout("Text14", "21");
    letters().Label5.setCaption(QStringLiteral("9"));
    clickOn(view().Command1);
    EXPECT_EQ(view().Label1.caption(), "5");    // one label a sheet with the initial layout
    EXPECT_EQ(letters().Label5.caption(), "9"); // the list window's column count is the printer's
    EXPECT_FALSE(view().image().isNull());
    // Esc arrives while the run lets events through.
    QCoreApplication::postEvent(&view(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    clickOn(view().Command1);
    forms().doEvents();
    EXPECT_FALSE(forms().isLoaded<malaview>());
    EXPECT_EQ(letters().Label9.caption(), "");
    EXPECT_TRUE(letters().Command3D1.visible());
    EXPECT_TRUE(hm().isShown());
}

TEST_F(ListPrint, AnUnprintableLayoutIsRefusedBeforeTheRun) {
    layout("Text1", "99999999");
    dialogs().answerMsgBox(vbYes, "Drucken");
    dialogs().answerMsgBox(vbOK, "nicht gedruckt werden");
    clickOn(view().Command4);
    EXPECT_TRUE(printer->documents().empty());
}

// A label print to a PDF file that holds an earlier complete print, a close box clicked at its
// second page: the print stops there, nothing is delivered, the earlier file stays byte for
// byte, and the cut is said.
TEST_F(ListPrint, AClosedWindowCutsALabelPrint) {
    const QString pdf = work(QStringLiteral("serienbrief.pdf"));
    const struct {
        const char* name;
        std::function<Form&()> window;
    } cases[] = {
        {"the print window", [this]() -> Form& { return view(); }},
        {"the list", [this]() -> Form& { return letters(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            cutAtTheSecondPage(pdf, "Der Druck wurde abgebrochen: das Fenster wurde geschlossen",
                               [&] { suite::test::closeByFrame(c.window()); }));
        EXPECT_EQ(QDir(workDir()).entryList({QStringLiteral("*.pdf*")}, QDir::Files),
                  QStringList({"serienbrief.pdf"}))
            << "a part left beside it";
    }
}

// A label print whose file cannot be written whole (the file size limit, as on a full disk):
// nothing is delivered, the earlier print stays byte for byte, and the window says why.
TEST_F(ListPrint, ALabelPrintWhoseWriteFailedLeavesTheEarlierFileAndSaysWhy) {
    const QString pdf = work(QStringLiteral("serienbrief.pdf"));
    plat::print::installPrinter(std::make_unique<suite::test::WatchingPrinter>());
    printer = nullptr;
    ASSERT_NO_FATAL_FAILURE(printWholeTo(pdf));
    const suite::test::FileAsItWas earlier(pdf);
    {
        suite::test::FileSizeLimit limit(rlim_t(QFileInfo(pdf).size() / 2));
        dialogs().answerMsgBox(vbYes, "Drucken 5 Einträge");
        dialogs().answerMsgBox(vbYes, "enthält schon ein Dokument");
        dialogs().answerMsgBox(vbOK, "Die Etiketten konnten nicht gedruckt werden: Die Datei " + pdf +
                                         " konnte nicht geschrieben werden.");
        clickOn(view().Command4);
    }
    EXPECT_EQ(dialogs().pending(), 0) << "the failure was not said";
    EXPECT_TRUE(earlier.unchanged());
    EXPECT_EQ(QDir(workDir()).entryList({QStringLiteral("*.pdf*")}, QDir::Files),
              QStringList({"serienbrief.pdf"}));
}

const char kInChild[] = "SUITE_LABEL_RUN_MAIN_CLOSED_IN_CHILD";

// The main window's close request from the window system (the close box, Alt+F4) during a
// label print: one close cuts the print, says so once, delivers nothing and ends the program,
// as every other way out does.
TEST_F(ListPrint, OneCloseOfTheMainWindowEndsTheProgramDuringALabelPrint) {
    if (qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "a way out of the address book: run in a process of its own";
    const QString pdf = work(QStringLiteral("serienbrief.pdf"));
    ASSERT_NO_FATAL_FAILURE(
        cutAtTheSecondPage(pdf, "Der Druck wurde abgebrochen: die Datenbank wurde geschlossen", [this] {
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                hm().windowHandle());
        }));
    EXPECT_TRUE(forms().ended()) << "a second close is needed";
    EXPECT_EQ(forms().endCode(), 0);
}

TEST_F(ListPrint, OneCloseOfTheMainWindowEndsTheProgramInAProcessOfItsOwn) {
    if (!qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP();
    suite::test::expectPassesInAProcessOfItsOwn(
        QStringLiteral("ListPrint.OneCloseOfTheMainWindowEndsTheProgramDuringALabelPrint"), kInChild);
}

} // namespace
} // namespace velmora::test

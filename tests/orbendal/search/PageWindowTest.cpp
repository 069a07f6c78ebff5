/*
 * Drives the planner's page window by button clicks and checks its margins, its preview and what
 * it prints. Printing is observed either on a recording surface, which keeps the texts of each
 * document, or through the PDF file that the system printer writes. Dialogs are scripted, so their
 * answers are queued before the click that raises them. The base fixture opens the window in
 * SetUp, while the outline tests open it themselves, because their settings file has to exist
 * before the planner starts.
 */
#include "tests/orbendal/search/SearchFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/search/Form6.h"
#include "orbendal/search/PlannerPage.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "tests/support/PdfFile.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <map>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;

// Each band includes its upper edge: 10 still gives step 10 while 10.5 gives 7, and 40 gives 2
// while 45 gives 1. Zero and negative selectors give step 0.
TEST(PlannerPageTest, TheStepSelectorChoosesTheMarginStep) {
    struct Case {
        double selector;
        int step;
    } cases[] = {{-1, 0}, {0, 0},  {0.1, 10}, {10, 10}, {10.5, 7}, {20, 7},
                 {25, 5}, {30, 5}, {35, 2},   {40, 2},  {45, 1},   {160, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PlannerPage::marginStep(c.selector), c.step) << c.selector;
}

class PageWindowTest : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        open();
    }
    // The page window as the print button shows it. outline 0 or 1 starts the planner with
    // a settings file whose item 62 (the outline mode) says so; -1 starts it without one.
    void open(int outline = -1) {
        // The raw pointer is taken before the move because installPrinter takes over the surface.
        // It must not be used once another printer has been installed.
        auto surface = std::make_unique<plat::print::RecordingSurface>();
        printer_ = surface.get();
        plat::print::installPrinter(std::move(surface));
        makeDays(
            {{"14.03.2026", {{"Titulo", "Zahnarzt"}, {"CodigoPais", "08:00:00"}, {"Celular", "Samstag"}}}});
        if (outline >= 0) {
            QFile cfg(work("Plenvo.CFG"));
            ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
            for (int item = 1; item < 62; ++item)
                cfg.write("\"\"\r\n");
            cfg.write(QByteArray::number(outline) + "\r\n");
            cfg.close();
        }
        // The day database and the settings file are both written by now, so the planner starts on
        // them. The page window is fetched only after the print button has been clicked.
        startPlanner();
        clickOn(hm().Druckbutton);
        f_ = &forms().get<Form6>();
    }
    void TearDown() override {
        // Going back to the system printer keeps this test's recording surface out of the tests
        // that follow.
        plat::print::installPrinter(nullptr);
        PlannerSearchTest::TearDown();
    }
    plat::print::RecordingSurface* printer_ = nullptr;
    Form6* f_ = nullptr;
};

TEST_F(PageWindowTest, MarginButtonsDoNothingUntilPlusAndStopAtTheirLimits) {
    ASSERT_TRUE(f_->isShown());
    EXPECT_EQ(f_->Label4.caption(), "0");
    // The starting text is remembered rather than spelled out, as the check is only that the click
    // leaves it unchanged.
    const QString left = f_->Text2.text();
    clickOn(f_->Margesqmais);
    EXPECT_EQ(f_->Text2.text(), left) << "no step before the first +";
    clickOn(f_->SSCommand1);
    EXPECT_EQ(f_->Label4.caption(), "2");
    // One click moves the margin by 1, so 21 clicks are enough to reach 20 and try one step beyond
    // it.
    for (int i = 0; i < 21; ++i)
        clickOn(f_->Margesqmais);
    EXPECT_EQ(f_->Text2.text(), "20") << "the last step past 20 cm is not taken";
    clickOn(f_->Margsupmenos);
    EXPECT_EQ(f_->Text3.text(), "-1");
    // The margin already stands at -1, so twenty more clicks would give -21 if the lower limit did
    // not hold it at -20.
    for (int i = 0; i < 20; ++i)
        clickOn(f_->Margsupmenos);
    EXPECT_EQ(f_->Text3.text(), "-20");
    clickOn(f_->SSCommand3);
    EXPECT_EQ(f_->Text2.text(), "0");
    EXPECT_EQ(f_->Text3.text(), "0");
    // A single press of SSCommand1 raised the selector to 2, so three presses downwards test that
    // it does not turn negative.
    clickOn(f_->SSCommand2);
    clickOn(f_->SSCommand2);
    clickOn(f_->SSCommand2);
    EXPECT_EQ(f_->Label4.caption(), "0") << "the selector stops at 0";
}

TEST_F(PageWindowTest, ThePagePrintsTheShownDayInTheWindowsFontAndColour) {
    // The colour number holds red in its lowest byte, so 0x0000FF is the same red as the
    // QColor(255, 0, 0) expected on the printed text.
    dialogs().answerColor(0x0000FF);
    clickOn(f_->Command2);
    dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
    dialogs().cancelCommon(plat::forms::CommonDialogKind::Printer);
    clickOn(f_->Command3);
    EXPECT_TRUE(printer_->documents().empty()) << "a cancelled printer dialog prints nothing";
    dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    clickOn(f_->Command3);
    ASSERT_EQ(printer_->documents().size(), 1u);
    const auto texts = printer_->documents().front().at(0).texts();
    QStringList got;
    for (const auto& t : texts)
        got << t.text;
    EXPECT_EQ(got.mid(0, 4), QStringList({"14.03.2026", "Samstag", "08:00:00", "Zahnarzt"}));
    // Positions are compared with the first text, so the page margins cancel out. With a font size
    // of 8 a column would be 80 units wide, putting the weekday 1520 and the time 3920 units right
    // of the date.
    const double column = f_->fontSize() * 10;
    EXPECT_NEAR(texts[1].from.x() - texts[0].from.x(), 19 * column, 1);
    EXPECT_NEAR(texts[2].from.x() - texts[0].from.x(), 49 * column, 1);
    EXPECT_EQ(texts[0].color, QColor(255, 0, 0));
    EXPECT_TRUE(texts[0].font.bold);

    // No printer dialog is scripted here, because answering No ends the job before one is shown.
    dialogs().answerMsgBox(vbNo, "Aktuelle Seite drucken ?");
    clickOn(f_->Command3);
    printer_->setFailing(true);
    dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    dialogs().answerMsgBox(vbOK, "Die Seite konnte nicht gedruckt werden: ");
    clickOn(f_->Command3);
    // The count is still that of the one successful print, so neither the declined job nor the
    // failed one left a document behind.
    EXPECT_EQ(printer_->documents().size(), 1u);
}

TEST_F(PageWindowTest, AfterAFailedPrintAPdfFileChosenInTheSetUpTakesThePageAndTheLists) {
    plat::print::installPrinter(nullptr); // the system printer, as the planner starts with it
    printer_ = nullptr;
    // An empty file name leaves the dialog's print settings as they were offered. A failure text
    // queues one more message box, which the print is expected to raise.
    const auto printPage = [this](const QString& file, const char* failure) {
        dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
        dialogs().answerCommon(plat::forms::CommonDialogKind::Printer,
                               [file](plat::forms::CommonDialogState& s) {
                                   if (!file.isEmpty())
                                       s.print.printToFile = file;
                                   return true;
                               });
        if (failure)
            dialogs().answerMsgBox(vbOK,
                                   QStringLiteral("Die Seite konnte nicht gedruckt werden: ") + failure);
        clickOn(f_->Command3);
    };
    auto& month = forms().get<malasp>();
    const auto printMonth = [&](const char* failure) {
        // The month window is opened anew for each run, before its question is answered and its
        // own print button clicked.
        clickOn(hm().Command3D10);
        dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
        if (failure)
            dialogs().answerMsgBox(vbOK, failure);
        clickOn(month.Command3D2);
    };
    // Without any printer, and to a file that cannot be written: each fails once, the list
    // saying where a printer is chosen.
    if (plat::print::PrinterSurface::printerNames().isEmpty()) {
        printMonth("im Fenster „Seite drucken“ (Knopf „Drucken“) unter „Drucker“");
        printPage({}, "Es ist kein Drucker eingerichtet und keine PDF-Datei gewählt.");
    }
    printPage(work("kein/ordner.pdf"), "Die Datei");

    // The set-up is first cancelled and then confirmed, so the file choice checked below comes
    // from the second round.
    dialogs().cancelCommon(plat::forms::CommonDialogKind::Printer);
    clickOn(f_->Command6);
    const QString pdf = work("seite.pdf");
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [pdf](plat::forms::CommonDialogState& s) {
        EXPECT_EQ(s.flags, 64); // the set-up dialog
        s.print.printToFile = pdf;
        return true;
    });
    clickOn(f_->Command6);
    EXPECT_FALSE(QFile::exists(pdf)) << "the set-up prints nothing";
    dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [pdf](plat::forms::CommonDialogState& s) {
        EXPECT_EQ(s.print.printToFile, pdf) << "the printer dialog offers the set-up's choice";
        return true;
    });
    clickOn(f_->Command3);
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 1);
    // Without the file from the page print, the page count below can only come from the month
    // list.
    QFile::remove(pdf);

    // The month list, one page a line, goes to the same file.
    printMonth(nullptr);
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), month.Schnelleauswahlliste.listCount());
    // Guards the comparison above, which would say nothing about the printout if the list were
    // empty.
    EXPECT_GT(month.Schnelleauswahlliste.listCount(), 0);
}

// The print button opens the page window with either mouse button and names it on hover.
TEST_F(PageWindowTest, CloseKeepsTheCarriedValueAndEscHides) {
    clickOn(f_->Command3D2);
    EXPECT_FALSE(f_->isShown());
    // Closing by the button stores the caption of Label3 in setting 105; it is read after the
    // window has been hidden.
    EXPECT_EQ(om().PlannerSettings[105], f_->Label3.caption());
    clickOn(hm().Druckbutton);
    ASSERT_TRUE(f_->isShown());
    typeKey(f_->Command3, Qt::Key_Escape);
    EXPECT_FALSE(f_->isShown());
    moveOver(hm().Druckbutton);
    EXPECT_EQ(hm().Panel3D3.caption(), "Aktuelle Seite Drucken / Drucker einstellen");
    clickOn(hm().Druckbutton, Qt::RightButton);
    EXPECT_TRUE(f_->isShown());
}

// The pixels of the preview that are neither the window's background (its most common
// colour) nor the red outline: the written lines.
int writtenPixels(const Form6& f) {
    QWidget* client = f.clientArea();
    QImage image(client->size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before the window is drawn over it.
    image.fill(Qt::white);
    // The window's own drawing, without the buttons on it.
    client->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    std::map<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++seen[image.pixel(x, y)];
    // The entries are compared by pixel count, not by colour. With 1000 grey, 50 red and 30 black
    // pixels, grey is taken as the background and the result is 30.
    const auto back = std::max_element(seen.begin(), seen.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    int written = 0;
    // Colours are compared exactly, so a blended pixel at the edge of a letter counts as written
    // too.
    for (const auto& [colour, count] : seen)
        if (colour != back->first && colour != qRgb(255, 0, 0))
            written += count;
    return written;
}

// SetUp goes straight to PlannerSearchTest, skipping the open() of PageWindowTest, which would
// start the planner before a test could choose its outline mode. TearDown is still the inherited
// one.
class PageOutlineTest : public PageWindowTest {
protected:
    void SetUp() override { PlannerSearchTest::SetUp(); }
};

TEST_F(PageOutlineTest, WithoutOutlineModeThePreviewWritesTheDay) {
    open(0);
    ASSERT_TRUE(f_->isShown());
    EXPECT_EQ(f_->Check1.value(), 0);
    EXPECT_GT(writtenPixels(*f_), 0);
}

// The outline mode comes only from the settings file.
TEST_F(PageOutlineTest, OutlineModeDrawsOnlyThePageButPrintsEveryLine) {
    open(1);
    ASSERT_TRUE(f_->isShown());
    EXPECT_EQ(f_->Check1.value(), 1);
    // Zero means that the preview shows nothing but background and red outline. The printout below
    // must still carry the day's texts, so the mode affects the preview only.
    EXPECT_EQ(writtenPixels(*f_), 0);
    dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    clickOn(f_->Command3);
    ASSERT_EQ(printer_->documents().size(), 1u);
    QStringList got;
    for (const auto& t : printer_->documents().front().at(0).texts())
        got << t.text;
    EXPECT_TRUE(got.contains("Zahnarzt") && got.contains("14.03.2026")) << got.join('|').toStdString();
}

} // namespace orbendal::test

/*
 * Checks the page that prints one entry: its text and picture, the values it keeps between
 * openings, its number search, and its colour, font and printer dialogs. Stored settings are
 * written before openPage, because the page takes them over when it opens; after that the tests
 * click its buttons with the dialog answers already queued. Printed output is read from the
 * documents of the fixture's recording printer. Two tests install a PrinterSurface instead and
 * look at its QPrinter and the PDF file, so they cannot use the print helper, which needs the
 * recording one.
 */
#include "tests/velmora/pages/PagesFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "tests/support/PdfFile.h"
#include "velmora/labels/LabelLayout.h"
#include "velmora/labels/LabelLines.h"
#include "velmora/labels/etiquet.h"
#include "velmora/pages/Form6.h"
#include "velmora/selection/Aform.h"
#include "velmora/settings/Message.h"

#include <QFile>
#include <QPrinter>
#include <QTest>
#include <functional>

namespace velmora::test {

using namespace plat::forms;
using plat::print::Recorded;

class RecordPageTest : public PagesTest {
protected:
    // Opens the page from the menu as a user would. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    Form6& openPage() {
        choose(hm().ctl<Menu>(QStringLiteral("infoprint")));
        auto& page = forms().get<Form6>();
        EXPECT_TRUE(page.isShown());
        return page;
    }
    // Prints with "Drucken" and returns the printed page's text runs.
    std::vector<Recorded> print(Form6& page) {
        // Counted first, so that the click must add exactly one document and the last one is
        // surely the one just printed.
        const size_t before = printer->documents().size();
        dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
        clickOn(page.Command4);
        EXPECT_EQ(printer->documents().size(), before + 1);
        // Only the first page of the last document is returned. The empty case is caught because
        // back() on an empty list is undefined.
        return printer->documents().empty() ? std::vector<Recorded>{}
                                            : printer->documents().back().front().texts();
    }
    static QStringList texts(const std::vector<Recorded>& runs) {
        QStringList out;
        for (const auto& r : runs)
            out << r.text;
        return out;
    }
};

TEST_F(RecordPageTest, PrintsTheFilledFieldsWithValuesAtColumnTwenty) {
    picture("bild.png", 120, 60);
    openAddresses({{{"Nachname", "Meier"},
                    {"Vorname", "Anna"},
                    {"Telex", "bild.png"},
                    {"TEL1", "0815"},
                    {"C1", "anna@example.org"},
                    {"Kontonummer", "4711"},
                    {"A3", "Vetter"}}});
    // Becomes the caption printed before the value of C1.
    vm().Settings[128] = QStringLiteral("E-Mail 1:");
    vm().Settings[149] = QStringLiteral("1"); // the whole picture
    auto& page = openPage();
    // An unsaved edit is printed as it stands; a long caption pushes its value to the next line.
    hm().beschreibung(5).setCaption(QStringLiteral("Ein sehr langer Vorname:"));
    forms().get<Aform>(); // the connections are read from the navigator
    clickOn(page.Impsoc);
    // No settings file yet: the picture starts at the designed zoom, "+" enlarges it.
    clickOn(page.Command1);
    // One step up from the designed zoom of 1.
    EXPECT_EQ(page.Label4.caption(), "2");

    const auto runs = print(page);
    const QStringList t = texts(runs);
    // Captions and values alternate in the order printed, so runs[0] and runs[1] are a pair, as
    // are runs[2] and runs[3]. Fields the entry leaves empty do not appear.
    EXPECT_EQ(t, (QStringList{"Nachname:", "Meier", "Ein sehr langer Vorname:", "Anna", "Tel. Res.1:", "0815",
                              "Imagen:", "bild.png", "E-Mail 1:", "anna@example.org", "03. ", "Vetter",
                              "Kontonr:", "4711"}));
    // Every value starts at tab column 20 of the font in use.
    const double column = runs[1].from.x() - runs[0].from.x();
    // Column 20 lies 19 characters after column 1: 19 * 8.25 * 10 = 1567.5.
    EXPECT_NEAR(column, 19 * 8.25 * 10, 1);
    EXPECT_NEAR(runs[3].from.x() - runs[2].from.x(), column, 1);
    // The caption has 24 characters and so runs past column 20; its value keeps the column but
    // stands on a lower line.
    EXPECT_GT(runs[3].from.y(), runs[2].from.y());
    // The picture is drawn at the margin corner, below it the text.
    const auto pictures = printer->documents().back().front().ofKind(Recorded::Kind::Picture);
    // Must hold before the first picture is read below.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GT(runs[0].from.y(), pictures[0].rect.bottom());
    // The print question was the last dialog, and no notice window was loaded.
    EXPECT_EQ(dialogs().asked().back().kind, "MsgBox");
    EXPECT_EQ(forms().loadedByName("Message"), nullptr);
}

TEST_F(RecordPageTest, ThePrintedPictureIsReadFinerForThePaperAndTakesTheSamePart) {
    // Much larger than the screen's copy, so that there is finer detail in the file to read for
    // the paper.
    picture("foto.png", 1600, 1200);
    openAddresses({{{"Nachname", "Meier"}, {"Telex", "foto.png"}}});
    vm().Settings[149] = QStringLiteral("1");
    auto& page = openPage();
    clickOn(page.Command1);
    clickOn(page.Command1);
    const QSize shown = hm().Image1.picture().size();
    // Below 400 a threefold copy stays under 1200, so a multiple above two fits into the file's
    // 1600 pixels.
    ASSERT_LT(shown.width(), 400);
    QWidget* bar = page.HScroll1.widget();
    // The larger factor comes first because the loop below can only lower it.
    for (double factor : {1.0, 0.5}) {
        SCOPED_TRACE(factor);
        // No click is needed for 1.0; each click takes a tenth off, so 0.5 is reached after five.
        while (page.layout().factor > factor) // the factor bar's left arrow
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
        print(page);
        const auto pictures = printer->documents().back().front().ofKind(Recorded::Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        const Recorded& p = pictures[0];
        // A whole multiple of the screen's copy, no larger than the file.
        EXPECT_GT(p.pictureSize.width(), 2 * shown.width());
        EXPECT_LE(p.pictureSize.width(), 1600);
        EXPECT_EQ(p.pictureSize.width() % shown.width(), 0);
        EXPECT_NEAR(p.source.left(), 0, 1);
        // The factor cuts the part taken from the picture: at 0.5 it is half the width and half
        // the height, starting at the left edge.
        EXPECT_NEAR(p.source.width(), p.pictureSize.width() * factor, 2);
        EXPECT_NEAR(p.source.height(), p.pictureSize.height() * factor, 2);
    }
}

TEST_F(RecordPageTest, APdfFileChosenInThePrinterSetUpTakesThePage) {
    picture("bild.png", 320, 240);
    openAddresses({{{"Nachname", "Meier"}, {"Vorname", "Anna"}, {"Telex", "bild.png"}}});
    auto system = std::make_unique<plat::print::PrinterSurface>();
    // Taken before the surface is handed over. Moving the pointer passes on ownership but leaves
    // the object where it is, so the reference stays good while that printer is installed.
    QPrinter& qprinter = system->qprinter();
    // The recording printer is about to be replaced, so the fixture's pointer to it is cleared
    // first.
    printer = nullptr;
    plat::print::installPrinter(std::move(system));
    auto& page = openPage();

    // Noted before the cancelled dialog, to compare with afterwards.
    const auto format = qprinter.outputFormat();
    const QString before = qprinter.outputFileName();
    dialogs().cancelCommon(CommonDialogKind::Printer);
    clickOn(page.Command6); // cancelled: the printer stays as it was
    EXPECT_EQ(qprinter.outputFormat(), format);
    EXPECT_EQ(qprinter.outputFileName(), before);

    const QString pdf = work(QStringLiteral("eintrag.pdf"));
    dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
        EXPECT_EQ(s.flags, 64); // the set-up dialog, not the print dialog
        // Stands for picking a PDF file in the dialog; returning true is its OK.
        s.print.printToFile = pdf;
        return true;
    });
    clickOn(page.Command6);
    EXPECT_EQ(qprinter.outputFileName(), pdf);
    dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
    clickOn(page.Command4);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    EXPECT_TRUE(data.contains("/Count 1")); // one page
}

// A job that fails to start leaves the printer with every choice made on it, and the next
// job prints.
TEST_F(RecordPageTest, AfterAFailedPrintThePrinterKeepsEveryChoice) {
    openAddresses({{{"Nachname", "Meier"}, {"Vorname", "Anna"}}});
    printer = nullptr;
    plat::print::installPrinter(std::make_unique<plat::print::PrinterSurface>());
    // Looks the printer up again at each use, so the checks read the one installed at that moment.
    // The cast throws if it is of another kind.
    const auto system = [] {
        return &dynamic_cast<plat::print::PrinterSurface&>(plat::print::Printer()).qprinter();
    };
    // Each row pairs a change to the printer with the test that it is still there. Collation is
    // set to the opposite of a fresh QPrinter's value, so it differs from the default whatever
    // that is.
    const struct {
        const char* name;
        std::function<void(QPrinter&)> choose;
        std::function<bool(const QPrinter&)> kept;
    } choices[] = {
        {"full page", [](QPrinter& p) { p.setFullPage(true); },
         [](const QPrinter& p) { return p.fullPage(); }},
        {"page order", [](QPrinter& p) { p.setPageOrder(QPrinter::LastPageFirst); },
         [](const QPrinter& p) { return p.pageOrder() == QPrinter::LastPageFirst; }},
        {"collation", [](QPrinter& p) { p.setCollateCopies(!QPrinter().collateCopies()); },
         [](const QPrinter& p) { return p.collateCopies() != QPrinter().collateCopies(); }},
        {"paper source", [](QPrinter& p) { p.setPaperSource(QPrinter::Manual); },
         [](const QPrinter& p) { return p.paperSource() == QPrinter::Manual; }},
        {"resolution", [](QPrinter& p) { p.setResolution(150); },
         [](const QPrinter& p) { return p.resolution() == 150; }},
        {"copies", [](QPrinter& p) { p.setCopyCount(2); },
         [](const QPrinter& p) { return p.copyCount() == 2; }},
        {"landscape", [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); },
         [](const QPrinter& p) { return p.pageLayout().orientation() == QPageLayout::Landscape; }},
        {"grey", [](QPrinter& p) { p.setColorMode(QPrinter::GrayScale); },
         [](const QPrinter& p) { return p.colorMode() == QPrinter::GrayScale; }},
    };
    auto& page = openPage();
    // Confirms the set-up dialog with the given file as the printer's target.
    const auto setUp = [&](const QString& file) {
        dialogs().answerCommon(CommonDialogKind::Printer, [file](CommonDialogState& s) {
            s.print.printToFile = file;
            return true;
        });
        clickOn(page.Command6);
    };
    // The folder "kein" is not there, so the file cannot be created and the job fails at its
    // start.
    setUp(work(QStringLiteral("kein/ordner.pdf")));
    for (const auto& c : choices) {
        c.choose(*system());
        // Proves that the choice took hold before the failing job; otherwise a loss found later
        // could not be laid to the print.
        ASSERT_TRUE(c.kept(*system())) << c.name << " is a choice this printer takes";
    }
    // Two answers for one click: the print question, then the message that the file cannot be
    // written.
    dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
    dialogs().answerMsgBox(vbOK, QStringLiteral("kein/ordner.pdf kann nicht geschrieben werden"));
    clickOn(page.Command4);
    // A printer still busy with the failed job could not start the next one.
    EXPECT_EQ(system()->printerState(), QPrinter::Idle) << "the failed start left the printer stuck";

    const QString pdf = work(QStringLiteral("eintrag.pdf"));
    // Only the target changes; the choices are not made again, so the checks at the end show them
    // outlasting the failed job, this set-up and the good print.
    setUp(pdf);
    dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
    clickOn(page.Command4);
    // One page times the two copies set above.
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 2) << "the page in the two copies chosen";
    for (const auto& c : choices)
        EXPECT_TRUE(c.kept(*system())) << c.name;
}

TEST_F(RecordPageTest, BeforeAnyStoredValueThePageKeepsItsDesignedMarginsAndFactor) {
    openAddresses({{{"Nachname", "Meier"}}});
    // Blanks the stored values from 141 to 150, which include the margins and the factor, so that
    // only the designed ones are left to show.
    for (int n = 141; n <= 150; ++n)
        vm().Settings[n].clear();
    auto& page = openPage();
    EXPECT_EQ(page.Text2.text(), "2");
    EXPECT_EQ(page.Text3.text(), "2");
    EXPECT_EQ(page.Label3.caption(), "1");
    // The bar counts in tenths: 10 stands for the factor 1.
    EXPECT_EQ(page.HScroll1.value(), 10);
    EXPECT_FALSE(page.fontName().isEmpty());
}

TEST_F(RecordPageTest, AnsweringNoPrintsNothingAndNotesFollowTheirSwitch) {
    // The page prints the entry as the file holds it: the notes are the stored ones.
    openAddresses({{{"Nachname", "Meier"}, {"Bemerkung", "Zeile eins\nZeile zwei"}}});
    auto& page = openPage();
    dialogs().answerMsgBox(vbNo, QStringLiteral("Drucken"));
    clickOn(page.Command4);
    EXPECT_TRUE(printer->documents().empty());

    // Switches the notes on. They come last on the page, one text run for each line, which is why
    // the last two runs are compared.
    clickOn(page.impinf);
    const QStringList t = texts(print(page));
    EXPECT_EQ(t.mid(t.size() - 2), (QStringList{"Zeile eins", "Zeile zwei"}));
}

TEST_F(RecordPageTest, BarsShowTheirValueWithAPointAndCloseKeepsTheValues) {
    openAddresses({{{"Nachname", "Meier"}}});
    // With a comma as the separator, the values must still be read, shown and stored with a point.
    vm().DecimalSeparator = QStringLiteral(",");
    vm().Settings[141] = QStringLiteral("2.55");
    vm().Settings[149] = QStringLiteral("1");
    auto& page = openPage();
    EXPECT_EQ(page.Text2.text(), "2.6"); // the bar took 26 and shows it
    // The bar starts at 10 and each click adds one, so five clicks give 15, a factor of 1.5.
    for (int i = 0; i < 5; ++i)          // the bar's right arrow
        QTest::mouseClick(page.HScroll1.widget(), Qt::LeftButton, {},
                          QPoint(page.HScroll1.widget()->width() - 4, page.HScroll1.widget()->height() / 2));
    EXPECT_EQ(page.Label3.caption(), "1.5");
    EXPECT_DOUBLE_EQ(page.layout().factor, 1.5);

    // Zoom: "+" and "-" stop at 10 and 0.
    page.Label4.setCaption(QStringLiteral("10"));
    clickOn(page.Command1);
    EXPECT_EQ(page.Label4.caption(), "10");
    clickOn(page.Command7);
    EXPECT_EQ(page.Label4.caption(), "9");

    // Removes the one character in the box before typing; without that the 3 would be added to the
    // old value.
    typeKey(page.Text3, Qt::Key_End);
    typeKey(page.Text3, Qt::Key_Backspace);
    typeInto(page.Text3, QStringLiteral("3"));
    clickOn(page.Command3);
    EXPECT_FALSE(page.isShown());
    // Closing with Command3 writes the values back as text: the margin from Text3 to 142 and the
    // factor to 149.
    EXPECT_EQ(vm().Settings[142], "3");
    EXPECT_EQ(vm().Settings[149], "1.5");
    EXPECT_EQ(vm().Settings[146], "True");

    // Esc leaves without keeping: the next opening shows what "Schliessen" kept.
    openPage();
    // Escape drops this 7, so the next opening shows the stored 3 again.
    page.Text3.setText(QStringLiteral("7"));
    typeKey(page, Qt::Key_Escape);
    EXPECT_FALSE(page.isShown());
    openPage();
    EXPECT_EQ(page.Text3.text(), "3");
}

TEST_F(RecordPageTest, SearchFindsExactlyTheNumberAndIgnoresTheRest) {
    // 120 entries, so that 12 is also the beginning of another valid number.
    QList<Row> rows(120);
    rows[11] = {{"Nachname", "Zwölf"}};
    rows[119] = {{"Nachname", "Hundertzwanzig"}};
    openAddresses(rows);
    // Entry 120 comes first in the order, 12 must still be found.
    auto& rs = vm().AddressRs;
    rs.setSort(QStringLiteral("[Nachname] DESC"));
    auto sorted = rs.openRecordset();
    // Must hold before the result is dereferenced to replace the window's recordset.
    ASSERT_TRUE(sorted);
    vm().AddressRs = *sorted;
    vm().AddressRs.moveFirst();
    auto& page = openPage();

    // The cases run in order: after 12 is found, zero, a negative number, an empty answer and
    // letters leave it shown without a message. "120 x" is taken as 120, so text after the number
    // does no harm.
    const struct {
        QString answer;
        QString shown;
    } cases[] = {{"12", "12"}, {"0", "12"}, {"-5", "12"}, {"", "12"}, {"abc", "12"}, {"120 x", "120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        dialogs().answerInputBox(c.answer, QStringLiteral("Digite o numero"));
        clickOn(page.Command8);
        EXPECT_EQ(shown(), c.shown);
    }
    // A positive number that no entry has is reported, and entry 120 stays shown.
    dialogs()
        .answerInputBox(QStringLiteral("999"))
        .answerMsgBox(vbOK, QStringLiteral("Eintrag nicht gefunden !"));
    clickOn(page.Command8);
    EXPECT_EQ(shown(), "120");
}

// The label sheet preview shows the main window's entry: after a search it shows the found one.
TEST_F(RecordPageTest, SearchRedrawsAnOpenLabelSheetPreview) {
    QList<Row> rows(12);
    // The first and the twelfth entry have very different texts, so their labels cannot draw the
    // same image.
    rows[0] = {{"Nachname", "Ab"}, {"Vorname", "Al"}};
    rows[11] = {{"Nachname", "Zwölfmannsberger"}, {"Vorname", "Xaverius"}, {"Stadt", "Oberammergau"}};
    openAddresses(rows);
    // The layout window's initial layout (the fixture's empty settings blank it), with the
    // name on the first line.
    auto& labels = forms().get<etiquet>();
    for (const LabelValue& v : LabelLayout::table())
        if (v.kind == LabelValueKind::Text)
            labels.control(QString::fromLatin1(v.control), v.index)
                ->set(QStringLiteral("Text"), QString::fromLatin1(v.initial));
    // The line's content is picked by its text, so the test does not depend on its place in the
    // list.
    labels.ctl<ComboBox>(QStringLiteral("Combo1"), 0)
        .setListIndex(int(LabelLines::choices().indexOf(QStringLiteral("Vorname + Nachname"))));
    choose(hm().ctl<Menu>(QStringLiteral("menuetqconf")));
    Form* sheet = forms().loadedByName(QStringLiteral("form4"));
    ASSERT_TRUE(sheet && sheet->isShown());
    auto& page = openPage();
    // Taken before the search, while the sheet still shows the first entry; an equal image
    // afterwards would mean it was not redrawn.
    const QImage before = sheet->grab().toImage();
    dialogs().answerInputBox(QStringLiteral("12"), QStringLiteral("Digite o numero"));
    clickOn(page.Command8);
    EXPECT_EQ(shown(), "12");
    EXPECT_NE(sheet->grab().toImage(), before);
}

TEST_F(RecordPageTest, ColourAndFontDialogsChangeThePageOnlyOnOk) {
    openAddresses({{{"Nachname", "Meier"}}});
    auto& page = openPage();
    const OleColor before = page.foreColor();
    // The cancelled dialog comes first, so the colour compared is still the one the page opened
    // with.
    dialogs().cancelCommon(CommonDialogKind::Color);
    clickOn(page.Command2);
    EXPECT_EQ(page.foreColor(), before);
    dialogs().answerColor(RGB(0, 0, 255));
    clickOn(page.Command2);
    EXPECT_EQ(page.foreColor(), RGB(0, 0, 255));
    // The callback fills in the font as a user would; returning true confirms it, and the page's
    // layout then carries the name and the italics.
    dialogs().answerCommon(CommonDialogKind::Font, [](CommonDialogState& s) {
        s.fontName = QStringLiteral("Arial");
        s.fontSize = 12;
        s.fontItalic = true;
        return true;
    });
    clickOn(page.Command5);
    EXPECT_EQ(page.layout().font.name, "Arial");
    EXPECT_TRUE(page.layout().font.italic);
}

} // namespace velmora::test

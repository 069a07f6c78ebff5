#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfFile.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "velmora/labels/LabelEngine.h"
#include "velmora/labels/etiquet.h"
#include "velmora/pages/Form6.h"
#include "velmora/settings/Message.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace velmora::test {
namespace {

using namespace plat::forms;
using plat::print::Recorded;

class LabelPrint : public LabelsTest {
protected:
    void SetUp() override {
        LabelsTest::SetUp();
        openFixture();
        openLabels();
        labels().ctl<ComboBox>("Combo1", 0).setText("Vorname + Nachname");
        labels().ctl<ComboBox>("Combo1", 1).setText("PLZ + Stadt");
        labels().ctl<ComboBox>("Combo1", 2).setText("Telefon");
    }
    static std::vector<Recorded> lines(const plat::print::RecordedPage& page) {
        return page.ofKind(Recorded::Kind::Line);
    }
};

TEST_F(LabelPrint, ASheetIsAJobOfLabelsOfTheShownEntry) {
    showEntry(2);
    set("Quantidade", "2");
    set("colunas", "2");
    set("Text5", "1");
    labels().ctl<CheckBox>("Check4").setValue(1);
    printSheet("Soll 1 Seite dieser Etiketten gedruck werden ?\r            \r");
    EXPECT_EQ(dialogs().last().title, "Drucken");
    ASSERT_EQ(printer->documents().size(), 1u);
    const auto& page = printer->documents()[0].at(0);
    // Four labels of entry 2, each with its three lines.
    EXPECT_EQ(texts(page), (QStringList{"Hans Müller", "80331 ", "Tel.:089 1234", "Hans Müller", "80331 ",
                                        "Tel.:089 1234", "Hans Müller", "80331 ", "Tel.:089 1234",
                                        "Hans Müller", "80331 ", "Tel.:089 1234"}));
    // The second label: x = 567 + 1701 + 56.7, lines 271 twips apart from the text offset.
    const auto t = page.texts();
    const auto second =
        std::find_if(t.begin(), t.end(), [&](const Recorded& r) { return r.from.x() > 2000; });
    ASSERT_NE(second, t.end());
    EXPECT_NEAR(second->from.x(), 2325 + 170, 0.5);
    EXPECT_NEAR(second->from.y(), 170, 0.5);
    EXPECT_NEAR(std::next(second)->from.y(), 170 + 271, 0.5);
    EXPECT_EQ(lines(page).size(), 16u); // four edges a label
    const QStringList oneSheet = texts(page);

    // Two sheets are two pages of one job; "Horizontale Linie" without the frame prints no line.
    set("paginas", "2");
    labels().ctl<CheckBox>("Check4").setValue(0);
    labels().ctl<CheckBox>("Check3").setValue(1);
    printSheet("Sollen 2 Seiten dieser Etiketten gedruck werden ?");
    ASSERT_EQ(printer->documents().size(), 2u);
    const auto& two = printer->documents()[1];
    ASSERT_EQ(two.size(), 2u);
    for (const auto& sheet : two) {
        EXPECT_EQ(texts(sheet), oneSheet);
        EXPECT_TRUE(lines(sheet).empty());
    }

    // No prints nothing.
    dialogs().answerMsgBox(vbNo, "Sollen 2 Seiten");
    typeKey(at("Text1"), Qt::Key_F6);
    EXPECT_EQ(printer->documents().size(), 2u);
}

TEST_F(LabelPrint, NotesPictureAndLongLineOnTheSheet) {
    set("Text13", "567");
    labels().ctl<CheckBox>("Check5").setValue(1);
    labels().ctl<CheckBox>("Check6").setValue(1);
    labels().ctl<CheckBox>("Check4").setValue(1);
    labels().ctl<CheckBox>("Check3").setValue(1);
    hm().control("Bemerkung")->set("Text", "Gute Kundin");
    printSheet("Soll 1 Seite");
    const auto& page = printer->documents().at(0).at(0);
    const auto t = page.texts();
    const auto notes =
        std::find_if(t.begin(), t.end(), [](const Recorded& r) { return r.text == "Gute Kundin"; });
    ASSERT_NE(notes, t.end());
    EXPECT_NEAR(notes->from.y(), 5 * 271 + 170 + 567, 0.5);
    EXPECT_EQ(notes->font.size, 10);
    const auto l = lines(page);
    ASSERT_EQ(l.size(), 5u); // frame with the long bottom edge, the separator
    EXPECT_NEAR(l[3].to.x(), 1701 + 10829.7, 0.5);
    EXPECT_NEAR(l[4].from.y(), 5 * 271 + 170 + 50, 0.5);
}

TEST_F(LabelPrint, AfterAFailedPrintAPdfFileChosenInTheSetUpTakesEveryPrintout) {
    plat::print::installPrinter(nullptr); // the system printer, as the program starts with it
    printer = nullptr;
    const auto choosePdf = [this](const QString& pdf) {
        dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
            s.print.printToFile = pdf;
            return true;
        });
        typeKey(at("Text1"), Qt::Key_F7);
        ASSERT_EQ(dialogs().last().kind, "Printer");
    };
    showEntry(2);
    // Without any printer the first sheet fails and the message says where one is chosen.
    if (plat::print::PrinterSurface::printerNames().isEmpty())
        printSheet("Soll 1 Seite", "bei den Etiketten mit F7");
    // A file that cannot be written fails the job once it has started.
    choosePdf(work(QStringLiteral("kein/ordner.pdf")));
    printSheet("Soll 1 Seite", "kein/ordner.pdf kann nicht geschrieben werden");

    // The next choice takes, and every printout lands in the file.
    const QString pdf = work(QStringLiteral("etiketten.pdf"));
    choosePdf(pdf);
    const auto pages = [&pdf] {
        const int n = suite::test::PdfFile::pageCount(pdf);
        QFile::remove(pdf);
        return n;
    };
    printSheet("Soll 1 Seite");
    EXPECT_EQ(pages(), 1);
    // Every sheet of a run lands in the file, not only the last one.
    set("paginas", "3");
    printSheet("Sollen 3 Seiten");
    EXPECT_EQ(pages(), 3);
    // The list of every entry goes to the same file, one label a sheet.
    printList();
    EXPECT_EQ(pages(), 123);

    // The record page's set-up dialog opens on the file chosen in the label window.
    choose(hm().ctl<Menu>(QStringLiteral("infoprint")));
    auto& page = forms().get<Form6>();
    dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
        EXPECT_EQ(s.print.printToFile, pdf);
        return true;
    });
    clickOn(page.Command6);
    dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
    clickOn(page.Command4);
    EXPECT_EQ(pages(), 1);
}

// A list whose file could not be written whole (the file size limit, as on a full disk) leaves
// an earlier list of that name as it was, and the window says it was not finished and why.
TEST_F(LabelPrint, AListWhoseWriteFailedLeavesTheEarlierFileAndSaysWhy) {
    plat::print::installPrinter(nullptr); // the system printer, as the program starts with it
    printer = nullptr;
    const QString pdf = work(QStringLiteral("druck/etiketten.pdf"));
    ASSERT_TRUE(QDir().mkpath(work(QStringLiteral("druck"))));
    dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
        s.print.printToFile = pdf;
        return true;
    });
    typeKey(at("Text1"), Qt::Key_F7);
    printList();
    ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 123);
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray whole = earlier.readAll();
    earlier.close();
    {
        suite::test::FileSizeLimit limit(rlim_t(whole.size() / 2));
        printList(
            QStringLiteral("Der Druckauftrag der Etiketten konnte nicht abgeschlossen werden. Die Datei ") +
                pdf +
                QStringLiteral(
                    " konnte nicht geschrieben werden. Die Datei überschreitet die erlaubte Größe."),
            true);
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), whole);
    EXPECT_EQ(QDir(work(QStringLiteral("druck"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("etiketten.pdf")});
}

// Each job names the program and what it prints, for the printer's queue.
TEST_F(LabelPrint, EachJobIsTitledWithTheProgramAndWhatItPrints) {
    printSheet("Soll 1 Seite");
    printList();
    EXPECT_EQ(printer->titles(), (QStringList{"Velmora – Etikettenbogen", "Velmora – Etiketten"}));
}

TEST_F(LabelPrint, AnUnusableLayoutOrPrinterIsToldBeforeAnythingIsPrinted) {
    set("Text1", "99999999");
    printSheet("Soll 1 Seite", "zu groß zum Drucken");
    printList("zu groß zum Drucken");
    EXPECT_TRUE(printer->documents().empty());

    set("Text1", "3");
    printer->setFailing(true);
    printList("Die Etiketten wurden nicht gedruckt: Der Drucker ist nicht bereit.");
    EXPECT_TRUE(printer->documents().empty());
    EXPECT_FALSE(forms().isLoaded<Message>());
}

TEST_F(LabelPrint, TheListFillsColumnsThenSheetsAndReturnsToTheEntry) {
    showEntry(4);
    set("Quantidade", "2");
    set("colunas", "3");
    set("Text6", "0.5");
    set("Text2", "3.8");
    set("dishor", "0");
    EXPECT_EQ(text("Text9"), "11.9");
    labels().ctl<ComboBox>("Combo1", 1).setText("Leer");
    labels().ctl<ComboBox>("Combo1", 2).setText("Leer");
    labels().ctl<ComboBox>("Combo1", 0).setText("Nachname");
    printList();
    ASSERT_EQ(printer->documents().size(), 1u);
    const auto& pages = printer->documents()[0];
    EXPECT_EQ(pages.size(), 21u); // 123 entries, six a sheet
    // Line 1 of each label lies at the label's top + 170; label tops 284, 2439, 4594 on
    // the left and 286, 2441, 4596 on the right.
    std::vector<double> ys;
    for (const auto& t : pages[0].texts())
        if (t.text == "Meier" || t.text == "Müller" || t.text == "O'Neil" || t.text == "Obermeier")
            ys.push_back(t.from.y() - 170);
    EXPECT_EQ(ys, (std::vector<double>{284, 2439, 4594, 286}));
    EXPECT_EQ(texts(pages[1]).first(), "Zwölf"); // entry 7..12: 12 is the sixth on sheet two
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 4);
    EXPECT_EQ(shown(), "4");
}

} // namespace
} // namespace velmora::test

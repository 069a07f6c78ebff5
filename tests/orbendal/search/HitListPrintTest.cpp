#include "tests/orbendal/search/SearchFixture.h"

#include "orbendal/search/HitListPrint.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"
#include "tests/support/FileAsItWas.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/PdfFile.h"
#include "tests/support/QtPrintDialog.h"
#include "tests/support/WatchingSurface.h"

#include <QDate>
#include <QFile>
#include <QPrintDialog>
#include <QTimer>

namespace orbendal::test {

using plat::forms::CommonDialogKind;
using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;

class HitListPrintTest : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        auto surface = std::make_unique<plat::print::RecordingSurface>();
        printer_ = surface.get();
        plat::print::installPrinter(std::move(surface));
        makeDays({
            {"01.03.2026", {{"Nome", "Arzt und arzt"}}},
            {"02.03.2026", {{"Nome", "Bäcker"}}},
            {"03.03.2026", {{"Nome", "ARZT"}, {"Anotação", "{\\rtf1 Arzt: K\\'e4se\\par\r\n mitbringen}"}}},
        });
        startPlanner();
        w_ = &openSearch();
        clickOn(w_->Option3D1(1));
        typeInto(w_->Text2, "arzt");
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        PlannerSearchTest::TearDown();
    }
    void print() {
        dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
        dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
        clickOn(w_->Command9);
    }
    // The list printed into a PDF file chosen in the printer dialog.
    void printInto(const QString& pdf) {
        dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
        dialogs().answerCommon(CommonDialogKind::Printer, [pdf](plat::forms::CommonDialogState& s) {
            s.print.printToFile = pdf;
            return true;
        });
        clickOn(w_->Command9);
    }
    QString number(const QString& date) const { return " " + QString::number(numberOf(date)) + "    "; }
    plat::print::RecordingSurface* printer_ = nullptr;
    search* w_ = nullptr;
};

TEST_F(HitListPrintTest, EachPlacePrintsOneLineWithTabColumnsInThePrintFont) {
    dialogs().answerColor(0x0000FF);
    clickOn(w_->Label6);
    print();
    ASSERT_EQ(printer_->documents().size(), 1u);
    const auto& pages = printer_->documents().front();
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = pages[0].texts();
    QStringList got;
    for (const auto& t : texts)
        got << t.text;
    const QString a = number("01.03.2026"), c = number("03.03.2026");
    EXPECT_EQ(got, QStringList({a, "01.03.2026", "Arzt und arzt", a, "01.03.2026", "Arzt und arzt", c,
                                "03.03.2026", "ARZT"}));
    // The recording surface's average character is size x 10 twips: stops every 8 of them.
    const double stop = 8 * 8.25 * 10;
    EXPECT_NEAR(texts[1].from.x() - texts[0].from.x(), stop, 1);
    // The date is wider than one stop: the value goes to the stop after it.
    EXPECT_NEAR(texts[2].from.x() - texts[0].from.x(), 3 * stop, 1);
    EXPECT_GT(texts[3].from.y(), texts[0].from.y());
    EXPECT_EQ(texts[0].font.name, "MS Sans Serif");
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].color, QColor(255, 0, 0));

    EXPECT_EQ(w_->Label2.caption(), "3");
    EXPECT_EQ(w_->label1.caption(), "Impressão terminada.");
    EXPECT_EQ(w_->Label4.caption(), "FIM");
    EXPECT_FALSE(w_->Command3.visible());
    EXPECT_TRUE(w_->List1.enabled());
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "the notice of the run closes with it";
}

TEST_F(HitListPrintTest, TheNotePrintsAsItsText) {
    clickOn(w_->Option3D1(0));
    retype(w_->Text2, "käse");
    print();
    ASSERT_EQ(printer_->documents().size(), 1u);
    QStringList got;
    for (const auto& t : printer_->documents().front().at(0).texts())
        got << t.text;
    const QString c = number("03.03.2026");
    EXPECT_EQ(got, QStringList({c, "03.03.2026", "Arzt: Käse", " mitbringen"}))
        << "the note's lines as lines";
}

TEST_F(HitListPrintTest, NoCancelAndAFailedPrinterLeaveTheWindowAsAfterAPrint) {
    dialogs().answerMsgBox(vbNo, "Imprimir lista ?");
    clickOn(w_->Command9);
    dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
    dialogs().cancelCommon(CommonDialogKind::Printer);
    clickOn(w_->Command9);
    EXPECT_TRUE(printer_->documents().empty());
    EXPECT_EQ(w_->Label4.caption(), "Label4") << "nothing ran";

    printer_->setFailing(true);
    dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
    dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
    dialogs().answerMsgBox(vbOK, "Die Liste konnte nicht gedruckt werden: ");
    clickOn(w_->Command9);
    EXPECT_TRUE(printer_->documents().empty());
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "no notice is left standing";
    EXPECT_EQ(w_->Label4.caption(), "FIM");
    EXPECT_TRUE(w_->List1.enabled());
    EXPECT_TRUE(w_->Command6.visible());
}

// A print while another program holds the file is no empty list printed: nothing goes to the
// printer and the window says why, once.
TEST_F(HitListPrintTest, APrintThatCannotReadTheDaysSaysSo) {
    suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
    dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
    dialogs().answerMsgBox(vbOK, "von einem anderen Programm benutzt");
    clickOn(w_->Command9);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_TRUE(dialogs().last().prompt.startsWith("Die Liste konnte nicht gedruckt werden: "));
    EXPECT_TRUE(printer_->documents().empty());
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "no notice is left standing";
    EXPECT_TRUE(w_->List1.enabled());
}

TEST_F(HitListPrintTest, TheListPrintsIntoAPdf) {
    const QString pdf = work("hits.pdf");
    auto surface = std::make_unique<plat::print::PdfSurface>(pdf);
    auto* file = surface.get();
    plat::print::installPrinter(std::move(surface));
    print();
    EXPECT_EQ(file->pagesWritten(), 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

TEST_F(HitListPrintTest, APdfFileChosenInThePrinterDialogTakesTheList) {
    plat::print::installPrinter(nullptr); // the system printer, as the planner starts with it
    printer_ = nullptr;
    const QString pdf = work("treffer.pdf");
    printInto(pdf);
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 1);
    EXPECT_EQ(w_->Label2.caption(), "3");
}

// One print at a time: the month list asked for while the hit list prints with the choices of
// its own dialog (two copies into a PDF file) says that a print is running and prints nothing;
// the hit list goes on with its own choices, whole: two copies of every page in its file.
class HitListWhileAnotherPrint : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        QList<Day> days;
        const QDate first(2026, 1, 1);
        for (int i = 0; i < 150; ++i)
            days << Day{first.addDays(i).toString(QStringLiteral("dd.MM.yyyy")), {{"Nome", "Arzt"}}};
        makeDays(days);
        startPlanner();
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        PlannerSearchTest::TearDown();
    }
};

TEST_F(HitListWhileAnotherPrint, KeepsTheChoicesOfItsDialogAndTheOtherPrintSaysWhy) {
    auto surface = std::make_unique<suite::test::WatchingPrinter>();
    auto& onPage = surface->onPage;
    plat::print::installPrinter(std::move(surface));
    clickOn(hm().Command3D10); // the month list, to print meanwhile
    auto& month = forms().get<malasp>();
    ASSERT_GT(month.Schnelleauswahlliste.listCount(), 0);
    auto& w = openSearch();
    clickOn(w.Option3D1(1));
    typeInto(w.Text2, "arzt");

    int pages = 0;
    onPage = [&] {
        if (++pages == 2)
            // In the list's next turn of the windows: the month list's "Drucken", Ja.
            QTimer::singleShot(0, [&] {
                dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden ?");
                dialogs().answerMsgBox(vbOK,
                                       "Die Liste konnte nicht gedruckt werden: Es wird schon gedruckt. "
                                       "Bitte warten Sie, bis der Druck beendet ist.");
                clickOn(month.Command3D2);
            });
    };
    const QString pdf = work("treffer.pdf");
    dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
    dialogs().answerCommon(CommonDialogKind::Printer, [pdf](plat::forms::CommonDialogState& s) {
        s.print.printToFile = pdf;
        s.print.copies = 2;
        return true;
    });
    clickOn(w.Command9);

    EXPECT_EQ(dialogs().pending(), 0) << "the month list did not say why it printed nothing";
    ASSERT_GE(pages, 2);
    EXPECT_EQ(w.Label2.caption(), "150");
    const auto printed = suite::test::PdfFile::pages(pdf);
    ASSERT_EQ(printed.size(), size_t(2 * pages)) << "not two copies of the hit list";
    int lines = 0;
    for (const auto& page : printed)
        for (const auto& t : page.texts)
            lines += t.text.contains(QLatin1String("Arzt")) ? 1 : 0;
    EXPECT_EQ(lines, 2 * 150);
}

// The agreement to replace a PDF file, given in Qt's own dialog (its question answered "Ja")
// for a hit list that then finds nothing, goes with that list: the month list after it,
// printed without a dialog of its own into the same file, asks first, and "Nein" keeps the
// file as it was.
TEST_F(HitListPrintTest, AnAgreementToReplaceTheFileGoesWithTheListWithoutHits) {
    plat::print::installPrinter(nullptr); // the system printer, as the planner starts with it
    printer_ = nullptr;
    const QString pdf = work("treffer.pdf");
    printInto(pdf);
    ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 1);
    const suite::test::FileAsItWas hits(pdf);

    retype(w_->Text2, "zahnarzt");
    ASSERT_TRUE(suite::test::inQtsPrintDialog(
        forms(),
        [&] {
            dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
            clickOn(w_->Command9);
        },
        [](QPrintDialog&) {}, suite::test::LeaveTheDialog::Replace));
    ASSERT_EQ(w_->Label2.caption(), "0") << "a hit found";
    ASSERT_TRUE(hits.unchanged()) << "a list without hits wrote the file";

    clickOn(hm().Command3D10);
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    dialogs().answerMsgBox(vbNo, "enthält schon ein Dokument. Soll es durch diesen Druck ersetzt werden ?");
    dialogs().answerMsgBox(vbOK, "wurde nicht ersetzt");
    clickOn(forms().get<malasp>().Command3D2);
    EXPECT_TRUE(hits.unchanged()) << "the month list replaced the file unasked";
    EXPECT_TRUE(dialogs().pendingDescriptions().isEmpty())
        << dialogs().pendingDescriptions().join(", ").toStdString();
}

} // namespace orbendal::test

#include "tests/orbendal/search/SearchFixture.h"

#include "orbendal/search/Form2.h"
#include "orbendal/search/Form6.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "tests/support/PrintoutPairs.h"

#include <QFile>
#include <functional>

namespace orbendal::test {
namespace {

using plat::forms::CommonDialogKind;
using plat::forms::CommonDialogState;
using plat::forms::vbOK;
using plat::forms::vbYes;
using suite::test::PdfFile;
using suite::test::PdfPage;

enum class Job { Page, MonthList, OverallList, DateRange, SearchHits, Note };

const char* nameOf(Job job) {
    static const char* const names[] = {"page",       "month list",  "overall list",
                                        "date range", "search hits", "note"};
    return names[int(job)];
}

// Every printout of the planner on the system printer, as the planner starts with it.
class PrintJobs : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        plat::print::installPrinter(nullptr);
        // Today, the day the planner shows, has a note, so the note's printout has text.
        makeDays(
            {{"01.03.2026", {{"Nome", "12"}, {"Titulo", "Arzt"}, {"Anotação", "{\\rtf1 Arzt um 8\\par}"}}},
             {"02.03.2026", {{"Nome", "17"}, {"Titulo", "Bäcker und Arzt"}}},
             {"14.03.2026",
              {{"Titulo", "Einkauf"}, {"Anotação", "{\\rtf1 Brot und \\b K\\'e4se\\b0\\par}"}}}});
        startPlanner();
        // The lists print inside margins of their own.
        clickOn(hm().Druckbutton);
        auto& page = forms().get<Form6>();
        clickOn(page.SSCommand1);
        for (auto* margin : {&page.Margesqmais, &page.Margesqmais, &page.Margsupmais})
            clickOn(*margin);
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        PlannerSearchTest::TearDown();
    }
    // The printer dialog of a job, taken as it opens: the printer chosen before.
    void takePrinter() {
        dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
    }

    // The job as a user starts it; asked() is scripted right after the job's own questions,
    // where a message of the job comes.
    void start(
        Job job, const std::function<void()>& asked = [] {}) {
        switch (job) {
        case Job::Page:
            clickOn(hm().Druckbutton);
            dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
            takePrinter();
            asked();
            clickOn(forms().get<Form6>().Command3);
            break;
        case Job::MonthList:
            clickOn(hm().Command3D10);
            dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
            asked();
            clickOn(forms().get<malasp>().Command3D2);
            break;
        case Job::OverallList:
            clickOn(hm().Command3D9);
            dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
            asked();
            clickOn(forms().get<mala>().Command3D3);
            break;
        case Job::DateRange: {
            clickOn(hm().menubotao(3));
            auto& f = forms().get<Form2>();
            const QStringList range{"01", "03", "2026", "31", "03", "2026", "01"};
            for (int i = 0; i < range.size(); ++i)
                retype(f.Text1(i), range[i]);
            dialogs().onModal(QStringLiteral("Message"),
                              [this](plat::forms::Form&) { forms().tickTimers(); });
            clickOn(f.Command2);
            dialogs().answerMsgBox(vbYes, "Liste drucken ?");
            takePrinter();
            asked();
            clickOn(f.Command3);
            break;
        }
        case Job::SearchHits: {
            search& w = openSearch();
            clickOn(w.Option3D1(1));
            w.Text2.setText({});
            typeInto(w.Text2, "1");
            dialogs().answerMsgBox(vbYes, "Imprimir lista ?");
            takePrinter();
            asked();
            clickOn(w.Command9);
            break;
        }
        case Job::Note:
            takePrinter();
            asked();
            clickOn(hm().Bemerkung, Qt::MiddleButton);
            break;
        }
        forms().doEvents();
    }
};

// The system printer writes the PDF file chosen in the page window's printer set-up.
class PrinterState : public PrintJobs, public ::testing::WithParamInterface<std::pair<Job, Job>> {
protected:
    void SetUp() override {
        PrintJobs::SetUp();
        dialogs().answerCommon(CommonDialogKind::Printer, [this](CommonDialogState& s) {
            s.print.printToFile = pdf();
            return true;
        });
        clickOn(forms().get<Form6>().Command6);
    }
    QString pdf() const { return work(QStringLiteral("druck.pdf")); }

    // The pages of the file the job wrote.
    std::vector<PdfPage> print(Job job) {
        start(job);
        auto pages = PdfFile::pages(pdf());
        QFile::remove(pdf());
        return pages;
    }
};

TEST_P(PrinterState, AJobPrintsAsOnAFreshPrinterWhateverJobCameBefore) {
    suite::test::expectSameAfter(GetParam().first, GetParam().second, [this](Job job) { return print(job); });
}

const Job kJobs[] = {Job::Page, Job::MonthList, Job::OverallList, Job::DateRange, Job::SearchHits, Job::Note};

INSTANTIATE_TEST_SUITE_P(BothOrders, PrinterState, ::testing::ValuesIn(suite::test::everyOrderedPair(kJobs)),
                         [](const auto& info) {
                             return suite::test::pairName(nameOf(info.param.first),
                                                          nameOf(info.param.second));
                         });

class NoPrinter : public PrintJobs, public ::testing::WithParamInterface<Job> {};

// On a machine without a printer, before any choice of a PDF file, every printout says that
// it had nowhere to go and how to print into a PDF file: the printer dialog's own words and
// the window where the planner's printer is chosen.
TEST_P(NoPrinter, EveryPrintoutSaysSoAndHowToPrintIntoAPdfFile) {
    if (!plat::print::PrinterSurface::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    const size_t before = dialogs().asked().size();
    forms().tickTimers(); // the start's notice goes: a notice shown afterwards is the printout's
    start(GetParam(), [this] { dialogs().answerMsgBox(vbOK, QStringLiteral("kein Drucker")); });
    EXPECT_EQ(dialogs().pending(), 0) << "the printout said nothing";
    QStringList told;
    for (size_t i = before; i < dialogs().asked().size(); ++i)
        if (dialogs().asked()[i].kind == QLatin1String("MsgBox") &&
            dialogs().asked()[i].prompt.contains(QStringLiteral("Drucker")) &&
            !dialogs().asked()[i].prompt.contains(QLatin1Char('?')))
            told << dialogs().asked()[i].prompt;
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
    const QString said = told.front();
    for (const QString& words : {QStringLiteral("Es ist kein Drucker eingerichtet"),
                                 QStringLiteral("„In PDF-Datei drucken“"), QStringLiteral("„Seite drucken“")})
        EXPECT_TRUE(said.contains(words)) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QLatin1Char('.'))) << said.toStdString();
    const auto* notice = forms().peek<Message>();
    EXPECT_FALSE(notice && notice->isShown()) << "the notice of the printout went with it";
}

INSTANTIATE_TEST_SUITE_P(EveryPrintout, NoPrinter, ::testing::ValuesIn(kJobs), [](const auto& info) {
    return QString::fromLatin1(nameOf(info.param)).remove(QLatin1Char(' ')).toStdString();
});

} // namespace
} // namespace orbendal::test

#include "tests/orbendal/search/SearchFixture.h"

#include "orbendal/search/Form2.h"
#include "orbendal/search/Form6.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "tests/support/PrintoutPairs.h"

#include <QFile>

namespace orbendal::test {
namespace {

using plat::forms::CommonDialogKind;
using plat::forms::CommonDialogState;
using plat::forms::vbYes;
using suite::test::PdfFile;
using suite::test::PdfPage;

enum class Job { Page, MonthList, OverallList, DateRange, SearchHits, Note };

const char* nameOf(Job job) {
    static const char* const names[] = {"page",       "month list",  "overall list",
                                        "date range", "search hits", "note"};
    return names[int(job)];
}

// Every printout of the planner on the system printer, which writes the PDF file chosen in
// the page window's printer set-up.
class PrinterState : public PlannerSearchTest, public ::testing::WithParamInterface<std::pair<Job, Job>> {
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
        dialogs().answerCommon(CommonDialogKind::Printer, [this](CommonDialogState& s) {
            s.printToFile = pdf();
            return true;
        });
        clickOn(page.Command6);
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        PlannerSearchTest::TearDown();
    }
    QString pdf() const { return work(QStringLiteral("druck.pdf")); }
    void takePrinter() {
        dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
    }

    // The job as a user starts it; the pages of the file it wrote.
    std::vector<PdfPage> print(Job job) {
        switch (job) {
        case Job::Page:
            clickOn(hm().Druckbutton);
            dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
            takePrinter();
            clickOn(forms().get<Form6>().Command3);
            break;
        case Job::MonthList:
            clickOn(hm().Command3D10);
            dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
            clickOn(forms().get<malasp>().Command3D2);
            break;
        case Job::OverallList:
            clickOn(hm().Command3D9);
            dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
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
            clickOn(w.Command9);
            break;
        }
        case Job::Note:
            takePrinter();
            clickOn(hm().Bemerkung, Qt::MiddleButton);
            break;
        }
        forms().doEvents();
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

} // namespace
} // namespace orbendal::test

// The largest prints of the suite to a PDF file chosen for the system printer, as a user
// prints to a file from the printer dialog: the address book's label list of 100,000
// entries (3 x 8 labels a sheet) and the planner's month list on 1,000,000 days (one page a
// day of the month over all years). Each is measured once, from its click until its
// document is in the chosen file: "firstPageS", the time until the chosen file first holds
// any of the print (the first page delivered), the whole time, the peak memory of the run
// ("peakMB", VmHWM reset before it) and the resident memory as the 1,000th page and as the
// last page began ("rss1000MB", "rssLastMB"): the document growing must not grow it.
// `--month-days=N` generates N days instead (a shorter month list).
#include "AddressBookRun.h"
#include "Click.h"
#include "DayTableGenerator.h"
#include "LabelLayout.h"

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Startup.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/labels/LabelListPrint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));

// A line of /proc/self/status in MB.
double statusMB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024;
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The system printer with its PDF file chosen, watched as each page begins.
class WatchedPrinter : public plat::print::PrinterSurface {
public:
    explicit WatchedPrinter(const QString& file) : file_(file) {
        printTo({}, file);
        clock_.start();
    }
    int pages = 0;
    double firstPageS = -1;
    double rss1000MB = 0, rssLastMB = 0;

    void noteDelivered() {
        if (firstPageS < 0 && QFileInfo(file_).size() > 0)
            firstPageS = double(clock_.nsecsElapsed()) / 1e9;
    }

protected:
    bool startPage() override {
        noteDelivered();
        ++pages;
        if (pages == 1000)
            rss1000MB = statusMB("VmRSS:");
        rssLastMB = statusMB("VmRSS:");
        return PrinterSurface::startPage();
    }

private:
    QString file_;
    QElapsedTimer clock_;
};

void report(benchmark::State& state, WatchedPrinter& p, const QString& pdf) {
    p.noteDelivered();
    state.counters["pages"] = p.pages;
    state.counters["firstPageS"] = p.firstPageS;
    state.counters["peakMB"] = statusMB("VmHWM:");
    state.counters["rss1000MB"] = p.rss1000MB;
    state.counters["rssLastMB"] = p.rssLastMB;
    state.counters["pdfMB"] = double(QFileInfo(pdf).size()) / (1024 * 1024);
}

// The print run once by its click into a fresh system printer with the file chosen.
void printOnce(benchmark::State& state, const QString& pdf, const std::function<void()>& print) {
    for (auto _ : state) {
        auto printer = std::make_unique<WatchedPrinter>(pdf);
        WatchedPrinter* p = printer.get();
        plat::print::installPrinter(std::move(printer));
        resetPeak();
        {
            const bench::Click click;
            print();
        }
        state.PauseTiming();
        report(state, *p, pdf);
        state.ResumeTiming();
    }
    plat::print::installPrinter(nullptr);
}

void labelList(benchmark::State& state) {
    auto& run = bench::startAddressBook(100000);
    bench::setLabelSheet3x8(run.app->get<velmora::etiquet>());
    printOnce(state, run.dir.filePath("labels.pdf"), [] { velmora::LabelListPrint::PrintLabels(); });
    velmora::ProgramRegistry::reset();
}

void monthList(benchmark::State& state, int days) {
    QTemporaryDir dir;
    bench::preparePlannerFolder(dir.path(), days, kNow);
    auto app = std::make_unique<plat::forms::Application>(QString(),
                                                          std::make_unique<plat::forms::ScriptedDialogs>());
    app->setLiveTimers(false);
    orbendal::ProgramRegistry::install(*app);
    orbendal::Main();
    // March over all years: about one day in twelve.
    auto& list = app->get<orbendal::malasp>();
    if (list.Check1.value() != 0)
        list.Check1.setValue(0);
    else
        list.Command2.click();
    printOnce(state, dir.filePath("monat.pdf"), [&list] { list.PrintMonthList(); });
    state.counters["lines"] = list.Schnelleauswahlliste.listCount();
    orbendal::ProgramRegistry::reset();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int monthDays = 1000000;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--month-days="))
            monthDays = QByteArray(argv[i]).mid(13).toInt();
    QApplication qt(argc, argv);
    benchmark::RegisterBenchmark("LabelList100000ToPdf", labelList)->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::RegisterBenchmark(("MonthList" + std::to_string(monthDays) + "DaysToPdf").c_str(), monthList,
                                 monthDays)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The label list of a generated address table printed to PDF, and the label sheet preview
// redrawn, started as the program starts.
#include "AddressBookRun.h"
#include "Click.h"
#include "LabelLayout.h"

#include "platform/forms/Application.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/labels/LabelListPrint.h"
#include "velmora/labels/etiquet.h"
#include "velmora/labels/form4.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;

bench::AddressBookRun& shared() {
    static bench::AddressBookRun* s = [] {
        auto* s = &bench::startAddressBook(kRows);
        bench::setLabelSheet3x8(s->app->get<velmora::etiquet>());
        return s;
    }();
    return *s;
}

// 1,000 labels of the whole table printed to PDF.
void thousandLabelsToPdf(benchmark::State& state) {
    shared();
    QTemporaryDir dir;
    for (auto _ : state) {
        plat::print::installPrinter(std::make_unique<plat::print::PdfSurface>(dir.filePath("labels.pdf")));
        const bench::Click click;
        velmora::LabelListPrint::PrintLabels();
    }
    plat::print::installPrinter(nullptr);
    state.counters["pdf_kB"] = double(QFileInfo(dir.filePath("labels.pdf")).size()) / 1024;
}

// One full sheet of the preview drawn again, as after every change of the layout.
void sheetRedrawn(benchmark::State& state) {
    auto& app = *shared().app;
    auto& sheet = app.get<velmora::form4>();
    sheet.show();
    app.get<velmora::etiquet>().show();
    for (auto _ : state)
        sheet.refreshSheet();
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    shared();
    benchmark::RegisterBenchmark("ThousandLabelsToPdf", thousandLabelsToPdf)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("LabelSheetRedrawn", sheetRedrawn)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    velmora::ProgramRegistry::reset();
    return 0;
}

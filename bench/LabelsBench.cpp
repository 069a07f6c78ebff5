// The label list of a generated address table printed to PDF, and the label sheet preview
// redrawn, started as the program starts.
#include "AddressBookRun.h"
#include "Click.h"

#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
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
        // Three labels a row, eight rows, four lines each.
        auto& labels = s->app->get<velmora::etiquet>();
        const std::pair<const char*, const char*> layout[] = {{"Text1", "7"},      {"Text2", "3.5"},
                                                              {"Text6", "0.5"},    {"dishor", "0"},
                                                              {"Quantidade", "3"}, {"colunas", "8"}};
        for (const auto& [box, value] : layout)
            labels.ctl<plat::forms::TextBox>(QString::fromLatin1(box)).setText(QString::fromLatin1(value));
        const char* lines[] = {"Vorname + Nachname", "Strasse", "PLZ + Stadt", "Telefon"};
        for (int i = 0; i < 4; ++i)
            labels.ctl<plat::forms::ComboBox>(QStringLiteral("Combo1"), i)
                .setText(QString::fromLatin1(lines[i]));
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

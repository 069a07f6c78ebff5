// The serial-letter list, the birthday list and list labels on a generated address table
// of 100,000 rows, started as the program starts.
#include "AddressTableGenerator.h"

#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"
#include "velmora/letters/LabelRun.h"
#include "velmora/letters/MailMergeList.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/letters/malaview.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    std::unique_ptr<plat::forms::Application> app;
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        const QString path = s->dir.filePath("velmora.mdb");
        if (!bench::generateAddressTable(path, kRows)) {
            std::fprintf(stderr, "could not generate the address table\n");
            std::exit(1);
        }
        s->app = std::make_unique<plat::forms::Application>(
            QStringLiteral("Velmora"), std::make_unique<plat::forms::ScriptedDialogs>());
        s->app->setLiveTimers(false);
        velmora::ProgramRegistry::install(*s->app);
        auto& vm = velmora::vm();
        vm.AddressDb = plat::db::Database::open(path).value();
        vm.AddressTableName = QStringLiteral("Adressenstamm");
        vm.Settings[190] = QStringLiteral("7");
        auto table = vm.AddressDb.openRecordset(vm.AddressTableName).value();
        table.setSort(QStringLiteral("[Nachname]"));
        vm.AddressRs = table.openRecordset().value();
        vm.AddressRs.moveFirst();
        return s;
    }();
    return *s;
}

// All entries of the table, sorted by the running number.
void fillSerialLetterList(benchmark::State& state) {
    shared();
    int lines = 0;
    for (auto _ : state) {
        velmora::MailMergeList::FillMailMergeList();
        lines = shared().app->get<velmora::mala>().Schnelleauswahlliste.listCount();
    }
    state.counters["lines"] = lines;
}

// The birthdays of one month from the whole table.
void fillBirthdayList(benchmark::State& state) {
    shared();
    velmora::vm().BirthdayCriteria =
        velmora::MailMergeList::birthdayCriteria(velmora::MailMergeList::BirthdayPart::Month, QStringLiteral("03"));
    int lines = 0;
    for (auto _ : state) {
        velmora::MailMergeList::FillBirthdayList();
        lines = shared().app->get<velmora::malasp>().Schnelleauswahlliste.listCount();
    }
    state.counters["lines"] = lines;
}

// 1,000 labels of the serial-letter list printed to PDF.
void thousandLabelsToPdf(benchmark::State& state) {
    auto& app = *shared().app;
    velmora::MailMergeList::FillMailMergeList();
    auto& letters = app.get<velmora::mala>();
    letters.show();
    auto& view = app.get<velmora::malaview>();
    QTemporaryDir dir;
    for (auto _ : state) {
        auto pdf = std::make_unique<plat::print::PdfSurface>(dir.filePath("labels.pdf"));
        plat::print::installPrinter(std::move(pdf));
        view.Text1.setText(QStringLiteral("0"));
        view.Text2.setText(QStringLiteral("1000"));
        velmora::LabelRun::run(view, velmora::LabelRun::List::SerialLetters, velmora::LabelRun::Output::Printer);
    }
    plat::print::installPrinter(nullptr);
    state.counters["pdf_kB"] = double(QFileInfo(dir.filePath("labels.pdf")).size()) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    shared();
    benchmark::RegisterBenchmark("FillSerialLetterList", fillSerialLetterList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("FillBirthdayList", fillBirthdayList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ThousandLabelsToPdf", thousandLabelsToPdf)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    velmora::ProgramRegistry::reset();
    return 0;
}

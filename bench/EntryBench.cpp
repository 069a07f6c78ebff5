// "Bearbeiten" in the main window on a generated address table of 100,000 entries in name
// order, started as the program starts: the button's click run by the window runtime, the
// quick entry window answered by OK. Untimed between two runs: "Abbrechen", and for the
// first case the main list built anew as the selection switch, the type filter or an open
// of the file leave it, standing on its first entry.
#include "AddressBookRun.h"
#include "TargetReporter.h"

#include "platform/forms/ScriptedDialogs.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/Form2.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionCommon.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

bench::AddressBookRun& shared() {
    static bench::AddressBookRun* s = [] {
        auto* s = &bench::startAddressBook(kRows, QStringLiteral("[Nachname]"));
        velmora::Velmora& v = velmora::vm();
        v.ReadOnlyFlag = QStringLiteral("0");
        v.SortField = QStringLiteral("Nachname");
        velmora::RecordToMask();
        return s;
    }();
    return *s;
}

// Opens the entry shown for input, as a click on "Bearbeiten" does; false when it did not.
bool clickEdit(velmora::Hauptmaske& hm) {
    auto& dialogs = static_cast<plat::forms::ScriptedDialogs&>(shared().app->dialogs());
    dialogs.onModal(QStringLiteral("Form2"),
                    [](plat::forms::Form& f) { static_cast<velmora::Form2&>(f).SSCommand1.click(); });
    hm.AdresseAendern.click();
    return hm.AdresseAendern.caption() == QLatin1String("OK");
}

void bearbeiten(benchmark::State& state, bool afterRebuild) {
    auto& hm = shared().app->get<velmora::Hauptmaske>();
    for (auto _ : state) {
        state.PauseTiming();
        if (afterRebuild) {
            if (!velmora::SelectionCommon::rebuildAddressRs({}, QStringLiteral("Nachname"), false)) {
                state.SkipWithError("the list could not be built");
                break;
            }
            velmora::RecordToMask();
        }
        state.ResumeTiming();
        const bool opened = clickEdit(hm);
        state.PauseTiming();
        if (!opened) {
            state.SkipWithError("Bearbeiten did not open the entry");
            break;
        }
        hm.AdresseAendernAbbruch.click();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    shared();
    benchmark::RegisterBenchmark("Bearbeiten/AfterListBuilt", bearbeiten, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Bearbeiten/Again", bearbeiten, false)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter({{.work = "Bearbeiten", .maxSeconds = 0.005, .side = "AfterListBuilt"},
                                    {.work = "Bearbeiten", .maxSeconds = 0.005, .side = "Again"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    velmora::ProgramRegistry::reset();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}

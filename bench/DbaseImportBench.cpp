// The import tool's whole work on 100,000 dBase rows: the table loaded into its working
// copy, a new address database made from the template, and every row stored through the
// slots ("Adicionar tudo"), all on disk. Target: under 5 s.
#include "DbfGenerator.h"
#include "TargetReporter.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Folders.h"
#include "tools/fennick/ImportEngine.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    QString table;
};

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->table = s->dir.filePath("adressen.dbf");
        if (!bench::generateDbfTable(s->table, kRows)) {
            std::fprintf(stderr, "could not generate the dBase table\n");
            std::exit(1);
        }
        QDir().mkpath(s->dir.filePath("program"));
        QDir().mkpath(s->dir.filePath("windows"));
        plat::sys::Folders::setProgramDir(s->dir.filePath("program"));
        plat::sys::Folders::setWindowsDir(s->dir.filePath("windows"));
        return s;
    }();
    return *s;
}

void importAll(benchmark::State& state) {
    fennick::ImportEngine::SlotColumns columns;
    columns[4] = "VORNAME";
    columns[5] = "NACHNAME";
    columns[2] = "FIRMA";
    columns[6] = "STRASSE";
    columns[7] = "PLZ";
    columns[8] = "ORT";
    columns[14] = "TELEFON";
    columns[13] = "GEBURT";
    int run = 0;
    for (auto _ : state) {
        QTemporaryDir work(shared().dir.filePath("work-XXXXXX"));
        fennick::ImportEngine engine;
        if (!engine.openSource(shared().table, "adressen", work.path())) {
            state.SkipWithError("the source did not open");
            return;
        }
        if (!engine.newAddressDatabase(work.filePath(QStringLiteral("novo%1.mdb").arg(++run)))) {
            state.SkipWithError("no new address database");
            return;
        }
        const auto stored = engine.addAll(columns);
        if (!stored.failure || stored.stored != kRows) {
            state.SkipWithError("not every row was stored");
            return;
        }
        engine.closeSource();
        engine.TargetDb.close();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The runtime the import tool starts with.
    QApplication qt(argc, argv);
    plat::forms::Application forms(QStringLiteral("Fennick"),
                                   std::make_unique<plat::forms::ScriptedDialogs>());
    shared();
    benchmark::RegisterBenchmark("DbaseImport100k", importAll)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    // Each run: the load into the working copy, the new database, every row stored.
    bench::TargetReporter reporter({{.work = "DbaseImport100k", .maxSeconds = 5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}

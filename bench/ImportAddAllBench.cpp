// "Adicionar tudo" of the import tool: 100,000 entries of an address database of its own
// (made from its template, so with the text index kept by the template's triggers) stored
// through the slots into a new address database, against the same rows copied by one plain
// SQLite INSERT ... SELECT into a copy of the same template, in the same run. Only the
// storing is timed on both sides: the source is open and the new database made before.
// Target: the import within 1.5x of the plain copy.
#include "TargetReporter.h"

#include "platform/db/Database.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/UserAction.h"
#include "tools/fennick/ImportEngine.h"
#include "tools/fennick/TemplateFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <utility>

namespace {

constexpr int kRows = 100000;

struct Shared {
    QTemporaryDir dir;
    QString source;
};

bool exec(sqlite3* db, const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql.left(80).constData(), error ? error : "?");
    sqlite3_free(error);
    return false;
}

// The file opened once and left as the programs leave it: its indexes, and the triggers that
// keep them, made beside the open (the index of rows just written brought up to date).
bool openedOnce(const QString& path) {
    auto db = plat::db::Database::open(path);
    if (!db)
        return false;
    const bool built = plat::db::IndexUpkeep::waitIdle();
    db->close();
    return built;
}

// A copy of the template as the programs leave it once they opened it.
bool copyTemplate(const QString& path) {
    return QFile::copy(fennick::TemplateFiles::templatePath(), path) && openedOnce(path);
}

// The source: a copy of the template with kRows entries, every tenth without a company.
bool makeSource(const QString& path) {
    if (!copyTemplate(path))
        return false;
    sqlite3* db = nullptr;
    const bool made =
        sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
        exec(db, QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                "WHERE x < %1) INSERT INTO adressenstamm (Chave, Nome, SobreNome, "
                                "Firma, Rua, CEP, Cidade, Telefone) SELECT 'K' || x, 'Nome' || x, "
                                "'Sobrenome' || (x % 977), CASE WHEN x % 10 = 0 THEN '' ELSE "
                                "'Firma ' || (x % 3001) END, 'Rua ' || x, printf('%05d-000', x % "
                                "99999), 'Cidade' || (x % 211), printf('(11) %08d', x) FROM n")
                     .arg(kRows)
                     .toUtf8());
    sqlite3_close(db);
    return made;
}

Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        QDir().mkpath(s->dir.filePath("program"));
        QDir().mkpath(s->dir.filePath("windows"));
        plat::sys::Folders::setProgramDir(s->dir.filePath("program"));
        plat::sys::Folders::setWindowsDir(s->dir.filePath("windows"));
        s->source = s->dir.filePath("fonte.mdb");
        if (!fennick::TemplateFiles::ensureTemplate() || !makeSource(s->source) || !openedOnce(s->source)) {
            std::fprintf(stderr, "could not make the source database\n");
            std::exit(1);
        }
        return s;
    }();
    return *s;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The process's CPU time: the benchmark's own CPU column takes in the whole iteration (the
// source opened, the new database made), this only what the storing costs, on every thread.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void engineAddAll(benchmark::State& state) {
    fennick::ImportEngine::SlotColumns columns;
    columns[0] = "CHAVE";
    columns[2] = "FIRMA";
    columns[4] = "NOME";
    columns[5] = "SOBRENOME";
    columns[6] = "RUA";
    columns[7] = "CEP";
    columns[8] = "CIDADE";
    columns[14] = "TELEFONE";
    int run = 0;
    for (auto _ : state) {
        QTemporaryDir work(shared().dir.filePath("work-XXXXXX"));
        fennick::ImportEngine engine;
        if (!engine.openSource(shared().source, "adressenstamm", work.path()) ||
            !engine.newAddressDatabase(work.filePath(QStringLiteral("novo%1.mdb").arg(++run))) ||
            !plat::db::IndexUpkeep::waitIdle()) {
            state.SkipWithError("no source or no new address database");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        // As the button's click runs it: one stretch of the window's work.
        const auto stored = [&] {
            const plat::sys::UserAction::Scope click;
            return engine.addAll(columns);
        }();
        state.SetIterationTime(secondsSince(start));
        state.counters["storing_cpu_s"] = cpuSeconds() - cpuStart;
        if (!stored.failure || stored.stored != kRows) {
            state.SkipWithError("not every row was stored");
            return;
        }
        engine.closeSource();
        engine.TargetDb.close();
    }
}

void sqliteInsertSelect(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        QTemporaryDir work(shared().dir.filePath("work-XXXXXX"));
        const QString target = work.filePath(QStringLiteral("plano%1.mdb").arg(++run));
        sqlite3* db = nullptr;
        if (!copyTemplate(target) || sqlite3_open(QFile::encodeName(target).constData(), &db) != SQLITE_OK ||
            !exec(db, "ATTACH " + QFile::encodeName("'" + shared().source + "'") + " AS fonte")) {
            sqlite3_close(db);
            state.SkipWithError("no target");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        const bool copied =
            exec(db, "BEGIN IMMEDIATE") &&
            exec(db, "INSERT INTO main.adressenstamm (Chave, Firma, Nome, SobreNome, Rua, CEP, "
                     "Cidade, Telefone, Tipo, recdate, rectime) SELECT Chave, CASE WHEN Firma "
                     "IS NULL OR Firma = '' THEN '.' ELSE Firma END, Nome, SobreNome, Rua, CEP, "
                     "Cidade, Telefone, '0000001', date('now'), time('now') FROM "
                     "fonte.adressenstamm ORDER BY rowid") &&
            exec(db, "COMMIT");
        state.SetIterationTime(secondsSince(start));
        state.counters["storing_cpu_s"] = cpuSeconds() - cpuStart;
        sqlite3_close(db);
        if (!copied) {
            state.SkipWithError("the rows were not copied");
            return;
        }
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
    // Each side three times; the median stands for it.
    for (auto [name, fn] : {std::pair{"ImportAddAll100k/engine", &engineAddAll},
                            std::pair{"ImportAddAll100k/sqlite", &sqliteInsertSelect}})
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kSecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::TargetReporter reporter(
        {{.work = "ImportAddAll100k", .maxRatio = 1.5, .side = "engine", .base = "sqlite"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    shared().dir.remove(); // the generated files go with the run
    return 0;
}

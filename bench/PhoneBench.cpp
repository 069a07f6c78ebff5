// The call log's list filled from 100,000 rows, and a wait for calls on the simulated modem
// (the CPU it takes while nothing comes).
#include "Click.h"
#include "TargetReporter.h"

#include "platform/comm/ModemSimulator.h"
#include "platform/comm/SerialPort.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"
#include "velmora/phone/DIALER.h"
#include "velmora/phone/PhoneLog.h"
#include "velmora/phone/malatelephone.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Sets how many rows are inserted. The registered name FillPhoneLogList100000 carries the same
// number, so the two must change together.
constexpr int kRows = 100000;

// Creates the file and its table through the database layer, then closes that handle and inserts
// through SQLite directly, so that the bulk load is one prepared statement in one transaction.
// Returns false when the file cannot be created or opened.
bool fillLog(const QString& path) {
    auto db = plat::db::Database::createFromSchema(path, QStringLiteral("PhoneLogRecord"),
                                                   QStringLiteral("Telephone"));
    if (!db)
        return false;
    db->close();
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &raw) != SQLITE_OK)
        return false;
    // Without this, SQLite would commit after each insert, and 100,000 commits would make the
    // setup far slower than the list fill that is measured.
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO Telephone (PhoneNumber, Name) VALUES (?, ?)", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
        // Yields "0211 100000" up to "0211 199999": distinct numbers, all of the same length.
        const QByteArray number = QByteArray("0211 ") + QByteArray::number(100000 + i);
        const QByteArray name = QByteArray("Teilnehmer Nummer ") + QByteArray::number(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, because number and name are destroyed at
        // the end of each pass.
        sqlite3_bind_text(st, 1, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return true;
}

// CPU of the calling thread: the program's, not the simulated modem's own thread.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    // User and system time together, in seconds: 1 s and 250,000 µs give 1.25.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void fillPhoneLogList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Telephone.mdb");
    if (!fillLog(path)) {
        state.SkipWithError("could not make the call log");
        return;
    }
    auto& s = velmora::vm();
    s.PhoneDb = plat::db::Database::open(path).value();
    // Opened in two steps: the sort order is set on the first recordset, and PhoneRs is opened
    // from that one.
    auto table = s.PhoneDb.openRecordset(QStringLiteral("Telephone")).value();
    table.setSort(QStringLiteral("[Numeroatual] ASC"));
    s.PhoneRs = table.openRecordset().value();
    for (auto _ : state) {
        const bench::Click click;
        velmora::PhoneLog::FillPhoneLogList();
    }
    // Read from the control after the last pass instead of taken from kRows, so an incomplete fill
    // shows in the report.
    state.counters["lines"] = double(
        plat::forms::Application::current().get<velmora::malatelephone>().Schnelleauswahlliste.listCount());
    s.PhoneRs.close();
    s.PhoneDb.close();
}

// Two seconds of waiting for a call that does not come; cpu_percent is the share of one
// core the wait takes.
void waitForCall(benchmark::State& state) {
    plat::comm::ModemSimulator sim;
    if (!sim.isReady()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // Enters the simulator's pseudo-terminal as COM3. It has to be there before the dialer's
    // button is clicked below.
    plat::sys::ProfileFile::writeString("win.ini", plat::comm::SerialPort::DeviceSection, "COM3",
                                        sim.devicePath());
    auto& dialer = plat::forms::Application::current().get<velmora::DIALER>();
    double percent = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        // The wait runs inside click(), so this hook is what ends it: it keeps Qt's events going
        // and raises LoopStopFlag once 2000 ms have passed.
        plat::comm::SerialPort::setDoEvents([&] {
            QCoreApplication::processEvents();
            if (wall.elapsed() >= 2000)
                dialer.LoopStopFlag = true;
        });
        const double cpu0 = cpuSeconds();
        dialer.Command3D8.click();
        // CPU seconds over elapsed seconds: 0.05 s of CPU in a wait of 2 s gives 2.5 percent.
        percent = 100.0 * (cpuSeconds() - cpu0) / (double(wall.elapsed()) / 1000.0);
    }
    // The hook above refers to wall, which is gone after the loop, so one without references takes
    // its place.
    plat::comm::SerialPort::setDoEvents([] { QCoreApplication::processEvents(); });
    state.counters["cpu_percent"] = percent;
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folders;
    // Set before anything is installed or written, so the win.ini entry made in waitForCall lands
    // in the temporary folder.
    plat::sys::Folders::setWindowsDir(folders.filePath("windows"));
    plat::sys::Folders::setProgramDir(folders.filePath("program"));
    plat::forms::Application forms(QStringLiteral("Velmora"));
    forms.setLiveTimers(false);
    velmora::ProgramRegistry::install(forms);
    velmora::vm().WorkDir = folders.path();
    benchmark::RegisterBenchmark("FillPhoneLogList100000", fillPhoneLogList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WaitForCallTwoSeconds", waitForCall)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    // The wait is judged by its CPU share, since its duration is fixed at two seconds: 5 percent
    // of that is 0.1 s of CPU.
    bench::TargetReporter reporter(
        {{.work = "FillPhoneLogList100000", .maxSeconds = 1},
         {.work = "WaitForCallTwoSeconds", .maxRatio = 0, .counter = "cpu_percent", .maxCounter = 5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    velmora::ProgramRegistry::reset();
    return 0;
}

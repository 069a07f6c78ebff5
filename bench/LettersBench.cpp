// The serial-letter list, the birthday list and list labels on a generated address table
// of 100,000 rows, started as the program starts.
#include "AddressBookRun.h"
#include "Click.h"
#include "TargetReporter.h"

#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelLines.h"
#include "velmora/labels/etiquet.h"
#include "velmora/letters/LabelRun.h"
#include "velmora/letters/MailMergeList.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/letters/malaview.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

// The lambda runs on the first call only; later calls return the same run. The benchmarks
// therefore share one program, and the layout, criteria and list contents that one of them sets
// are still there for the next.
bench::AddressBookRun& shared() {
    static bench::AddressBookRun* s = [] {
        auto* s = &bench::startAddressBook(kRows, QStringLiteral("[Nachname]"));
        velmora::vm().Settings[190] = QStringLiteral("7");
        return s;
    }();
    return *s;
}

// All entries of the table, sorted by the running number.
void fillSerialLetterList(benchmark::State& state) {
    shared();
    int lines = 0;
    for (auto _ : state) {
        // Lives until the end of the pass, so whatever its destructor does is timed with the fill.
        const bench::Click click;
        velmora::MailMergeList::FillMailMergeList();
        lines = shared().app->get<velmora::mala>().Schnelleauswahlliste.listCount();
    }
    // Shows beside the time how much was filled, so a quick but short fill is not taken for a fast
    // one.
    state.counters["lines"] = lines;
}

// The birthdays of one month from the whole table.
void fillBirthdayList(benchmark::State& state) {
    shared();
    // Set before the loop, since FillBirthdayList takes no arguments and building the criteria
    // should not count in its time.
    velmora::vm().BirthdayCriteria = velmora::MailMergeList::birthdayCriteria(
        velmora::MailMergeList::BirthdayPart::Month, QStringLiteral("03"));
    int lines = 0;
    for (auto _ : state) {
        const bench::Click click;
        velmora::MailMergeList::FillBirthdayList();
        lines = shared().app->get<velmora::malasp>().Schnelleauswahlliste.listCount();
    }
    state.counters["lines"] = lines;
}

// A sheet of 3 x 8 labels of 7 x 3.7 cm, name and telephone.
void setLabelLayout() {
    auto& labels = shared().app->get<velmora::etiquet>();
    const std::pair<const char*, const char*> layout[] = {
        {"Text1", "7"},   {"Text2", "3.7"}, {"Text3", "0.3"},   {"Text4", "0.3"},    {"Text5", "0"},
        {"Text6", "0"},   {"tabh", "4.5"},  {"dishor", "0"},    {"disver", "0"},     {"Quantidade", "3"},
        {"colunas", "8"}, {"Text7", "12"},  {"Text8", "ARIAL"}, {"Text10", "Tel.:"}, {"Text15", "Cel.:"}};
    for (const auto& [box, value] : layout)
        labels.ctl<plat::forms::TextBox>(box).setText(QString::fromLatin1(value));
    const QStringList& choices = velmora::LabelLines::choices();
    // The entries are picked by position, looked up by their text. indexOf gives -1 for a text
    // that is not among the choices, so both must match an entry exactly.
    labels.ctl<plat::forms::ComboBox>("Combo1", 0).setListIndex(int(choices.indexOf("Vorname + Nachname")));
    labels.ctl<plat::forms::ComboBox>("Combo1", 1).setListIndex(int(choices.indexOf("Telefon")));
}

// sendEvent delivers at once and does not take the event over, so both can live on the stack and
// their handlers have run when this returns. The caller relies on that when it looks for the
// window straight after F3.
void pressKey(plat::forms::Control& c, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(c.widget(), &press);
    QApplication::sendEvent(c.widget(), &release);
}

// 1,000 labels of the serial-letter list printed to PDF from the print window that F3 on
// the list opens.
void thousandLabelsToPdf(benchmark::State& state) {
    auto& app = *shared().app;
    setLabelLayout();
    // Fills the list itself, so this benchmark also works when a filter leaves out the one that
    // fills it.
    velmora::MailMergeList::FillMailMergeList();
    auto& letters = app.get<velmora::mala>();
    letters.show();
    pressKey(letters.Schnelleauswahlliste, Qt::Key_F3);
    auto* view = app.peek<velmora::malaview>();
    if (!view || !view->isShown()) {
        state.SkipWithError("F3 did not open the print window");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        // Making the surface and setting the two boxes falls inside the timed pass, as the timer
        // is not paused here.
        auto pdf = std::make_unique<plat::print::PdfSurface>(dir.filePath("labels.pdf"));
        plat::print::installPrinter(std::move(pdf));
        view->Text1.setText(QStringLiteral("0"));
        view->Text2.setText(QStringLiteral("1000"));
        const bench::Click click;
        velmora::LabelRun::run(*view, velmora::LabelRun::List::SerialLetters,
                               velmora::LabelRun::Output::Printer);
    }
    // The surface writes into dir, which is deleted on return, so it is replaced first. The size
    // must also be read before that; QFileInfo gives 0 for a file that does not exist.
    plat::print::installPrinter(nullptr);
    state.counters["pdf_kB"] = double(QFileInfo(dir.filePath("labels.pdf")).size()) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // Starts the program here, so that the first benchmark does not carry the cost.
    shared();
    benchmark::RegisterBenchmark("FillSerialLetterList", fillSerialLetterList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("FillBirthdayList", fillBirthdayList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ThousandLabelsToPdf", thousandLabelsToPdf)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    // The names repeat those registered above and must change with them. The limits are in
    // seconds, the report in milliseconds: 3 here is 3000 there.
    bench::TargetReporter reporter({{.work = "FillSerialLetterList", .maxSeconds = 3},
                                    {.work = "FillBirthdayList", .maxSeconds = 1},
                                    {.work = "ThousandLabelsToPdf", .maxSeconds = 2}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    velmora::ProgramRegistry::reset();
    // shared holds only a plain pointer, which destroys nothing at exit, so the directory is
    // removed by hand.
    shared().dir.remove(); // the generated files go with the run
    return 0;
}

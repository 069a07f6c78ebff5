// The label list print gives the windows turns while it runs; a way out of the address file
// taken meanwhile leaves it with a part: the part is no list of either file.
#include "tests/support/PdfFile.h"
#include "tests/support/WatchingSurface.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/Menu.h"
#include "platform/print/Printer.h"
#include "velmora/settings/Message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace velmora::test {
namespace {

using namespace plat::forms;

class APrintCutByALeave;

// One way out of the open file: its dialogs answered and the user's choice, and what shows
// that it was taken.
struct Way {
    const char* name;
    std::function<void(APrintCutByALeave&)> leave;
    std::function<bool(APrintCutByALeave&)> taken;
};

void PrintTo(const Way& w, std::ostream* os) {
    *os << w.name;
}

// Where the print goes: the recording printer, or the system printer's own PDF output to a
// file chosen with F7 in the label window.
enum class Output { Recorded, PdfFile };

void PrintTo(Output o, std::ostream* os) {
    *os << (o == Output::PdfFile ? "a PDF file" : "recorded");
}

class APrintCutByALeave : public LabelsTest, public ::testing::WithParamInterface<std::tuple<Way, Output>> {
public:
    using LabelsTest::dialogs;
    using LabelsTest::hm;
    using LabelsTest::work;

    QString otherFile() const { return QDir::cleanPath(workDir() + QStringLiteral("/../other/kunden.mdb")); }
    void answerOpen(const QString& path) {
        dialogs().answerCommon(CommonDialogKind::Open, [path](CommonDialogState& st) {
            st.fileName = path;
            return true;
        });
    }
    void menu(const char* name) { choose(hm().ctl<Menu>(QString::fromLatin1(name))); }
};

const Way kWays[] = {
    {"another_file_opened",
     [](APrintCutByALeave& t) {
         t.answerOpen(t.otherFile());
         t.menu("abrirdmb");
     },
     [](APrintCutByALeave&) { return vm().AddressRs.value("Nachname").toString() == "Cramer"; }},
    {"the_file_closed", [](APrintCutByALeave& t) { t.menu("fechardb"); },
     [](APrintCutByALeave&) { return !vm().AddressDb.isOpen(); }},
    // The same file opened again: the set the print walked is gone all the same.
    {"the_file_compacted",
     [](APrintCutByALeave& t) {
         t.answerOpen(t.work("velmora.mdb"));
         t.dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
         t.menu("compactar");
     },
     [](APrintCutByALeave& t) {
         return QFileInfo::exists(t.work("velmora.bak")) && vm().AddressRs.isOpen();
     }},
};

// The whole list first (123 entries, six a sheet: 21 pages), then the same print with the
// file left as its second page begins: nothing is delivered, and the window says why.
// With the PDF file the whole list is in the file, and the cut print leaves it byte for byte.
TEST_P(APrintCutByALeave, DeliversNothingAndSaysSo) {
    const auto& [way, output] = GetParam();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(otherFile()).path()));
    ASSERT_TRUE(
        suite::test::makeAddressDb(otherFile(), {Row{{"Nachname", "Cramer"}}, Row{{"Nachname", "Dorn"}}}));
    suite::test::WatchingSurface* watching = nullptr;
    std::function<void()>* onPage = nullptr;
    if (output == Output::Recorded) {
        auto surface = std::make_unique<suite::test::WatchingSurface>();
        watching = surface.get();
        onPage = &surface->onPage;
        plat::print::installPrinter(std::move(surface));
    } else {
        auto surface = std::make_unique<suite::test::WatchingPrinter>();
        onPage = &surface->onPage;
        plat::print::installPrinter(std::move(surface));
    }
    printer = watching;
    openFixture();
    openLabels();
    const QString pdf = work(QStringLiteral("druck/etiketten.pdf"));
    const auto folder = [&pdf] { return QFileInfo(pdf).dir().entryList(QDir::Files | QDir::Hidden); };
    if (output == Output::PdfFile) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).path()));
        dialogs().answerCommon(CommonDialogKind::Printer, [pdf](CommonDialogState& s) {
            s.print.printToFile = pdf;
            return true;
        });
        typeKey(at("Text1"), Qt::Key_F7);
    }
    for (const auto& [box, value] : {std::pair{"Quantidade", "2"},
                                     {"colunas", "3"},
                                     {"Text6", "0.5"},
                                     {"Text2", "3.8"},
                                     {"dishor", "0"}})
        set(box, QString::fromLatin1(value));
    const auto print = [this](bool replacing) {
        dialogs().answerMsgBox(vbYes, "Aktuelle Einträge drucken ?");
        if (replacing)
            dialogs().answerMsgBox(vbYes, "enthält schon ein Dokument");
        menu("malaprint");
    };
    print(false);
    QByteArray whole;
    if (watching) {
        ASSERT_EQ(watching->documents().size(), 1u);
        ASSERT_EQ(watching->documents().front().size(), 21u);
    } else {
        ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 21);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }

    int pages = 0;
    *onPage = [&] {
        if (++pages == 2)
            QTimer::singleShot(0, [&] {
                way.leave(*this);
                dialogs().answerMsgBox(vbOK, QStringLiteral("Der Druck wurde abgebrochen"));
            });
    };
    print(output == Output::PdfFile);
    EXPECT_EQ(dialogs().pending(), 0) << "the stop was not said";
    EXPECT_TRUE(way.taken(*this));
    EXPECT_EQ(pages, 2);
    if (watching) {
        EXPECT_EQ(watching->documents().size(), 1u) << "a part delivered as the whole list";
        EXPECT_EQ(watching->killedDocuments(), 1);
    } else {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == whole) << "the whole list in the file was replaced by a part";
        EXPECT_EQ(folder(), QStringList{"etiketten.pdf"});
    }
    EXPECT_FALSE(forms().isLoaded<Message>());
}

INSTANTIATE_TEST_SUITE_P(Ways, APrintCutByALeave,
                         ::testing::Combine(::testing::ValuesIn(kWays),
                                            ::testing::Values(Output::Recorded, Output::PdfFile)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Output::PdfFile ? "_ToAPdfFile" : "");
                         });

} // namespace
} // namespace velmora::test

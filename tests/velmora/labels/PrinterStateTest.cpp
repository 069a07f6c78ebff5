#include "tests/support/PrintoutPairs.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"
#include "velmora/labels/etiquet.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malaview.h"
#include "velmora/pages/Form6.h"
#include "velmora/settings/Message.h"

#include <QFile>
#include <QImage>
#include <functional>

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::PdfFile;
using suite::test::PdfPage;

enum class Job { RecordPage, LabelSheet, LabelList, SerialLetters, CurrentList, Notes };

const char* nameOf(Job job) {
    static const char* const names[] = {"record page",    "label sheet",  "label list",
                                        "serial letters", "current list", "notes"};
    return names[int(job)];
}

// Every printout of the address book on the system printer, as the program starts with it.
class PrintJobs : public LabelsTest {
protected:
    void SetUp() override {
        LabelsTest::SetUp();
        plat::print::installPrinter(nullptr);
        printer = nullptr;
        // The record page sets its text below the entry's picture; with a picture its box has
        // the same size whichever job came before.
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(work(QStringLiteral("bild.png"))));
        vm().Settings[190] = QStringLiteral("7");
        vm().Settings[83] = QStringLiteral("21");
        openAddresses({{{"Nachname", "Meier"},
                        {"Vorname", "Anna"},
                        {"Firma", "Meier GmbH"},
                        {"Typ", "1000000"},
                        {"PLZ", "50667"},
                        {"Stadt", "Köln"},
                        {"Telex", "bild.png"},
                        {"Bemerkung", "Gute Kundin"}},
                       {{"Nachname", "Müller"}, {"Vorname", "Hans"}, {"Typ", "0100000"}, {"Titel", "Dr."}},
                       {{"Nachname", "Adler"}, {"Vorname", "Bert"}, {"Typ", "0010000"}, {"PLZ", "10115"}}});
        labels().ctl<ComboBox>("Combo1", 0).setText("Vorname + Nachname");
        labels().ctl<ComboBox>("Combo1", 1).setText("PLZ + Stadt");
        set("Text5", "1");
        set("Text6", "1");
    }

    // The job as a user starts it; asked() is scripted right after the job's own questions,
    // where a message of the job comes. The record page and the label sheet print the entry
    // shown, which the list printouts move.
    void start(
        Job job, const std::function<void()>& asked = [] {}) {
        switch (job) {
        case Job::RecordPage:
            showEntry(1);
            choose(hm().ctl<Menu>(QStringLiteral("infoprint")));
            dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
            asked();
            clickOn(forms().get<Form6>().Command4);
            typeKey(forms().get<Form6>().Command4, Qt::Key_Escape);
            break;
        case Job::LabelSheet:
            showEntry(1);
            openLabels();
            dialogs().answerMsgBox(vbYes, QStringLiteral("Soll 1 Seite"));
            asked();
            typeKey(at("Text1"), Qt::Key_F6);
            break;
        case Job::LabelList:
            dialogs().answerMsgBox(vbYes, QStringLiteral("Aktuelle Einträge drucken ?"));
            asked();
            choose(hm().ctl<Menu>(QStringLiteral("malaprint")));
            break;
        case Job::SerialLetters:
            openSerialLetters();
            typeKey(letters().Schnelleauswahlliste, Qt::Key_F3);
            dialogs().answerMsgBox(vbYes, QStringLiteral("Jeden Eintrag einmal drucken"));
            asked();
            clickOn(view().Command4);
            typeKey(view().Command1, Qt::Key_Escape);
            break;
        case Job::CurrentList:
            openSerialLetters();
            dialogs().answerMsgBox(vbYes, QStringLiteral("Eintrage gedruckt werden"));
            asked();
            clickOn(letters().SSCommand1);
            typeKey(letters().Schnelleauswahlliste, Qt::Key_Escape);
            break;
        case Job::Notes:
            showEntry(1);
            dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
            asked();
            choose(hm().ctl<Menu>(QStringLiteral("BemDruck")));
            break;
        }
        forms().doEvents();
    }
    void openSerialLetters() {
        clickOn(main("Command3D8"));
        dialogs().answerMsgBox(vbNo, "Einträge");
        clickOn(view().Command4);
    }
};

// The system printer writes the PDF file chosen under "Drucker einstellen".
class PrinterState : public PrintJobs, public ::testing::WithParamInterface<std::pair<Job, Job>> {
protected:
    void SetUp() override {
        PrintJobs::SetUp();
        dialogs().answerCommon(CommonDialogKind::Printer, [this](CommonDialogState& s) {
            s.print.printToFile = pdf();
            return true;
        });
        choose(hm().ctl<Menu>(QStringLiteral("confimp")));
    }
    QString pdf() const { return work(QStringLiteral("druck.pdf")); }

    // The pages of the file the job wrote.
    std::vector<PdfPage> print(Job job) {
        start(job);
        auto pages = PdfFile::pages(pdf());
        QFile::remove(pdf());
        return pages;
    }
};

TEST_P(PrinterState, AJobPrintsAsOnAFreshPrinterWhateverJobCameBefore) {
    suite::test::expectSameAfter(GetParam().first, GetParam().second, [this](Job job) { return print(job); });
}

const Job kJobs[] = {Job::RecordPage,    Job::LabelSheet,  Job::LabelList,
                     Job::SerialLetters, Job::CurrentList, Job::Notes};

INSTANTIATE_TEST_SUITE_P(BothOrders, PrinterState, ::testing::ValuesIn(suite::test::everyOrderedPair(kJobs)),
                         [](const auto& info) {
                             return suite::test::pairName(nameOf(info.param.first),
                                                          nameOf(info.param.second));
                         });

class NoPrinter : public PrintJobs, public ::testing::WithParamInterface<Job> {};

// On a machine without a printer, before any choice of a PDF file, every printout says that
// it had nowhere to go and how to print into a PDF file: the printer dialog's own words and
// the program's command that opens it.
TEST_P(NoPrinter, EveryPrintoutSaysSoAndHowToPrintIntoAPdfFile) {
    if (!plat::print::PrinterSurface::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    const int before = int(dialogs().asked().size());
    start(GetParam(), [this] { dialogs().answerMsgBox(vbOK, QStringLiteral("kein Drucker")); });
    EXPECT_EQ(dialogs().pending(), 0) << "the printout said nothing";
    QStringList told;
    for (size_t i = size_t(before); i < dialogs().asked().size(); ++i)
        if (dialogs().asked()[i].kind == QLatin1String("MsgBox") &&
            dialogs().asked()[i].prompt.contains(QStringLiteral("Drucker")) &&
            !dialogs().asked()[i].prompt.contains(QLatin1Char('?')))
            told << dialogs().asked()[i].prompt;
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
    const QString said = told.front();
    for (const QString& words :
         {QStringLiteral("Es ist kein Drucker eingerichtet"), QStringLiteral("„In PDF-Datei drucken“"),
          QStringLiteral("„Drucker einstellen“")})
        EXPECT_TRUE(said.contains(words)) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QLatin1Char('.'))) << said.toStdString();
    const auto* notice = forms().peek<Message>();
    EXPECT_FALSE(notice && notice->isShown()) << "the notice of the printout went with it";
}

INSTANTIATE_TEST_SUITE_P(EveryPrintout, NoPrinter, ::testing::ValuesIn(kJobs), [](const auto& info) {
    return QString::fromLatin1(nameOf(info.param)).remove(QLatin1Char(' ')).toStdString();
});

} // namespace
} // namespace velmora::test

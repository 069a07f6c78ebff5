#include "tests/support/PrintoutPairs.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "velmora/labels/etiquet.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malaview.h"
#include "velmora/pages/Form6.h"

#include <QFile>
#include <QImage>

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

// Every printout of the address book on the system printer, which writes the PDF file
// chosen under "Drucker einstellen".
class PrinterState : public LabelsTest, public ::testing::WithParamInterface<std::pair<Job, Job>> {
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
        dialogs().answerCommon(CommonDialogKind::Printer, [this](CommonDialogState& s) {
            s.printToFile = pdf();
            return true;
        });
        choose(hm().ctl<Menu>(QStringLiteral("confimp")));
    }
    QString pdf() const { return work(QStringLiteral("druck.pdf")); }

    // The job as a user starts it; the pages of the file it wrote. The record page and the
    // label sheet print the entry shown, which the list printouts move.
    std::vector<PdfPage> print(Job job) {
        switch (job) {
        case Job::RecordPage:
            showEntry(1);
            choose(hm().ctl<Menu>(QStringLiteral("infoprint")));
            dialogs().answerMsgBox(vbYes, QStringLiteral("Atuelle Seite Drucken ?"));
            clickOn(forms().get<Form6>().Command4);
            typeKey(forms().get<Form6>().Command4, Qt::Key_Escape);
            break;
        case Job::LabelSheet:
            showEntry(1);
            openLabels();
            dialogs().answerMsgBox(vbYes, QStringLiteral("Soll 1 Seite"));
            typeKey(at("Text1"), Qt::Key_F6);
            break;
        case Job::LabelList:
            dialogs().answerMsgBox(vbYes, QStringLiteral("Aktuelle Einträge drucken ?"));
            choose(hm().ctl<Menu>(QStringLiteral("malaprint")));
            break;
        case Job::SerialLetters:
            openSerialLetters();
            typeKey(letters().Schnelleauswahlliste, Qt::Key_F3);
            dialogs().answerMsgBox(vbYes, QStringLiteral("Jeden Eintrag einmal drucken"));
            clickOn(view().Command4);
            typeKey(view().Command1, Qt::Key_Escape);
            break;
        case Job::CurrentList:
            openSerialLetters();
            dialogs().answerMsgBox(vbYes, QStringLiteral("Eintrage gedruckt werden"));
            clickOn(letters().SSCommand1);
            typeKey(letters().Schnelleauswahlliste, Qt::Key_Escape);
            break;
        case Job::Notes:
            showEntry(1);
            dialogs().answerCommon(CommonDialogKind::Printer, [](auto&) { return true; });
            choose(hm().ctl<Menu>(QStringLiteral("BemDruck")));
            break;
        }
        forms().doEvents();
        auto pages = PdfFile::pages(pdf());
        QFile::remove(pdf());
        return pages;
    }
    void openSerialLetters() {
        clickOn(main("Command3D8"));
        dialogs().answerMsgBox(vbNo, "Einträge");
        clickOn(view().Command4);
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

} // namespace
} // namespace velmora::test

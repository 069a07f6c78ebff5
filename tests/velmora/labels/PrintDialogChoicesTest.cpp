// What is chosen in the print dialog is what is printed: the dialog's printer is set as a user
// sets it in the dialog (the label window's printer set-up, F7), starting from where the
// dialog opens, and the labels go to a PDF file or to a queue of a spooler of the test's own.
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfFile.h"
#include "tests/support/QtPrintDialog.h"
#include "tests/support/SpoolerQueue.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/system/Folders.h"
#include "velmora/labels/etiquet.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::inTheProperties;
using suite::test::openTheOptions;
using suite::test::PdfFile;
using suite::test::queueOptionOffering;
using suite::test::showTabOf;

// Where Qt's print dialog keeps the options set in a queue's properties.
constexpr auto kQueueOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Each page's texts, one string a page: which entry's label it is.
QStringList pageTexts(const QString& pdf) {
    QStringList out;
    for (const auto& page : PdfFile::pages(pdf)) {
        QStringList texts;
        for (const auto& t : page.texts)
            texts << t.text;
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}

// The dots of a page that are not paper.
int drawnDots(const QImage& page) {
    int drawn = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            drawn += page.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return drawn;
}

class PrintDialogChoices : public LabelsTest {
protected:
    void SetUp() override {
        LabelsTest::SetUp();
        openFixture();
        openLabels();
        labels().ctl<ComboBox>("Combo1", 0).setText("Vorname + Nachname");
        labels().ctl<ComboBox>("Combo1", 1).setText("PLZ + Stadt");
        // The system printer, as the program starts with it.
        plat::print::installPrinter(nullptr);
        printer = nullptr;
        // The labels' text in red, chosen as a user chooses it.
        dialogs().answerColor(0x0000FF);
        clickOn(labels().ctl<Label>("Campoforecolor"));
        showEntry(2);
    }
    // The printer set-up (F7) answered as the user sets the dialog.
    void chooseInTheDialog(std::function<void(QPrinter&)> choose) {
        dialogs().answerPrinter([choose = std::move(choose)](QPrinter& p) {
            choose(p);
            return true;
        });
        typeKey(at("Text1"), Qt::Key_F7);
        ASSERT_EQ(dialogs().last().kind, "Printer");
    }
    // The printer set-up (F7) with Qt's own print dialog, which act() sets with the user's
    // clicks and keys; then "Drucken" is clicked (or "Abbrechen", confirm false). False when
    // the dialog did not come.
    bool inQtsDialog(const std::function<void(QPrintDialog&)>& act, bool confirm = true);
    void printSheet(const QString& message = {}) { LabelsTest::printSheet("Soll 1 Seite", message); }
};

// Grey chosen for a PDF file gives grey pages, pictures and text alike; colour gives the red
// of the labels.
TEST_F(PrintDialogChoices, GreyToAPdfFileDrawsGreyPages) {
    const QString pdf = work(QStringLiteral("etiketten.pdf"));
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    printSheet();
    auto pages = PdfFile::rendered(pdf);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_GT(PdfFile::colouredDots(pages[0]), 0) << "the labels are red";

    // The dialog opens on the file; grey is all the user changes.
    chooseInTheDialog([&](QPrinter& p) {
        EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(p.outputFileName(), pdf);
        p.setColorMode(QPrinter::GrayScale);
    });
    printSheet();
    pages = PdfFile::rendered(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(PdfFile::colouredDots(pages[0]), 0) << "red pages for grey";
    EXPECT_GT(drawnDots(pages[0]), 0) << "nothing drawn";
}

// Copies, their collation and the reversed order reach a PDF file: the program makes the
// copies there, as nobody else will. A page range left on the dialog's printer cuts nothing:
// the dialog offers none, and a print is the whole document.
TEST_F(PrintDialogChoices, CopiesAndOrderShapeAPdfFileOfTheWholeDocument) {
    const QString pdf = work(QStringLiteral("liste.pdf"));
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    printList();
    const QStringList all = pageTexts(pdf);
    ASSERT_EQ(all.size(), 123);
    ASSERT_NE(all[0], all[1]);
    ASSERT_NE(all[1], all[2]);

    const int n = int(all.size());
    std::vector<int> whole(size_t(n), 0), twice, reversed;
    for (int i = 0; i < n; ++i) {
        whole[size_t(i)] = i;
        twice.insert(twice.end(), {i, i});
        reversed.push_back(n - 1 - i);
    }
    std::vector<int> collated = whole;
    collated.insert(collated.end(), whole.begin(), whole.end());
    const struct {
        const char* name;
        std::function<void(QPrinter&)> choose;
        std::vector<int> pages; // of the whole list, 0 the first
    } cases[] = {
        {"pages 2 to 3 left on the printer",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
         },
         whole},
        {"two collated copies",
         [](QPrinter& p) {
             p.setCopyCount(2);
             p.setCollateCopies(true);
         },
         collated},
        {"two copies, not collated",
         [](QPrinter& p) {
             p.setCopyCount(2);
             p.setCollateCopies(false);
         },
         twice},
        {"the last page first",
         [](QPrinter& p) {
             p.setCopyCount(1);
             p.setPageOrder(QPrinter::LastPageFirst);
         },
         reversed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooseInTheDialog(c.choose);
        printList();
        QStringList expected;
        for (int page : c.pages)
            expected << all[page];
        EXPECT_EQ(pageTexts(pdf), expected);
    }
}

// For a queue the choices go to the spooler with the job, as lp -o would send them, the
// queue's own options from its properties included; the grey pages are drawn grey as well.
TEST_F(PrintDialogChoices, GreyCopiesTwoSidedAndTheQueuesOptionsReachTheSpooler) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    chooseInTheDialog([&](QPrinter& p) {
        p.setPrinterName(queue.name());
        p.setCopyCount(2);
        p.setCollateCopies(true);
        p.setColorMode(QPrinter::GrayScale);
        p.setDuplex(QPrinter::DuplexLongSide);
        // "Eigenschaften" → "Erweitert": the queue's colour model, kept as the dialog keeps it.
        p.printEngine()->setProperty(kQueueOptions, QStringList{"ColorModel", "Gray"});
    });
    printSheet();
    const auto jobs = queue.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    const auto& job = jobs[0].attributes;
    EXPECT_EQ(job.value("job-name"), QStringLiteral("Velmora – Etikettenbogen"));
    EXPECT_EQ(job.value("copies"), "2");
    EXPECT_EQ(job.value("Collate"), "true");
    EXPECT_EQ(job.value("print-color-mode"), "monochrome");
    EXPECT_EQ(job.value("ColorModel"), "Gray");
    EXPECT_EQ(job.value("sides"), "two-sided-long-edge");
    const auto pages = PdfFile::rendered(jobs[0].document);
    ASSERT_EQ(pages.size(), 1u) << "the spooler makes the copies";
    EXPECT_EQ(PdfFile::colouredDots(pages[0]), 0);
}

// With a queue on the system, Qt's print dialog opens on the PDF file chosen before, with its
// name, and "Drucken" there leaves the labels going to that file.
TEST_F(PrintDialogChoices, TheDialogOpensOnThePdfFileChosenBefore) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    const QString pdf = work(QStringLiteral("etiketten.pdf"));
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    QString target, file;
    const bool answered = inQtsDialog([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(printers && name) << "Qt's print dialog has other parts";
        // The file entry is the last of the list.
        target = printers->currentIndex() == printers->count() - 1 ? QStringLiteral("file")
                                                                   : printers->currentText();
        file = name->text();
    });
    ASSERT_TRUE(answered);
    EXPECT_EQ(target, "file");
    EXPECT_EQ(file, pdf);

    printSheet();
    EXPECT_EQ(PdfFile::pageCount(pdf), 1);
    EXPECT_TRUE(queue.jobs().empty()) << "the labels went to the queue";

    // The queue chosen, then the file again: the file field still holds the file chosen last.
    ASSERT_TRUE(inQtsDialog([](QPrintDialog& dialog) {
        QTest::keyClick(dialog.findChild<QComboBox*>(QStringLiteral("printers")), Qt::Key_Home);
    }));
    ASSERT_TRUE(inQtsDialog(
        [&](QPrintDialog& dialog) {
            QTest::keyClick(dialog.findChild<QComboBox*>(QStringLiteral("printers")), Qt::Key_End);
            file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        },
        false));
    EXPECT_EQ(file, pdf);
}

// Qt's own dialog, read as a user sees it on a queue and on a PDF file, offers no part of the
// document: no page range, page list, selection, current page or odd or even pages.
TEST_F(PrintDialogChoices, QtsDialogOffersNoPartOfTheDocument) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    chooseInTheDialog([&](QPrinter& p) { p.setPrinterName(queue.name()); });
    const char* const parts[] = {"printRange",       "from",          "to",
                                 "pagesRadioButton", "pagesLineEdit", "printSelection",
                                 "printCurrentPage", "pageSetCombo"};
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "PDF file" : "queue");
        QStringList offered;
        const bool answered = inQtsDialog(
            [&](QPrintDialog& dialog) {
                auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
                auto* tabs = dialog.findChild<QTabWidget*>();
                ASSERT_TRUE(printers && tabs) << "Qt's print dialog has other parts";
                if (toFile)
                    QTest::keyClick(printers, Qt::Key_End);
                openTheOptions(dialog);
                for (int i = 0; i < tabs->count(); ++i) {
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(i).center());
                    for (const char* name : parts) {
                        auto* part = dialog.findChild<QWidget*>(QLatin1String(name));
                        ASSERT_TRUE(part) << name << ": Qt's print dialog has other parts";
                        if (part->isVisible() && part->isEnabled() && !offered.contains(QLatin1String(name)))
                            offered << QLatin1String(name);
                    }
                }
            },
            false);
        ASSERT_TRUE(answered);
        EXPECT_TRUE(offered.isEmpty()) << offered.join(QStringLiteral(", ")).toStdString();
    }
}

// The queue's own options set in its properties (grey, two pages a sheet) and two-sided go
// with every job after them, read at the spooler: with the dialog confirmed unchanged, and with
// its properties reopened, showing them, and confirmed.
TEST_F(PrintDialogChoices, TheQueuesOptionsStayThroughTheDialogReopened) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    chooseInTheDialog([&](QPrinter& p) {
        p.setPrinterName(queue.name());
        p.setDuplex(QPrinter::DuplexLongSide);
    });
    ASSERT_TRUE(inQtsDialog([](QPrintDialog& dialog) {
        inTheProperties(dialog, [](QDialog& properties) {
            auto* tabs = properties.findChild<QTabWidget*>(QStringLiteral("tabs"));
            auto* colour = queueOptionOffering(properties, QStringLiteral("Grayscale"));
            auto* perSheet = properties.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
            ASSERT_TRUE(tabs && colour && perSheet) << "Qt's properties dialog has other parts";
            ASSERT_NO_FATAL_FAILURE(showTabOf(*tabs, *colour));
            QTest::keyClicks(colour, QStringLiteral("G"));
            ASSERT_NO_FATAL_FAILURE(showTabOf(*tabs, *perSheet));
            QTest::keyClicks(perSheet, QStringLiteral("2"));
        });
    }));
    printSheet();
    QString shownColour, shownPerSheet;
    const struct {
        const char* name;
        std::function<void(QPrintDialog&)> act;
    } rounds[] = {
        {"set", [](QPrintDialog&) {}},
        {"confirmed unchanged", [](QPrintDialog&) {}},
        {"properties reopened",
         [&](QPrintDialog& dialog) {
             inTheProperties(dialog, [&](QDialog& properties) {
                 if (auto* colour = queueOptionOffering(properties, QStringLiteral("Grayscale")))
                     shownColour = colour->currentText();
                 if (auto* perSheet = properties.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo")))
                     shownPerSheet = perSheet->currentText();
             });
         }},
    };
    for (size_t i = 0; i < std::size(rounds); ++i) {
        SCOPED_TRACE(rounds[i].name);
        if (i > 0) {
            ASSERT_TRUE(inQtsDialog(rounds[i].act));
            printSheet();
        }
        const auto jobs = queue.jobs();
        ASSERT_EQ(jobs.size(), i + 1);
        EXPECT_EQ(jobs[i].attributes.value("ColorModel"), "Gray");
        EXPECT_EQ(jobs[i].attributes.value("number-up"), "2");
        EXPECT_EQ(jobs[i].attributes.value("sides"), "two-sided-long-edge");
    }
    EXPECT_EQ(shownColour, "Grayscale");
    EXPECT_TRUE(shownPerSheet.startsWith(QStringLiteral("2 "))) << shownPerSheet.toStdString(); // "2 (2x1)"
}

// "Abbrechen" in the queue's properties leaves the queue's options as they were before the
// properties opened: the two pages a sheet chosen there before go with the next job, read at
// the spooler, whether the user changed them before cancelling or not.
TEST_F(PrintDialogChoices, CancelledPropertiesLeaveTheQueuesOptionsAsTheyWere) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    chooseInTheDialog([&](QPrinter& p) { p.setPrinterName(queue.name()); });
    const auto perSheetTo = [](const QString& key) {
        return [key](QDialog& properties) {
            auto* tabs = properties.findChild<QTabWidget*>(QStringLiteral("tabs"));
            auto* perSheet = properties.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
            ASSERT_TRUE(tabs && perSheet) << "Qt's properties dialog has other parts";
            ASSERT_NO_FATAL_FAILURE(showTabOf(*tabs, *perSheet));
            QTest::keyClicks(perSheet, key);
        };
    };
    ASSERT_TRUE(inQtsDialog([&](QPrintDialog& dialog) { inTheProperties(dialog, perSheetTo("2")); }));
    printSheet();
    ASSERT_EQ(queue.jobs().size(), 1u);
    ASSERT_EQ(queue.jobs()[0].attributes.value("number-up"), "2");

    const struct {
        const char* name;
        std::function<void(QDialog&)> act;
    } cancels[] = {
        {"opened and cancelled", [](QDialog&) {}},
        {"four a sheet chosen, then cancelled", perSheetTo("4")},
    };
    for (size_t i = 0; i < std::size(cancels); ++i) {
        SCOPED_TRACE(cancels[i].name);
        ASSERT_TRUE(
            inQtsDialog([&](QPrintDialog& dialog) { inTheProperties(dialog, cancels[i].act, false); }));
        printSheet();
        const auto jobs = queue.jobs();
        ASSERT_EQ(jobs.size(), i + 2);
        EXPECT_EQ(jobs.back().attributes.value("number-up"), "2");
    }
}

// Grey and two copies clicked and typed in Qt's own dialog, its options page opened by a
// click on its tab, reach the PDF file.
TEST_F(PrintDialogChoices, GreyAndCopiesSetInQtsDialogReachAPdfFile) {
    const QString pdf = work(QStringLiteral("etiketten.pdf"));
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    const bool answered = inQtsDialog([](QPrintDialog& dialog) {
        auto* tabs = dialog.findChild<QTabWidget*>();
        auto* grey = dialog.findChild<QRadioButton*>(QStringLiteral("grayscale"));
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_TRUE(tabs && grey && copies) << "Qt's print dialog has other parts";
        // "Optionen >>" opens the dialog's choices, then their tabs.
        openTheOptions(dialog);
        ASSERT_NO_FATAL_FAILURE(showTabOf(*tabs, *copies));
        QTest::mouseClick(copies, Qt::LeftButton);
        QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(copies, QStringLiteral("2"));
        ASSERT_NO_FATAL_FAILURE(showTabOf(*tabs, *grey));
        QTest::mouseClick(grey, Qt::LeftButton);
    });
    ASSERT_TRUE(answered);
    printSheet();
    const auto pages = PdfFile::rendered(pdf);
    ASSERT_EQ(pages.size(), 2u) << "two copies";
    for (const auto& page : pages) {
        EXPECT_EQ(PdfFile::colouredDots(page), 0) << "red pages for grey";
        EXPECT_GT(drawnDots(page), 0) << "nothing drawn";
    }
}

bool PrintDialogChoices::inQtsDialog(const std::function<void(QPrintDialog&)>& act, bool confirm) {
    return suite::test::inQtsPrintDialog(
        forms(), [&] { typeKey(at("Text1"), Qt::Key_F7); }, act,
        confirm ? suite::test::LeaveTheDialog::Print : suite::test::LeaveTheDialog::Cancel);
}

// A full temporary folder (the file size limit, as on a full disk) under a print to a queue:
// the words say the job once, and that the temporary folder is where it failed.
TEST_F(PrintDialogChoices, AFailedWriteForAQueueNamesTheWorkingFolderOnce) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    chooseInTheDialog([&](QPrinter& p) { p.setPrinterName(queue.name()); });
    const QString said =
        QStringLiteral("Der Druckauftrag der Etiketten konnte nicht abgeschlossen werden. Die "
                       "Druckdatei im Arbeitsordner ") +
        QDir::toNativeSeparators(plat::sys::Folders::cacheDir()) +
        QStringLiteral(" konnte nicht geschrieben werden. Die Datei überschreitet die erlaubte Größe.");
    {
        suite::test::FileSizeLimit limit(20000);
        printList(QStringLiteral("Der Druckauftrag der Etiketten"));
    }
    EXPECT_EQ(dialogs().last().prompt, said);
    EXPECT_TRUE(queue.jobs().empty());
}

} // namespace
} // namespace velmora::test

#include "tests/orbendal/views/ViewsFixture.h"
#include "tests/support/CutInsideRead.h"
#include "tests/support/FileAsItWas.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/PdfFile.h"
#include "tests/support/SpoolerQueue.h"
#include "tests/support/WatchingSurface.h"

#include "orbendal/search/Form6.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/ListPrint.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/malaview.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTimer>
#include <optional>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;

using suite::test::WatchingSurface;

class ListPrintTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        auto surface = std::make_unique<plat::print::RecordingSurface>();
        printer_ = surface.get();
        plat::print::installPrinter(std::move(surface));
        makeRows({{"01.03.2026", "Erster", "1000000", ""}, {"02.03.2026", "Zweiter", "1000000", QVariant()}});
        startPlanner();
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        ViewsTest::TearDown();
    }
    static QStringList texts(const plat::print::RecordedPage& page) {
        QStringList out;
        for (const auto& t : page.texts())
            out << t.text;
        return out;
    }
    plat::print::RecordingSurface* printer_ = nullptr;
};

TEST_F(ListPrintTest, TheMonthListPrintsOnePagePerLineFromTheMainWindow) {
    clickOn(hm().Command3D10);
    auto& m = forms().get<malasp>();
    ASSERT_EQ(m.Schnelleauswahlliste.listCount(), 3);
    dialogs().answerMsgBox(vbYes, "Sollen  3 Einträge gedruckt werden ?\r \r");
    clickOn(m.Command3D2);
    ASSERT_EQ(printer_->documents().size(), 1u);
    const auto& pages = printer_->documents().front();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(texts(pages[0]).mid(0, 3), QStringList({"01.03.2026", "Sonntag", "08:00:00"}));
    EXPECT_TRUE(texts(pages[0]).contains("Erster"));
    EXPECT_TRUE(texts(pages[1]).contains("Zweiter")) << "a separator line prints its day";
    // The date line stands one line down, its columns at 20 and 50 characters of the page
    // window's font (8.25 points).
    const auto first = pages[0].texts();
    EXPECT_GT(first[0].from.y(), 0);
    EXPECT_NEAR(first[1].from.x() - first[0].from.x(), 19 * 82.5, 1);
    EXPECT_EQ(hm().Feld(13).text(), "14.03.2026") << "the last line's day is shown";
    EXPECT_EQ(m.Label2.caption(), "");
    EXPECT_TRUE(m.Schnelleauswahlliste.enabled());
    EXPECT_TRUE(m.Command3D2.enabled());
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "the notice goes with its job";

    dialogs().answerMsgBox(vbNo, "Einträge gedruckt werden");
    clickOn(m.Command3D2);
    EXPECT_EQ(printer_->documents().size(), 1u) << "No prints nothing";
}

// While it prints, the main window's boxes follow the printed days but its running number
// waits for the end, which shows the last page's day whole.
TEST_F(ListPrintTest, TheOverallListPrintsAnEmptyLineFirstAndAFailedJobIsSaidOnce) {
    auto watching = std::make_unique<WatchingSurface>();
    QStringList numbers, dates;
    watching->onPage = [&] {
        numbers << hm().Laufendenummer.caption();
        dates << hm().Feld(13).text();
    };
    printer_ = watching.get();
    plat::print::installPrinter(std::move(watching));
    clickOn(hm().Command3D16);
    const QString before = hm().Laufendenummer.caption();
    clickOn(hm().Command3D9);
    auto& o = forms().get<mala>();
    ASSERT_EQ(o.Schnelleauswahlliste.listCount(), 3);
    dialogs().answerMsgBox(vbYes, "Sollen 3 Einträge gedruckt werden ?");
    clickOn(o.Command3D3);
    ASSERT_EQ(printer_->documents().size(), 1u);
    const auto& pages = printer_->documents().front();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(texts(pages[2]).first(), "14.03.2026");
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "the notice goes with its job";
    EXPECT_EQ(o.Label2.caption(), "");
    EXPECT_EQ(dates, QStringList({"01.03.2026", "02.03.2026", "14.03.2026"}));
    EXPECT_EQ(numbers, QStringList({before, before, before}));
    EXPECT_EQ(hm().Laufendenummer.caption().trimmed().toLongLong(), numberOf("14.03.2026"));

    printer_->setFailing(true);
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    dialogs().answerMsgBox(vbOK, "Die Liste konnte nicht gedruckt werden");
    clickOn(o.Command3D3);
    EXPECT_TRUE(o.Command3D3.enabled());
    EXPECT_TRUE(o.Schnelleauswahlliste.enabled());
}

// The notice shows while the pages go out and goes with its job, printed or not: after a
// failed job no window without a title bar stays over the main window.
TEST_F(ListPrintTest, ThePrintNoticeGoesWithItsJobPrintedOrNot) {
    auto watching = std::make_unique<WatchingSurface>();
    QStringList shown;
    watching->onPage = [&] {
        auto* notice = forms().peek<Message>();
        shown << (notice && notice->isShown() ? notice->label1.caption() : QStringLiteral("none"));
    };
    printer_ = watching.get();
    plat::print::installPrinter(std::move(watching));
    const struct {
        const char* name;
        bool month;
        bool failing;
        QStringList notices;
    } cases[] = {
        {"F5, no printer", false, true, {}},
        {"F5, printed",
         false,
         false,
         {" Seit wird gedruckt... 1...", " Seit wird gedruckt... 2...", " Seit wird gedruckt... 3..."}},
        {"F5 again, no printer", false, true, {}},
        {"month list, printed",
         true,
         false,
         {" Seite  1 wird gedruckt...", " Seite  2 wird gedruckt...", " Seite  3 wird gedruckt..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        printer_->setFailing(c.failing);
        dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
        if (c.failing)
            dialogs().answerMsgBox(vbOK, "Die Liste konnte nicht gedruckt werden");
        if (c.month) {
            clickOn(hm().Command3D10);
            clickOn(forms().get<malasp>().Command3D2);
        } else {
            typeKey(hm(), Qt::Key_F5);
            clickOn(forms().get<mala>().Command3D3);
        }
        EXPECT_EQ(shown, c.notices);
        EXPECT_EQ(forms().peek<Message>(), nullptr);
        hm().activateWindow();
    }
}

TEST_F(ListPrintTest, ThePreviewRunsThroughTheListAndEndsBackAtTheList) {
    clickOn(hm().Command3D9);
    auto& o = forms().get<mala>();
    clickOn(o.Command3D2);
    auto& v = forms().get<malaview>();
    ASSERT_TRUE(v.isShown());
    EXPECT_FALSE(hm().isShown());
    EXPECT_EQ(v.width(), forms().screen().width());
    clickOn(v.Command1);
    EXPECT_EQ(v.Label2.caption(), "3");
    EXPECT_EQ(v.Label3.caption(), "");
    EXPECT_TRUE(v.Command3.visible());
    EXPECT_FALSE(v.Command2.visible());
    EXPECT_FALSE(v.image().isNull());
    dialogs().answerMsgBox(vbOK, "ESC zum schliessen");
    typeKey(v.Command1, Qt::Key_F1);
    clickOn(v.Command3);
    EXPECT_FALSE(forms().isLoaded<malaview>());
    EXPECT_TRUE(hm().isShown());
    EXPECT_TRUE(o.isShown());
    // The user goes on in the main window (the window system activates it on a click); F5
    // brings the open list back in front.
    hm().activateWindow();
    forms().doEvents();
    ASSERT_EQ(QApplication::activeWindow(), &hm());
    typeKey(hm(), Qt::Key_F5);
    forms().doEvents();
    EXPECT_EQ(QApplication::activeWindow(), &o);
}

TEST_F(ListPrintTest, AListPrintsIntoAPdf) {
    const QString pdf = work("liste.pdf");
    plat::print::installPrinter(std::make_unique<plat::print::PdfSurface>(pdf));
    clickOn(hm().Command3D10);
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    clickOn(forms().get<malasp>().Command3D2);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// A month list whose file could not be written whole (the file size limit, as on a full disk)
// at its first page, in the middle or at its end leaves an earlier list of that name as it
// was, and the window says why.
TEST_F(ListPrintTest, AMonthListWhoseWriteFailedLeavesTheEarlierFileAndSaysWhy) {
    ASSERT_TRUE(QDir().mkpath(work("druck")));
    const QString pdf = work("druck/liste.pdf");
    plat::print::installPrinter(std::make_unique<plat::print::PdfSurface>(pdf));
    clickOn(hm().Command3D10);
    auto& m = forms().get<malasp>();
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    clickOn(m.Command3D2);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    const struct {
        const char* where;
        qint64 limit;
    } cases[] = {
        {"at the first page", 10}, {"in the middle", whole.size() / 2}, {"at the end", whole.size() - 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        {
            suite::test::FileSizeLimit limit(rlim_t(c.limit));
            dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
            dialogs().answerMsgBox(vbOK, "Die Liste konnte nicht gedruckt werden: Die Datei " + pdf +
                                             " konnte nicht geschrieben werden. Die Datei überschreitet "
                                             "die erlaubte Größe.");
            clickOn(m.Command3D2);
        }
        EXPECT_EQ(dialogs().pending(), 0) << "the failure was not said";
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), whole);
        f.close();
        EXPECT_EQ(QDir(work("druck")).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.pdf"});
        EXPECT_TRUE(m.Command3D2.enabled());
    }
}

// Each list's job names the program and the list, for the printer's queue.
TEST_F(ListPrintTest, EachListIsTitledWithTheProgramAndTheList) {
    clickOn(hm().Command3D10);
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    clickOn(forms().get<malasp>().Command3D2);
    clickOn(hm().Command3D9);
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    clickOn(forms().get<mala>().Command3D3);
    EXPECT_EQ(printer_->titles(), (QStringList{"Orbendal – Monatsliste", "Orbendal – Gesamtliste"}));
}

// Another program holds the file from the first page on: the second line's day cannot be
// shown, and its page would repeat the first day. The print stops there, nothing is delivered,
// and both are said.
TEST_F(ListPrintTest, ALineThatCannotBeShownCutsThePrint) {
    for (const bool month : {true, false}) {
        SCOPED_TRACE(month ? "month list" : "overall list");
        auto watching = std::make_unique<WatchingSurface>();
        printer_ = watching.get();
        std::optional<suite::test::HeldElsewhere> other;
        watching->onPage = [&] {
            if (!other)
                other.emplace(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
        };
        plat::print::installPrinter(std::move(watching));
        clickOn(month ? hm().Command3D10 : hm().Command3D9);
        dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
        dialogs().answerMsgBox(vbOK, "von einem anderen Programm benutzt");
        dialogs().answerMsgBox(vbOK,
                               "Der Druck wurde abgebrochen: ein Tag der Liste konnte nicht gelesen werden");
        clickOn(month ? static_cast<plat::forms::Control&>(forms().get<malasp>().Command3D2)
                      : forms().get<mala>().Command3D3);
        ASSERT_TRUE(other && other->holds()) << (other ? other->said().toStdString() : "");
        EXPECT_EQ(dialogs().pending(), 0) << "the stop was not said";
        EXPECT_TRUE(printer_->documents().empty()) << "a page of the day before delivered";
        EXPECT_EQ(printer_->killedDocuments(), 1);
        other.reset();
        if (month)
            clickOn(forms().get<malasp>().Command3D1);
        else
            clickOn(forms().get<mala>().Command3D1);
    }
}

TEST(ListPrintRules, MarginsAreReadAsLeadingNumbersWithAFullStop) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"2.5", 2.5}, {"2,5", 2}, {"", 0}, {"cm", 0}, {" 3 cm", 3}, {"-1.25x", -1.25}};
    for (const auto& c : cases)
        EXPECT_EQ(ListPrint::leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// What is chosen in the print dialog (the page window's printer set-up, set as a user sets
// the dialog) is what the month list prints: grey pages and the copies in a PDF file, and for a
// queue the choices with the job at the spooler.
class ChosenInThePrintDialog : public ListPrintTest {
protected:
    void SetUp() override {
        ListPrintTest::SetUp();
        // The system printer, as the planner starts with it.
        plat::print::installPrinter(nullptr);
        printer_ = nullptr;
        // The page window's text in red, chosen as a user chooses it.
        dialogs().answerColor(0x0000FF);
        clickOn(forms().get<Form6>().Command2);
    }
    void chooseInTheDialog(std::function<void(QPrinter&)> choose) {
        dialogs().answerPrinter([choose = std::move(choose)](QPrinter& p) {
            choose(p);
            return true;
        });
        clickOn(forms().get<Form6>().Command6);
    }
    // replace: the answer to the question whether the list may replace the document in its
    // PDF file; none: no question is expected. message: what the list says after it.
    void printTheMonthList(std::optional<int> replace = {}, const QString& message = {}) {
        clickOn(hm().Command3D10);
        dialogs().answerMsgBox(vbYes, "Sollen  3 Einträge gedruckt werden ?");
        if (replace)
            dialogs().answerMsgBox(*replace,
                                   "enthält schon ein Dokument. Soll es durch diesen Druck ersetzt werden ?");
        if (!message.isEmpty())
            dialogs().answerMsgBox(vbOK, message);
        clickOn(forms().get<malasp>().Command3D2);
    }
    // The day page with a dialog of its own, answered as the user sets it.
    void printTheDayPage(std::function<void(QPrinter&)> choose) {
        dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
        dialogs().answerPrinter([choose = std::move(choose)](QPrinter& p) {
            choose(p);
            return true;
        });
        clickOn(forms().get<Form6>().Command3);
    }
};

// Copies chosen in the day page's own dialog are that page's: the month list after it, printed
// without a dialog, is whole and once, in the file the page went to.
TEST_F(ChosenInThePrintDialog, CopiesChosenForTheDayPageStayWithThePage) {
    const QString pdf = work("tag.pdf");
    printTheDayPage([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setCopyCount(2);
    });
    ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 2) << "two copies of the day page";

    printTheMonthList(vbYes);
    EXPECT_TRUE(dialogs().last().prompt.contains(QDir::toNativeSeparators(pdf))) << "the file unnamed";
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 3) << "the month list whole, once";
    EXPECT_TRUE(dialogs().pendingDescriptions().isEmpty());
}

// A print without a dialog of its own replaces no earlier document in its PDF file unasked:
// No keeps the file as it was and says the list was not printed; Yes replaces it.
TEST_F(ChosenInThePrintDialog, AnEarlierDocumentInThePdfFileIsReplacedOnlyWhenTheUserSaysYes) {
    const QString pdf = work("monat.pdf");
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    printTheMonthList(); // the set-up's dialog chose the file
    ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 3);
    printTheDayPage([](QPrinter&) {}); // its dialog asked for the file
    ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 1);
    const suite::test::FileAsItWas dayPage(pdf);

    printTheMonthList(
        vbNo, QStringLiteral("Die Liste konnte nicht gedruckt werden: Die Datei %1 wurde nicht ersetzt.")
                  .arg(QDir::toNativeSeparators(pdf)));
    EXPECT_TRUE(dayPage.unchanged()) << "the day page replaced unasked";
    EXPECT_TRUE(dialogs().pendingDescriptions().isEmpty());

    printTheMonthList(vbYes);
    EXPECT_EQ(suite::test::PdfFile::pageCount(pdf), 3);
}

TEST_F(ChosenInThePrintDialog, GreyAndTwoCopiesShapeAPdfFile) {
    const QString pdf = work("monat.pdf");
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    printTheMonthList();
    auto pages = suite::test::PdfFile::rendered(pdf);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_GT(suite::test::PdfFile::colouredDots(pages[0]), 0) << "the list is red";

    chooseInTheDialog([](QPrinter& p) {
        p.setColorMode(QPrinter::GrayScale);
        p.setCopyCount(2);
        p.setCollateCopies(true);
    });
    printTheMonthList();
    pages = suite::test::PdfFile::rendered(pdf);
    ASSERT_EQ(pages.size(), 6u) << "two copies of three pages";
    for (const QImage& page : pages)
        EXPECT_EQ(suite::test::PdfFile::colouredDots(page), 0) << "a red page for grey";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pages[size_t(i)], pages[size_t(i + 3)]) << "the copies in the document's order";
}

TEST_F(ChosenInThePrintDialog, GreyAndTwoCopiesGoToTheSpoolerWithTheJob) {
    suite::test::SpoolerQueue queue;
    if (!queue.ready())
        GTEST_SKIP() << queue.why().toStdString();
    chooseInTheDialog([&](QPrinter& p) {
        p.setPrinterName(queue.name());
        p.setColorMode(QPrinter::GrayScale);
        p.setCopyCount(2);
        p.setCollateCopies(false);
        p.setDuplex(QPrinter::DuplexShortSide);
    });
    printTheMonthList();
    const auto jobs = queue.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    const auto& job = jobs[0].attributes;
    EXPECT_EQ(job.value("copies"), "2");
    EXPECT_NE(job.value("Collate"), "true");
    EXPECT_EQ(job.value("print-color-mode"), "monochrome");
    EXPECT_EQ(job.value("sides"), "two-sided-short-edge");
    const auto pages = suite::test::PdfFile::rendered(jobs[0].document);
    ASSERT_EQ(pages.size(), 3u) << "the spooler makes the copies";
    for (const QImage& page : pages)
        EXPECT_EQ(suite::test::PdfFile::colouredDots(page), 0);
}

// One print at a time: the day page asked for in the page window while the month list prints
// into its PDF file says that a print is running and asks nothing more, no dialog of its own
// either; the month list is whole in its file, without the day page.
TEST_F(ChosenInThePrintDialog, TheDayPageAskedForWhileTheMonthListPrintsPutsNothingIntoIt) {
    auto surface = std::make_unique<suite::test::WatchingPrinter>();
    auto& onPage = surface->onPage;
    plat::print::installPrinter(std::move(surface));
    const QString pdf = work("monat.pdf");
    chooseInTheDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    int pages = 0;
    onPage = [&] {
        if (++pages == 2)
            // In the list's next turn of the windows: "Drucken" in the page window, Ja.
            QTimer::singleShot(0, [&] {
                dialogs().answerMsgBox(vbYes, "Aktuelle Seite drucken ?");
                dialogs().answerMsgBox(
                    vbOK, "Es wird schon gedruckt. Bitte warten Sie, bis der Druck beendet ist.");
                clickOn(forms().get<Form6>().Command3);
            });
    };
    const size_t before = dialogs().asked().size();
    printTheMonthList();
    EXPECT_EQ(dialogs().pending(), 0) << "the day page did not say that a print is running";
    EXPECT_EQ(pages, 3);
    const auto printed = suite::test::PdfFile::pages(pdf);
    ASSERT_EQ(printed.size(), 3u) << "the month list is not whole in its file";
    QStringList dates;
    for (const auto& page : printed)
        for (const auto& t : page.texts)
            if (t.text.contains(QLatin1String(".2026")))
                dates << t.text;
    EXPECT_EQ(dates, QStringList({"01.03.2026", "02.03.2026", "14.03.2026"}));
    for (size_t i = before; i < dialogs().asked().size(); ++i)
        EXPECT_NE(dialogs().asked()[i].kind, "Printer") << "a dialog shown for a print that cannot run";
}

namespace {

const char kInChild[] = "SUITE_LIST_PRINT_CLOSED_IN_CHILD";

struct ClosedPrint {
    const char* name;
    bool month;       // the month list, else the overall list ("Alle" → "Tipos")
    bool mainWindow;  // the main window's close box, which ends the planner; else the list's
    const char* said; // the cut, said once
};

void PrintTo(const ClosedPrint& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const ClosedPrint kClosedPrints[] = {
    {"MonthListMainWindow",   true,  true,  "Der Druck wurde abgebrochen: die Datenbank wurde geschlossen"},
    {"OverallListMainWindow", false, true,  "Der Druck wurde abgebrochen: die Datenbank wurde geschlossen"},
    {"MonthListItsWindow",    true,  false, "Der Druck wurde abgebrochen: die Liste wurde geschlossen"},
    {"OverallListItsWindow",  false, false, "Der Druck wurde abgebrochen: die Liste wurde geschlossen"},
};
// clang-format on

} // namespace

class AListPrintClosed : public ListPrintTest, public ::testing::WithParamInterface<ClosedPrint> {};

// A list printing to a PDF file that holds an earlier complete print, a close box clicked at
// its first page: the print stops there, nothing is delivered, the earlier file stays byte for
// byte, and the cut is said; the main window's close box ends the planner as it always does.
TEST_P(AListPrintClosed, DeliversNothingAndKeepsTheEarlierFile) {
    const ClosedPrint& c = GetParam();
    if (c.mainWindow && qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "a way out of the planner: run in a process of its own";
    const QString pdf = work("druck/liste.pdf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).path()));
    auto surface = std::make_unique<suite::test::WatchingPrinter>();
    std::function<void()>& onPage = surface->onPage;
    plat::print::installPrinter(std::move(surface));
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [pdf](plat::forms::CommonDialogState& s) {
        s.print.printToFile = pdf;
        return true;
    });
    clickOn(forms().get<Form6>().Command6);
    plat::forms::Form* list = nullptr;
    plat::forms::Control* print = nullptr;
    if (c.month) {
        clickOn(hm().Command3D10);
        list = &forms().get<malasp>();
        print = &forms().get<malasp>().Command3D2;
    } else {
        clickOn(hm().Command3D9);
        list = &forms().get<mala>();
        print = &forms().get<mala>().Command3D3;
    }
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    clickOn(*print);
    ASSERT_EQ(suite::test::PdfFile::pageCount(pdf), 3) << "the earlier complete print";
    const suite::test::FileAsItWas earlier(pdf);

    int pages = 0;
    onPage = [&] {
        if (++pages == 1)
            QTimer::singleShot(0, [&] {
                suite::test::closeByFrame(c.mainWindow ? static_cast<plat::forms::Form&>(hm()) : *list);
            });
    };
    dialogs().answerMsgBox(vbYes, "Einträge gedruckt werden");
    dialogs().answerMsgBox(vbYes, "enthält schon ein Dokument"); // the earlier print in the file
    dialogs().answerMsgBox(vbOK, c.said);
    clickOn(*print);
    EXPECT_EQ(dialogs().pending(), 0) << "the cut was not said";
    EXPECT_EQ(pages, 1) << "pages drawn after the close";
    EXPECT_TRUE(earlier.unchanged()) << suite::test::PdfFile::pageCount(pdf) << " pages delivered";
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList(QDir::Files), QStringList({"liste.pdf"}))
        << "a part left beside it";
    if (c.mainWindow) {
        EXPECT_TRUE(forms().ended());
        EXPECT_EQ(forms().endCode(), 0);
        return;
    }
    ASSERT_FALSE(forms().ended());
    EXPECT_TRUE(hm().isShown());
    EXPECT_EQ(forms().peek<Message>(), nullptr) << "the notice goes with its job";
}

// The planner's end by its close box, in a process of its own that must end passed.
TEST_P(AListPrintClosed, EndsTheProgramInAProcessOfItsOwn) {
    if (!GetParam().mainWindow || !qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP();
    suite::test::expectPassesInAProcessOfItsOwn(
        QStringLiteral("Closed/AListPrintClosed.DeliversNothingAndKeepsTheEarlierFile/") +
            QString::fromLatin1(GetParam().name),
        kInChild);
}

INSTANTIATE_TEST_SUITE_P(Closed, AListPrintClosed, ::testing::ValuesIn(kClosedPrints),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test

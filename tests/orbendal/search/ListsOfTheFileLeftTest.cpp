#include "tests/orbendal/search/SearchFixture.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/WatchingSurface.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/search/Form2.h"
#include "orbendal/search/Form6.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/dbselect.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/malaview.h"
#include "platform/db/Database.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"
#include "tests/support/PdfFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <optional>
#include <utility>

namespace orbendal::test {

using plat::forms::vbOK;
using plat::forms::vbYes;

// The hit list, the date-range list and the month list are read from the planner's file and
// name its days by running number; another file taken up through "MDB Öffnen" holds other
// days under the same numbers.
class ListsOfTheFileLeftTest : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        makeDays({
            // A Firma value: the month list lists the day, not a separator.
            {"01.03.2026", {{"Nome", "12,50 Arzt"}, {"Firma", ""}}},
            {"02.03.2026", {{"Nome", "4"}, {"Firma", ""}}},
            {"03.03.2026", {{"Nome", "3 arzt arzt"}, {"Firma", ""}}},
            {"04.03.2026", {{"Nome", "1"}, {"Firma", ""}}},
        });
        startPlanner();
        QDir().mkpath(otherDir());
    }
    QString otherDir() const { return QFileInfo(workDir()).absolutePath() + QStringLiteral("/kalender"); }
    QString otherFile() const { return otherDir() + QStringLiteral("/Anderer.mdb"); }
    // Another planner file with days of these dates, in this order of running numbers.
    void makeOther(const QStringList& dates, const QString& name = QStringLiteral("9 anderer")) {
        auto db = plat::db::Database::createFromSchema(otherFile(), QStringLiteral("DayEntryRecord"),
                                                       QStringLiteral("Plenvo"));
        ASSERT_TRUE(db) << db.message().toStdString();
        auto rs = db->openRecordset(QStringLiteral("Plenvo"));
        ASSERT_TRUE(rs);
        for (const QString& date : dates) {
            ASSERT_TRUE(rs->addNew());
            rs->setValue(QStringLiteral("Datanacimento"), date);
            rs->setValue(QStringLiteral("Tipo"), QStringLiteral("0000001"));
            rs->setValue(QStringLiteral("Nome"), name);
            rs->setValue(QStringLiteral("Firma"), QString(""));
            ASSERT_TRUE(rs->update());
        }
        db->close();
    }
    // "MDB Öffnen" in the settings window, the other file chosen in its file dialog; the words
    // its refusal holds, none when it is taken up.
    void takeUpOther(const QString& refusal = {}) {
        clickOn(hm().menubotao(1));
        dialogs().answerOpen(otherFile());
        if (!refusal.isEmpty())
            dialogs().answerMsgBox(vbOK, refusal);
        clickOn(forms().get<Styles>().Command22);
    }
    search& searchArzt() {
        search& w = openSearch();
        clickOn(w.Option3D1(1));
        typeInto(w.Text2, "arzt");
        return w;
    }
    Form2& listRange() {
        clickOn(hm().menubotao(3));
        Form2& f = forms().get<Form2>();
        for (const auto& [box, text] :
             {std::pair{0, "01"}, {1, "03"}, {2, "2026"}, {3, "04"}, {4, "03"}, {5, "2026"}, {6, "01"}})
            retype(f.Text1(box), QString::fromLatin1(text));
        clickOn(f.Command2);
        return f;
    }
    malasp& monthList() {
        clickOn(hm().Command3D10);
        return forms().get<malasp>();
    }
    // A line of the file left still listed is clicked as the user would: it must open nothing.
    void clickAnyLineLeft(plat::forms::ListBox& list, int row) {
        if (list.listCount() > row)
            clickRow(list, row);
    }
};

namespace {

const QString kListEmptied = QStringLiteral("Datenbank geschlossen: Liste geleert.");

struct OtherFile {
    const char* name;
    QStringList dates; // the other file's days, by running number
    const char* shown; // its first day, which the main window shows once it is taken up
};

// The old hit "03.03.2026" has running number 3: a day of the other file, or none there.
// clang-format off
const OtherFile kOtherFiles[] = {
    {"MoreDays",  {"10.03.2026", "21.04.2026", "22.04.2026", "23.04.2026", "24.04.2026"}, "10.03.2026"},
    {"FewerDays", {"10.03.2026"},                                                        "10.03.2026"},
};
// clang-format on

} // namespace

class TheListsOfTheFileLeft : public ListsOfTheFileLeftTest,
                              public ::testing::WithParamInterface<OtherFile> {};

// The search and the date-range list stay open beside the settings window while another
// file is taken up: their lines, counts and sums go; the month list lists the other file's
// month. No line of the file left opens a day of the other one, nor says a day was deleted.
TEST_P(TheListsOfTheFileLeft, OpenNothingOfTheFileTakenUp) {
    const OtherFile& c = GetParam();
    makeOther(c.dates);
    search& w = searchArzt();
    clickOn(w.Command6);
    ASSERT_EQ(lines(w.List1).size(), 3);
    ASSERT_EQ(w.List1.list(1).section('\t', 1, 1), "03.03.2026");
    ASSERT_EQ(numberOf("03.03.2026"), 3);
    Form2& f = listRange();
    ASSERT_EQ(f.List1.listCount(), 4);
    malasp& month = monthList();
    ASSERT_GE(month.Schnelleauswahlliste.listCount(), 4);
    ASSERT_TRUE(w.isShown());
    ASSERT_TRUE(f.isShown());

    takeUpOther();
    ASSERT_EQ(om().PlannerDb.path(), otherFile());
    EXPECT_EQ(hm().Feld(13).text(), c.shown);
    EXPECT_EQ(lines(w.List1), QStringList());
    EXPECT_EQ(w.Label2.caption(), QString("0"));
    EXPECT_EQ(w.Label8.caption(), QString("0"));
    EXPECT_EQ(w.label1.caption(), kListEmptied);
    EXPECT_EQ(lines(f.List1), QStringList());
    EXPECT_EQ(f.label1.caption(), QString("0"));
    EXPECT_EQ(f.Label8.caption(), QString("0"));
    EXPECT_EQ(lines(month.Schnelleauswahlliste).size(), 1);
    EXPECT_TRUE(month.Schnelleauswahlliste.list(0).startsWith("10.03.2026"));

    // Any notice fails the test as a question not expected.
    clickAnyLineLeft(w.List1, 1);
    EXPECT_EQ(hm().Feld(13).text(), c.shown) << "a hit of the file left";
    clickAnyLineLeft(f.List1, 2);
    EXPECT_EQ(hm().Feld(13).text(), c.shown) << "a dated line of the file left";
    clickAnyLineLeft(month.Schnelleauswahlliste, 2);
    EXPECT_EQ(hm().Feld(13).text(), c.shown) << "a month line of the file left";
    EXPECT_EQ(dialogs().pending(), 0);

    // A search run again finds in the file taken up, and its hit opens its day there.
    clickOn(w.Command6);
    ASSERT_EQ(w.List1.listCount(), 0) << "no arzt in the other file";
    retype(w.Text2, "anderer");
    clickOn(w.Command6);
    ASSERT_EQ(w.List1.listCount(), c.dates.size());
    clickRow(w.List1, int(c.dates.size()) - 1);
    EXPECT_EQ(hm().Feld(13).text(), c.dates.last());

    // Read back plainly, nothing was deleted from either file.
    for (const char* date : {"01.03.2026", "02.03.2026", "03.03.2026", "04.03.2026"})
        EXPECT_EQ(rowsOf(QString::fromLatin1(date), work("Plenvo.mdb")), 1) << date;
    for (const QString& date : c.dates)
        EXPECT_EQ(rowsOf(date, otherFile()), 1) << date.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ListsOfTheFileLeftTest, TheListsOfTheFileLeft, ::testing::ValuesIn(kOtherFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The other file is held by another program when it is chosen: it is not taken up, and the
// lists of the file still open stay and open its days.
TEST_F(ListsOfTheFileLeftTest, AFileNotTakenUpLeavesTheListsOfTheOpenOne) {
    makeOther({"10.03.2026", "21.04.2026", "22.04.2026"});
    search& w = searchArzt();
    clickOn(w.Command6);
    Form2& f = listRange();
    const QStringList hits = lines(w.List1), listed = lines(f.List1);
    ASSERT_EQ(hits.size(), 3);
    ASSERT_EQ(listed.size(), 4);
    {
        suite::test::HeldElsewhere other(otherFile(), suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        takeUpOther(QStringLiteral("wird gerade von einem anderen Programm benutzt"));
        EXPECT_EQ(dialogs().pending(), 0);
    }
    ASSERT_EQ(om().PlannerDb.path(), work("Plenvo.mdb"));
    EXPECT_EQ(lines(w.List1), hits);
    EXPECT_EQ(w.Label2.caption(), QString("3"));
    EXPECT_EQ(lines(f.List1), listed);
    EXPECT_EQ(f.label1.caption(), QString(" 4"));
    clickRow(w.List1, 1);
    EXPECT_EQ(hm().Feld(13).text(), "03.03.2026");
    clickRow(f.List1, 1);
    EXPECT_EQ(hm().Feld(13).text(), "02.03.2026");
    EXPECT_EQ(rowsOf("22.04.2026", otherFile()), 1);
}

namespace {

struct Walk {
    const char* name;
    bool listing; // "Procurar": the key column's listing, else "Suchen"
};

const Walk kWalks[] = {{"Search", false}, {"KeyListing", true}};

} // namespace

class AWalkUnderWay : public ListsOfTheFileLeftTest, public ::testing::WithParamInterface<Walk> {};

// Another file taken up while the search or the key listing walks the old one (at its first
// turn): the walk ends and lists nothing of the file left.
TEST_P(AWalkUnderWay, WhenTheFileIsLeftListsNothingOfIt) {
    makeOther({"10.03.2026", "21.04.2026", "22.04.2026"});
    elsewhere("UPDATE Plenvo SET Chave = 'arzt ' || Datanacimento");
    search& w = searchArzt();
    bool turned = false;
    QTimer::singleShot(0, [&] {
        turned = true;
        takeUpOther();
    });
    clickOn(GetParam().listing ? w.Command1 : w.Command6);
    ASSERT_TRUE(turned);
    ASSERT_EQ(om().PlannerDb.path(), otherFile());
    EXPECT_EQ(lines(w.List1), QStringList());
    EXPECT_EQ(w.Label2.caption(), QString("0"));
    EXPECT_EQ(w.Label8.caption(), QString("0"));
    EXPECT_EQ(w.label1.caption(), "Suche nicht ausgeführt.");
    EXPECT_TRUE(w.List1.enabled());
    EXPECT_TRUE(w.Command6.visible());
    EXPECT_FALSE(w.running());
    EXPECT_EQ(hm().Feld(13).text(), "10.03.2026");
    EXPECT_EQ(rowsOf("03.03.2026", work("Plenvo.mdb")), 1);
}

INSTANTIATE_TEST_SUITE_P(ListsOfTheFileLeftTest, AWalkUnderWay, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

using suite::test::WatchingPrinter;
using suite::test::WatchingSurface;

namespace {

enum class Printed { Month, Overall, Hits };

struct CutPrint {
    const char* name;
    Printed list;
    bool chooserEnds; // the leave is the chooser's "Auswählen", which ends the planner
    const char* said;
    // The system printer's own PDF output to a file chosen in the page-print window's
    // printer set-up, instead of the recording printer.
    bool toPdf = false;
};

void PrintTo(const CutPrint& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const CutPrint kCutPrints[] = {
    {"MonthList",                 Printed::Month,   false, "Der Druck wurde abgebrochen"},
    {"OverallList",               Printed::Overall, false, "Der Druck wurde abgebrochen"},
    {"HitList",                   Printed::Hits,    false, "Der Druck wurde abgebrochen: die Datenbank wurde geschlossen, bevor die Liste"},
    {"MonthListAtTheChoosersEnd", Printed::Month,   true,  "Der Druck wurde abgebrochen"},
    {"MonthListToAPdfFile",       Printed::Month,   false, "Der Druck wurde abgebrochen", true},
    {"HitListToAPdfFile",         Printed::Hits,    false, "Der Druck wurde abgebrochen: die Datenbank wurde geschlossen, bevor die Liste", true},
};
// clang-format on

} // namespace

class APrintedList : public ListsOfTheFileLeftTest, public ::testing::WithParamInterface<CutPrint> {
protected:
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        ListsOfTheFileLeftTest::TearDown();
    }
    // "Auswählen" in the database chooser, as it stands: the planner ends.
    void chooseAndEnd() {
        clickOn(hm().menubotao(1));
        clickOn(forms().get<Styles>().dbselectButton);
        clickOn(forms().get<dbselect>().Command1);
    }
};

// A printed list gives the window a turn as each page begins: the file left at the first page
// ends the job before its last page. The part is not delivered as the whole list (to a PDF
// file: no file at all), and the window says the print was stopped.
TEST_P(APrintedList, CutByALeaveDeliversNothingAndSaysSo) {
    const CutPrint& c = GetParam();
    makeOther({"10.03.2026", "21.04.2026"}, QStringLiteral("arzt anderer"));
    WatchingSurface* printer = nullptr;
    std::function<void()>* onPage = nullptr;
    const QString pdf = work(QStringLiteral("druck/liste.pdf"));
    if (c.toPdf) {
        auto surface = std::make_unique<WatchingPrinter>();
        onPage = &surface->onPage;
        plat::print::installPrinter(std::move(surface));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).path()));
        dialogs().answerCommon(plat::forms::CommonDialogKind::Printer,
                               [pdf](plat::forms::CommonDialogState& s) {
                                   s.print.printToFile = pdf;
                                   return true;
                               });
        clickOn(forms().get<Form6>().Command6);
    } else {
        auto surface = std::make_unique<WatchingSurface>();
        printer = surface.get();
        onPage = &surface->onPage;
        plat::print::installPrinter(std::move(surface));
    }
    plat::forms::ListBox* list = nullptr;
    plat::forms::Control* print = nullptr;
    search* hits = nullptr;
    switch (c.list) {
    case Printed::Overall: {
        clickOn(hm().Command3D9);
        auto& m = forms().get<mala>();
        list = &m.Schnelleauswahlliste;
        print = &m.Command3D3;
        break;
    }
    case Printed::Month: {
        malasp& m = monthList();
        list = &m.Schnelleauswahlliste;
        print = &m.Command3D2;
        break;
    }
    case Printed::Hits:
        hits = &searchArzt();
        clickOn(hits->Command6);
        list = &hits->List1;
        print = &hits->Command9;
        break;
    }
    ASSERT_EQ(list->listCount(), hits ? 3 : 5);
    int pages = 0;
    *onPage = [&] {
        if (++pages == 1)
            QTimer::singleShot(0, [&] {
                c.chooserEnds ? chooseAndEnd() : takeUpOther();
                dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.said));
            });
    };
    if (hits) {
        dialogs().answerMsgBox(vbYes, QStringLiteral("Imprimir lista ?"));
        dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    } else {
        dialogs().answerMsgBox(vbYes, QStringLiteral("Einträge gedruckt werden"));
    }
    clickOn(*print);
    EXPECT_EQ(dialogs().pending(), 0) << "the stop was not said";
    EXPECT_EQ(pages, 1);
    if (printer) {
        EXPECT_TRUE(printer->documents().empty()) << "a part delivered as the whole list";
        EXPECT_EQ(printer->killedDocuments(), 1);
    } else {
        EXPECT_FALSE(QFileInfo::exists(pdf)) << suite::test::PdfFile::pageCount(pdf) << " pages delivered";
        EXPECT_TRUE(QFileInfo(pdf).dir().isEmpty()) << "a file left in the folder chosen";
    }
    if (c.chooserEnds) {
        EXPECT_TRUE(forms().ended());
        return;
    }
    ASSERT_EQ(om().PlannerDb.path(), otherFile());
    EXPECT_EQ(hm().Feld(13).text(), "10.03.2026");
    EXPECT_TRUE(list->enabled());
    if (hits) {
        EXPECT_EQ(hits->label1.caption(), "Druck abgebrochen.");
        EXPECT_EQ(hits->List1.listCount(), 0);
    } else {
        EXPECT_EQ(list->listCount(), c.list == Printed::Overall ? 2 : 1) << "the lines of the file taken up";
    }
}

INSTANTIATE_TEST_SUITE_P(ListsOfTheFileLeftTest, APrintedList, ::testing::ValuesIn(kCutPrints),
                         [](const auto& info) { return std::string(info.param.name); });

// The overall list's preview, another file taken up in the settings window left open beside
// it at the preview's first turn: it ends and says so.
TEST_F(ListsOfTheFileLeftTest, APreviewCutByALeaveSaysSo) {
    makeOther({"10.03.2026", "21.04.2026"});
    clickOn(hm().menubotao(1));
    auto& styles = forms().get<Styles>();
    clickOn(hm().Command3D9);
    clickOn(forms().get<mala>().Command3D2);
    auto& v = forms().get<malaview>();
    ASSERT_TRUE(v.isShown());
    ASSERT_TRUE(styles.isShown());
    QTimer::singleShot(0, [&] {
        dialogs().answerOpen(otherFile());
        clickOn(styles.Command22);
        dialogs().answerMsgBox(vbOK, QStringLiteral("Die Vorschau wurde abgebrochen"));
    });
    clickOn(v.Command1);
    ASSERT_EQ(om().PlannerDb.path(), otherFile());
    EXPECT_EQ(dialogs().pending(), 0) << "the stop was not said";
    EXPECT_EQ(v.Label3.caption(), "");
    EXPECT_TRUE(v.Command1.enabled());
}

// The hit list emptied when another file was taken up: "Liste drucken" prints nothing of the
// file taken up, which the list never showed, and says why; searched there, the list prints
// its own hits.
TEST_F(ListsOfTheFileLeftTest, AnEmptiedHitListPrintsNothingOfTheFileTakenUp) {
    makeOther({"10.03.2026", "21.04.2026"}, QStringLiteral("arzt anderer"));
    auto surface = std::make_unique<plat::print::RecordingSurface>();
    plat::print::RecordingSurface* printer = surface.get();
    plat::print::installPrinter(std::move(surface));
    search& w = searchArzt();
    clickOn(w.Command6);
    ASSERT_EQ(w.List1.listCount(), 3);
    takeUpOther();
    ASSERT_EQ(om().PlannerDb.path(), otherFile());
    EXPECT_EQ(w.label1.caption(), kListEmptied);

    dialogs().answerMsgBox(vbOK, QStringLiteral("Nichts zu drucken"));
    clickOn(w.Command9);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(printer->documents().empty()) << "hits of a file the list never showed";
    EXPECT_EQ(printer->killedDocuments(), 0);
    EXPECT_EQ(w.Label2.caption(), "0");
    EXPECT_EQ(w.label1.caption(), "Nichts gedruckt: Liste leer.");

    clickOn(w.Command6);
    ASSERT_EQ(w.List1.listCount(), 2);
    dialogs().answerMsgBox(vbYes, QStringLiteral("Imprimir lista ?"));
    dialogs().answerCommon(plat::forms::CommonDialogKind::Printer, [](auto&) { return true; });
    clickOn(w.Command9);
    ASSERT_EQ(printer->documents().size(), 1u);
    QStringList printed;
    for (const auto& t : printer->documents().front().at(0).texts())
        printed << t.text;
    EXPECT_EQ(printed.filter("arzt anderer").size(), 2) << printed.join('|').toStdString();
    EXPECT_EQ(w.label1.caption(), "Impressão terminada.");
    plat::print::installPrinter(nullptr);
}

// Another file taken up before the hit list held anything: opened for the first time, the
// window says nothing of an emptied list, and "Liste drucken" asks as ever.
TEST_F(ListsOfTheFileLeftTest, AHitListNeverFilledSaysNothingOfBeingEmptied) {
    // An earlier run ended through "Programm sofort beenden" and left its settings file: this
    // start places the search window from it, unseen.
    clickOn(hm().SSCommand1);
    ASSERT_TRUE(forms().ended());
    PlannerSearchTest::TearDown();
    PlannerSearchTest::SetUp();
    startPlanner();
    makeOther({"10.03.2026"});
    takeUpOther();
    ASSERT_EQ(om().PlannerDb.path(), otherFile());
    search& w = openSearch();
    ASSERT_TRUE(w.isShown());
    EXPECT_EQ(w.label1.caption(), QString("Satus"));
    EXPECT_EQ(w.List1.listCount(), 0);
    dialogs().answerMsgBox(plat::forms::vbNo, QStringLiteral("Imprimir lista ?"));
    clickOn(w.Command9);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(w.label1.caption(), QString("Satus"));
}

namespace {

enum class Which { Hits, DateRange, Month };

struct OtherProgramCase {
    const char* name;
    Which list;
    bool deletes;      // the other program deletes the line's day, else it holds the file
    const char* said;  // what the window says, once
    const char* shown; // the day shown after the click ("": the one shown before)
    int left;          // lines left in the list
};

// clang-format off
const OtherProgramCase kOtherPrograms[] = {
    {"HitsHeld",         Which::Hits,      false, "von einem anderen Programm benutzt",             "", 3},
    {"DateRangeHeld",    Which::DateRange, false, "von einem anderen Programm benutzt",             "", 4},
    {"MonthHeld",        Which::Month,     false, "von einem anderen Programm benutzt",             "", 5},
    {"HitsDeleted",      Which::Hits,      true,  "Der Tag 03.03.2026 wurde inzwischen gelöscht.",  "", 1},
    {"DateRangeDeleted", Which::DateRange, true,  "Der Tag 03.03.2026 wurde inzwischen gelöscht.",  "", 3},
    // Gone from the month list: the lists are read again and the day now at its place shown.
    {"MonthDeleted",     Which::Month,     true,  "von einem anderen Programm gelöscht",  "04.03.2026", 4},
};
// clang-format on

} // namespace

class ALineClickedAfterAnotherProgram : public ListsOfTheFileLeftTest,
                                        public ::testing::WithParamInterface<OtherProgramCase> {
protected:
    // Another program, as a process of its own, deletes from the planner's file.
    void deleteElsewhere(const QString& sql) {
        QProcess other;
        other.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 20000"),
                                                work(QStringLiteral("Plenvo.mdb")), sql});
        ASSERT_TRUE(other.waitForFinished(30000));
        ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    }
};

// Another program holds the file or deletes the line's day between the list's read and the
// click: said once; a held file leaves the day shown and the list, and once free the line
// opens its day; a deleted day leaves the list.
TEST_P(ALineClickedAfterAnotherProgram, SaysSoOnceAndShowsNoOtherDay) {
    const OtherProgramCase& c = GetParam();
    plat::forms::ListBox* list = nullptr;
    int row = 0;
    if (c.list == Which::Hits) {
        search& w = searchArzt();
        clickOn(w.Command6);
        list = &w.List1;
        row = 1;
    } else if (c.list == Which::DateRange) {
        list = &listRange().List1;
        row = 2;
    } else {
        list = &monthList().Schnelleauswahlliste;
        row = 2;
    }
    ASSERT_GT(list->listCount(), row);
    ASSERT_TRUE(list->list(row).contains("03.03.2026")) << list->list(row).toStdString();
    const QString before = hm().Feld(13).text();
    ASSERT_EQ(before, "14.03.2026");
    const QStringList listed = lines(*list);
    std::optional<suite::test::HeldElsewhere> other;
    if (c.deletes) {
        deleteElsewhere(QStringLiteral("DELETE FROM Plenvo WHERE Datanacimento = '03.03.2026'"));
    } else {
        other.emplace(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other->holds()) << other->said().toStdString();
    }
    const std::size_t asked = dialogs().asked().size();
    dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.said));
    clickRow(*list, row);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(dialogs().asked().size(), asked + 1);
    EXPECT_EQ(hm().Feld(13).text(), *c.shown ? QString::fromLatin1(c.shown) : before);
    EXPECT_EQ(list->listCount(), c.left);
    if (c.deletes) {
        EXPECT_EQ(rowsOf("03.03.2026"), 0);
        for (const QString& line : lines(*list))
            EXPECT_FALSE(line.contains("03.03.2026")) << line.toStdString();
        return;
    }
    EXPECT_EQ(lines(*list), listed);
    other.reset();
    EXPECT_EQ(rowsOf("03.03.2026"), 1);
    clickRow(*list, row - 1);
    clickRow(*list, row);
    EXPECT_EQ(hm().Feld(13).text(), "03.03.2026");
}

INSTANTIATE_TEST_SUITE_P(ListsOfTheFileLeftTest, ALineClickedAfterAnotherProgram,
                         ::testing::ValuesIn(kOtherPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test

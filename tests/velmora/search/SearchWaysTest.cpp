#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/BeforeRead.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "tests/support/HeldElsewhere.h"
#include "velmora/letters/mala.h"
#include "velmora/search/Gitter.h"
#include "velmora/search/Procurar.h"
#include "velmora/search/Schnellsuchen.h"
#include "velmora/search/Suchergebnis.h"
#include "velmora/search/dbgridfrm.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/replay.h"
#include "velmora/settings/config.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <tuple>

namespace velmora::test {

using namespace plat::forms;
using suite::test::HeldElsewhere;

namespace {

constexpr int kEntries = 500;
// The entry shown when a way begins: the last one, no hit of any search below.
const QString kShown = QString::number(kEntries);

// The entry the entry shown links to in the navigator.
const QString kLinked = QString::number(kEntries / 4);

// Every tenth entry is a "Krebs", a hit of every search for it.
QList<Row> entries() {
    QList<Row> rows;
    for (int i = 1; i <= kEntries; ++i)
        rows << Row{
            {"Nachname", i % 10 == 7 ? QStringLiteral("Krebs%1").arg(i) : QStringLiteral("Name%1").arg(i)},
            {"Vorname", QStringLiteral("Vorname %1").arg(i)},
            {"Telefon", QStringLiteral("0%1").arg(i)},
            {"Typ", QStringLiteral("1000000")}};
    rows.last()["A1"] = QStringLiteral("Verwandt");
    rows.last()["B1"] = kLinked;
    return rows;
}

// What the other program does just before the way's last gesture.
enum class Other { Holds, DeletesTheAimedEntry };
// The command on the current entry after the way.
enum class Command { Edit, Delete };

class SearchWays : public DatabasesTest {
public:
    // For the ways below, which act as the user does.
    using DatabasesTest::dialogs;
    using DatabasesTest::forms;
    using DatabasesTest::work;

    void tickOption(const char* box) {
        auto& option = forms().get<config>().ctl<CheckBox>(QString::fromLatin1(box));
        if (option.value() == 0)
            clickOn(option);
        ASSERT_EQ(option.value(), 1);
    }

protected:
    QString file() const { return work(QStringLiteral("velmora.mdb")); }

    void startOnEntries() {
        setRows(entries());
        start();
        click(QStringLiteral("Command3D15"));
        ASSERT_EQ(hm().LaufendeNummer.caption(), kShown);
    }

    // Number, last name, phone of every entry, as a plain read of the file gives them.
    QMap<QString, QStringList> stored() const {
        QMap<QString, QStringList> out;
        for (const QStringList& row : rowsOf(file(), {QStringLiteral("Laufendenummer"),
                                                      QStringLiteral("Nachname"), QStringLiteral("Telefon")}))
            out.insert(row.first(), row.mid(1));
        return out;
    }

    // Another program deletes an entry, through a handle of its own.
    void deleteElsewhere(const QString& number) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &db), SQLITE_OK);
        const QByteArray sql = "DELETE FROM Adressenstamm WHERE Laufendenummer = " + number.toLatin1();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // The other program's part just before the way's last gesture, on the entry aimed at.
    void otherActs(Other other, const QString& aimed) {
        ASSERT_NE(aimed, kShown);
        if (other == Other::DeletesTheAimedEntry) {
            deleteElsewhere(aimed);
            dialogs().answerMsgBox(vbOK, QStringLiteral("anderen Programm gelöscht"));
            return;
        }
        held.emplace(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(held->holds()) << held->said().toStdString();
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    }

    // "Bearbeiten", the quick entry's OK, a phone typed and OK.
    void editPhone(const QString& phone) {
        dialogs().onModal(QStringLiteral("Form2"),
                          [](Form& quick) { clickOn(*quick.control("SSCommand2")); });
        click(QStringLiteral("AdresseAendern"));
        ASSERT_EQ(hm().AdresseAendern.caption(), "OK");
        retype(hm().feld(14), phone);
        click(QStringLiteral("AdresseAendern"));
        ASSERT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    }

    // The command on the entry the window shows now; after it, a plain read of the file
    // differs from `before` in that entry only.
    void commandOnShown(Command command, QMap<QString, QStringList>& before) {
        const QString shown = hm().LaufendeNummer.caption();
        ASSERT_TRUE(before.contains(shown)) << shown.toStdString();
        if (command == Command::Edit) {
            editPhone(QStringLiteral("0777"));
            before[shown][1] = QStringLiteral("0777");
        } else {
            dialogs().answerMsgBox(vbYes, QStringLiteral("Eintrag: ") + shown + QStringLiteral(" löschen"));
            click(QStringLiteral("AdresseLoeschen"));
            EXPECT_EQ(dialogs().pending(), 0) << "the question named another entry";
            before.remove(shown);
        }
        EXPECT_EQ(stored(), before) << "only the entry shown changed";
    }

    int askedContaining(const QString& text) const {
        return int(std::ranges::count_if(
            dialogs().asked(), [&](const ScriptedDialogs::Question& q) { return q.prompt.contains(text); }));
    }

    std::optional<HeldElsewhere> held;
};

// A way to an entry: it begins, and calls aim(number of the entry aimed at) just before
// its last gesture.
struct Way {
    const char* id;
    std::function<void(SearchWays&, const std::function<void(const QString&)>&)> go;
};

void oneFieldResultLine(SearchWays& t, const std::function<void(const QString&)>& aim) {
    t.dialogs().onModal(QStringLiteral("Schnellsuchen"), [](Form& f) {
        auto& q = static_cast<Schnellsuchen&>(f);
        q.Suchbegriff.setText({});
        typeInto(q.Suchbegriff, QStringLiteral("Krebs"));
        typeKey(q.Suchbegriff, Qt::Key_F3);
    });
    t.dialogs().onModal(QStringLiteral("Suchergebnis"), [aim](Form& f) {
        auto& r = static_cast<Suchergebnis&>(f);
        ASSERT_GT(r.Suchergebnisliste.listCount(), 2);
        aim(QString::number(r.Suchergebnisliste.itemData(2)));
        doubleClickRow(r.Suchergebnisliste, 2);
    });
    clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("NachAdresseSuchen")));
}

void allFieldHit(SearchWays& t, const std::function<void(const QString&)>& aim) {
    Hauptmaske& hm = t.forms().get<Hauptmaske>();
    hm.Text1.setText({});
    typeInto(hm.Text1, QStringLiteral("Krebs"));
    t.dialogs().onModal(QStringLiteral("Procurar"), [aim](Form& f) {
        auto& p = static_cast<Procurar&>(f);
        ASSERT_GT(p.Suchergebnisliste.listCount(), 2);
        aim(QString::number(p.Suchergebnisliste.itemData(2)));
        doubleClickRow(p.Suchergebnisliste, 2);
    });
    clickOn(*hm.control(QStringLiteral("Command5")));
}

// The search grid of the "Krebs" hits: the quick-search box, Enter.
void openSearchGrid(SearchWays& t) {
    t.tickOption("SSCheck11");
    t.tickOption("Check3D9");
    Hauptmaske& hm = t.forms().get<Hauptmaske>();
    hm.Text1.setText({});
    typeInto(hm.Text1, QStringLiteral("Krebs"));
    typeKey(hm.Text1, Qt::Key_Return);
    Gitter& g = t.forms().get<Gitter>();
    ASSERT_TRUE(g.isShown());
    ASSERT_GT(g.grid1.rows(), 3);
}

void gridLine(SearchWays& t, const std::function<void(const QString&)>& aim) {
    openSearchGrid(t);
    Gitter& g = t.forms().get<Gitter>();
    aim(g.grid1.textMatrix(3, 0));
    doubleClickCell(g.grid1, 3, 0);
}

void tableViewEnter(SearchWays& t, const std::function<void(const QString&)>& aim) {
    choose(t.forms().get<Hauptmaske>().ctl<Menu>(QStringLiteral("DBGitterListe")));
    dbgridfrm& view = t.forms().get<dbgridfrm>();
    ASSERT_TRUE(view.isShown());
    clickCell(view.DBGrid1, 9, 1);
    aim(view.DBGrid1.cellText(9, 23));
    typeKey(view.DBGrid1, Qt::Key_Return);
}

void navigatorActivates(SearchWays& t, const std::function<void(const QString&)>& aim) {
    clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("Command3")));
    Aform& nav = t.forms().get<Aform>();
    ASSERT_TRUE(nav.isShown());
    clickOn(*nav.control(QStringLiteral("Command9")));
    clickOn(*nav.control(QStringLiteral("Command11")));
    aim(nav.Infolabel(1).caption());
    clickOn(nav.Command8);
}

// The navigator's link of the entry shown clicked, then its "Eintrag: … aktivieren".
void navigatorLink(SearchWays& t, const std::function<void(const QString&)>& aim) {
    clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("Command3")));
    Aform& nav = t.forms().get<Aform>();
    ASSERT_TRUE(nav.isShown());
    ASSERT_EQ(nav.feldB(1).caption(), kLinked);
    clickOn(nav.feldB(1));
    ASSERT_EQ(nav.Command6.caption(), QStringLiteral("Eintrag: ") + kLinked + QStringLiteral(" aktivieren"));
    aim(kLinked);
    clickOn(nav.Command6);
}

// A line of the serial-letter list ("Briefe") clicked.
void letterListLine(SearchWays& t, const std::function<void(const QString&)>& aim) {
    clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("Command3D8")));
    mala& letters = t.forms().get<mala>();
    ASSERT_TRUE(letters.isShown());
    // "Alle Einträge".
    letters.ComboTypenliste.setFocus();
    for (int i = 0; i < 9 && letters.ComboTypenliste.listIndex() < 7; ++i)
        typeKey(letters.ComboTypenliste, Qt::Key_Down);
    ASSERT_EQ(letters.ComboTypenliste.listIndex(), 7);
    ASSERT_GT(letters.Schnelleauswahlliste.listCount(), 2);
    aim(QString::number(letters.Schnelleauswahlliste.itemData(2)));
    clickRow(letters.Schnelleauswahlliste, 2);
}

// The number of an entry typed into the one-field search, Enter.
void numberTyped(SearchWays& t, const std::function<void(const QString&)>& aim) {
    t.dialogs().onModal(QStringLiteral("Schnellsuchen"), [&t, aim](Form& f) {
        auto& q = static_cast<Schnellsuchen&>(f);
        const QString number = QString::number(kEntries / 2);
        q.Suchbegriff.setText({});
        typeInto(q.Suchbegriff, number);
        aim(number);
        typeKey(q.Suchbegriff, Qt::Key_Return);
        // A number that was not reached leaves the window open for another.
        if (Form* still = t.forms().loadedByName(QStringLiteral("Schnellsuchen")); still && still->isShown())
            typeKey(*still->control(QStringLiteral("Suchbegriff")), Qt::Key_Escape);
    });
    clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("NachAdresseSuchen")));
}

// A line of the history kept from an earlier session, opened with "Zuletzt", clicked.
// The history window with its line of entry kEntries / 3, kept from an earlier session.
void openHistory(SearchWays& t) {
    const QString number = QString::number(kEntries / 3);
    QFile last(t.work(QStringLiteral("lastuser.dat")));
    ASSERT_TRUE(last.open(QIODevice::WriteOnly));
    last.write("1\r\n" + number.toLatin1() + "\r\n\"D\"\r\n\"03-14-2026 10:30:00\"\r\n");
    last.close();
    choose(t.forms().get<Hauptmaske>().ctl<Menu>(QStringLiteral("menuauto")));
    replay& history = t.forms().get<replay>();
    ASSERT_TRUE(history.isShown());
    clickOn(history.Command3D1);
    ASSERT_EQ(history.Schnelleauswahlliste.listCount(), 2);
    ASSERT_EQ(history.Schnelleauswahlliste.itemData(1), number.toLongLong());
}

void historyLine(SearchWays& t, const std::function<void(const QString&)>& aim) {
    openHistory(t);
    replay& history = t.forms().get<replay>();
    aim(QString::number(kEntries / 3));
    clickRow(history.Schnelleauswahlliste, 1);
}

const Way kWays[] = {
    {"OneFieldResultLine", oneFieldResultLine},
    {"AllFieldHit", allFieldHit},
    {"GridLine", gridLine},
    {"TableViewEnter", tableViewEnter},
    {"NavigatorActivates", navigatorActivates},
    {"NumberTyped", numberTyped},
    {"HistoryLine", historyLine},
    {"NavigatorLink", navigatorLink},
    {"LetterListLine", letterListLine},
};

} // namespace

using WayCase = std::tuple<int, Other, Command>;

class EveryWay : public SearchWays, public ::testing::WithParamInterface<WayCase> {};

// Each way to an entry, while another program holds the file or has just deleted the entry
// aimed at: the window says so once, keeps the entry it shows, and the command after acts on
// that entry and no other.
TEST_P(EveryWay, AWayThatCannotReachItsEntryKeepsTheShownOneForTheCommandAfter) {
    const auto [way, other, command] = GetParam();
    startOnEntries();
    auto before = stored();
    QString aimed;
    kWays[way].go(*this, [&](const QString& number) {
        aimed = number;
        otherActs(other, number);
    });
    held.reset();
    ASSERT_FALSE(aimed.isEmpty());
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(askedContaining(QStringLiteral("nicht gefunden")), 0);
    EXPECT_EQ(askedContaining(QStringLiteral("anderen Programm")), 1) << "said once";
    EXPECT_EQ(hm().LaufendeNummer.caption(), kShown);
    if (other == Other::DeletesTheAimedEntry)
        before.remove(aimed);

    commandOnShown(command, before);
}

std::string wayCaseName(const ::testing::TestParamInfo<WayCase>& info) {
    return std::string(kWays[std::get<0>(info.param)].id) +
           (std::get<1>(info.param) == Other::Holds ? "_Held" : "_AimedDeleted") +
           (std::get<2>(info.param) == Command::Edit ? "_Edit" : "_Delete");
}

// Every way, its entry deleted by another program.
INSTANTIATE_TEST_SUITE_P(AimedDeleted, EveryWay,
                         ::testing::Combine(::testing::Range(0, int(std::size(kWays))),
                                            ::testing::Values(Other::DeletesTheAimedEntry),
                                            ::testing::Values(Command::Edit, Command::Delete)),
                         wayCaseName);
// The result line of the one-field search, the file held: the search had moved the set to its
// first hit before its list opened.
INSTANTIATE_TEST_SUITE_P(Held, EveryWay,
                         ::testing::Combine(::testing::Values(0), ::testing::Values(Other::Holds),
                                            ::testing::Values(Command::Edit, Command::Delete)),
                         wayCaseName);

class AfterTableEdit : public SearchWays, public ::testing::WithParamInterface<std::tuple<bool, Command>> {};

// A cell changed in the table view: the main list is read again and the window goes back to
// the entry it shows. While another program holds the file that way back says so and keeps
// list and entry; when another program deleted the entry shown, it says so once and shows the
// entry now at its place. The command after acts on the entry shown and no other.
TEST_P(AfterTableEdit, TheWayBackKeepsTheEntryShownForTheCommandAfter) {
    const auto [deletesShown, command] = GetParam();
    startOnEntries();
    auto before = stored();
    choose(hm().ctl<Menu>(QStringLiteral("DBGitterListe")));
    dbgridfrm& view = forms().get<dbgridfrm>();
    ASSERT_TRUE(view.isShown());
    clickCell(view.DBGrid1, 9, 1);
    const QString edited = view.DBGrid1.cellText(9, 23);
    ASSERT_NE(edited, kShown);
    typeKey(view.DBGrid1, Qt::Key_F2);
    auto* editor = static_cast<QTableView*>(view.DBGrid1.widget())->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" Neu"));

    // The other program acts once the change is stored, as the list is read again.
    std::optional<plat::db::BeforeRead> probe;
    std::optional<suite::test::TakesAndLetsGo> other;
    if (deletesShown) {
        deleteElsewhere(kShown);
        before.remove(kShown);
        dialogs().answerMsgBox(vbOK, QStringLiteral("anderen Programm gelöscht"));
    } else {
        other.emplace(file());
        probe.emplace([&other](const QString&, plat::db::BeforeRead::Read what) {
            if (what == plat::db::BeforeRead::Read::Keys && other->takes() == 0) {
                EXPECT_TRUE(other->take(HeldElsewhere::How::Writing, 300)) << other->said().toStdString();
            }
        });
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    }
    // Tab ends the edit and stays in the table (Enter would take the row over).
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents(); // the editor hands its text over when the key is done
    probe.reset();
    if (other) {
        EXPECT_EQ(other->takes(), 1);
    }
    other.reset();
    before[edited][0] += QStringLiteral(" Neu");
    EXPECT_EQ(stored(), before) << "the change of the cell is stored";
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(askedContaining(QStringLiteral("anderen Programm")), 1) << "said once";
    EXPECT_EQ(hm().LaufendeNummer.caption(), deletesShown ? QString::number(kEntries - 1) : kShown);

    commandOnShown(command, before);
}

INSTANTIATE_TEST_SUITE_P(SearchWays, AfterTableEdit,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Command::Edit, Command::Delete)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, Command>>& info) {
                             return std::string(std::get<0>(info.param) ? "ShownDeleted" : "Held") +
                                    (std::get<1>(info.param) == Command::Edit ? "_Edit" : "_Delete");
                         });

namespace {

// A search begun while another program holds the file: go(t, hold) calls hold() just before
// the gesture that reads; display(t) is what the search's window shows.
struct HeldSearch {
    const char* id;
    std::function<void(SearchWays&, const std::function<void()>&)> go;
    std::function<QStringList(SearchWays&)> display;
    int inUseMessages = 1; // none where the gesture has nothing left to read
};

QStringList mainDisplay(SearchWays& t) {
    Hauptmaske& hm = t.forms().get<Hauptmaske>();
    return {hm.LaufendeNummer.caption(), hm.feld(4).text(), hm.feld(14).text(), hm.Text1.text(),
            hm.Label8.caption()};
}

const HeldSearch kHeldSearches[] = {
    {"AllFields",
     [](SearchWays& t, const std::function<void()>& hold) {
         Hauptmaske& hm = t.forms().get<Hauptmaske>();
         hm.Text1.setText({});
         typeInto(hm.Text1, QStringLiteral("Krebs"));
         hold();
         clickOn(*hm.control(QStringLiteral("Command5")));
     },
     mainDisplay},
    {"Grid",
     [](SearchWays& t, const std::function<void()>& hold) {
         t.tickOption("SSCheck11");
         t.tickOption("Check3D9");
         Hauptmaske& hm = t.forms().get<Hauptmaske>();
         hm.Text1.setText({});
         typeInto(hm.Text1, QStringLiteral("Krebs"));
         hold();
         typeKey(hm.Text1, Qt::Key_Return);
         Form* grid = t.forms().loadedByName(QStringLiteral("Gitter"));
         EXPECT_FALSE(grid && grid->isShown()) << "an empty grid, as if nothing matched";
     },
     mainDisplay},
    {"SortWindowClosed",
     [](SearchWays& t, const std::function<void()>& hold) {
         t.dialogs().onModal(QStringLiteral("Form3"), [&t, hold](Form& f) {
             t.dialogs().onModal(QStringLiteral("Message"), [](Form& notice) { notice.unload(); });
             clickOn(*f.control(QStringLiteral("Option3D1(5)")));
             hold();
             clickOn(*f.control(QStringLiteral("Command3D1")));
         });
         clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("Command3D24")));
     },
     [](SearchWays& t) {
         QStringList shown = mainDisplay(t);
         shown.removeLast(); // the place in the list is the new order's
         return shown;
     },
     0},
    {"NavigatorTyped",
     [](SearchWays& t, const std::function<void()>& hold) {
         clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("Command3")));
         Aform& nav = t.forms().get<Aform>();
         clickOn(nav.SuchOption(5));
         clickOn(*nav.control(QStringLiteral("Command9")));
         ASSERT_FALSE(nav.Infolabel(1).caption().isEmpty());
         hold();
         typeInto(nav.Text1, QStringLiteral("K"));
     },
     [](SearchWays& t) {
         Aform& nav = t.forms().get<Aform>();
         return QStringList{nav.Infolabel(1).caption(), nav.Infolabel(5).caption()} + mainDisplay(t);
     }},
};

class HeldWhileSearching : public SearchWays, public ::testing::WithParamInterface<int> {};

} // namespace

// A search or find that cannot read the file says so once, in the in-use words, never "not
// found"; what the windows show stays, and an edit after stores into the entry shown.
TEST_P(HeldWhileSearching, SaysTheFileIsInUseAndKeepsTheDisplay) {
    const HeldSearch& search = kHeldSearches[GetParam()];
    startOnEntries();
    auto before = stored();
    QStringList shown;
    search.go(*this, [&] {
        shown = search.display(*this);
        held.emplace(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(held->holds()) << held->said().toStdString();
        if (search.inUseMessages > 0)
            dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    });
    held.reset();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(askedContaining(QStringLiteral("anderen Programm")), search.inUseMessages);
    EXPECT_EQ(askedContaining(QStringLiteral("nicht gefunden")), 0);
    EXPECT_EQ(askedContaining(QStringLiteral("não pode ser encontrado")), 0);
    EXPECT_EQ(search.display(*this), shown);

    editPhone(QStringLiteral("0777"));
    before[kShown][1] = QStringLiteral("0777");
    EXPECT_EQ(stored(), before) << "only the entry shown changed";
}

INSTANTIATE_TEST_SUITE_P(SearchWays, HeldWhileSearching, ::testing::Range(0, int(std::size(kHeldSearches))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kHeldSearches[info.param].id);
                         });

} // namespace velmora::test

namespace velmora::test {

namespace {

// A list kept open beside the main window: open(t) fills it from the file open now;
// line(t) clicks a line of it as the user does, if it still has one.
struct ListBeside {
    const char* id;
    std::function<void(SearchWays&)> open;
    std::function<void(SearchWays&)> line;
};

template <class W> W* shownWindow(SearchWays& t, const char* name) {
    Form* f = t.forms().loadedByName(QString::fromLatin1(name));
    return f && f->isShown() ? static_cast<W*>(f) : nullptr;
}

const ListBeside kListsBeside[] = {
    {"SearchGrid", openSearchGrid,
     [](SearchWays& t) {
         auto* g = shownWindow<Gitter>(t, "Gitter");
         if (!g || g->grid1.rows() < 2 || g->grid1.textMatrix(1, 0).trimmed().isEmpty())
             return;
         doubleClickCell(g->grid1, 1, 0);
     }},
    {"History", openHistory,
     [](SearchWays& t) {
         auto* history = shownWindow<replay>(t, "replay");
         if (!history || history->Schnelleauswahlliste.listCount() < 2)
             return;
         clickRow(history->Schnelleauswahlliste, 1);
     }},
    {"NavigatorView",
     [](SearchWays& t) {
         clickOn(*t.forms().get<Hauptmaske>().control(QStringLiteral("Command3")));
         Aform& nav = t.forms().get<Aform>();
         ASSERT_TRUE(nav.isShown());
         clickOn(*nav.control(QStringLiteral("Command9")));
         clickOn(*nav.control(QStringLiteral("Command11")));
         ASSERT_EQ(nav.Infolabel(1).caption(), "2");
     },
     [](SearchWays& t) {
         auto* nav = shownWindow<Aform>(t, "Aform");
         if (!nav || nav->Infolabel(1).caption().isEmpty())
             return;
         clickOn(nav->Command8);
     }},
};

} // namespace

class ListBesideTheWindow : public SearchWays, public ::testing::WithParamInterface<int> {};

// A list kept open beside the main window belongs to the file it was read from: once another
// address database is opened through "Öffnen", it is emptied or its lines lead nowhere: none
// leads into the new file by its number, and the main window keeps the entry the open showed.
TEST_P(ListBesideTheWindow, LeadsNowhereOnceAnotherDatabaseIsOpened) {
    const ListBeside& list = kListsBeside[GetParam()];
    startOnEntries();
    list.open(*this);
    QList<Row> others;
    for (int i = 1; i <= kEntries; ++i)
        others << Row{{"Nachname", QStringLiteral("Anders%1").arg(i)}, {"Typ", QStringLiteral("1000000")}};
    makeAddressDb(other("zweite.mdb"), others);
    dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
        st.fileName = other("zweite.mdb");
        st.flags = 0;
        return true;
    });
    menu(QStringLiteral("abrirdmb"));
    ASSERT_EQ(vm().DbFileName, "zweite.mdb");
    const QString shown = hm().LaufendeNummer.caption();
    const QString name = hm().feld(4).text();
    ASSERT_TRUE(name.startsWith(QStringLiteral("Anders"))) << name.toStdString();

    list.line(*this);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(hm().LaufendeNummer.caption(), shown);
    EXPECT_EQ(hm().feld(4).text(), name);
}

INSTANTIATE_TEST_SUITE_P(SearchWays, ListBesideTheWindow, ::testing::Range(0, int(std::size(kListsBeside))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kListsBeside[info.param].id);
                         });

} // namespace velmora::test

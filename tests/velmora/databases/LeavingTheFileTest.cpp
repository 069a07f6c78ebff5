// What happens to the work and the views of the open address file when the user leaves it
// for another file (or compacts or closes it): an entry open for input is asked about
// first, and the table view never shows the file left.
#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/forms/Menu.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/malaglobalview.h"
#include "velmora/search/dbgridfrm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::test {

using namespace plat::forms;

namespace {

std::function<bool(CommonDialogState&)> chosen(const QString& path) {
    return [path](CommonDialogState& st) {
        st.fileName = path;
        return true;
    };
}

// The entry open for input when a way out is taken: the question it brings, the button
// that saves it and that button's caption while it is open.
struct OpenEntry {
    QString question;
    CommandButton* button = nullptr;
    QString openCaption;
};

// The fixture's steps, for the table of ways.
class LeaveTest : public DatabasesTest {
public:
    using DatabasesTest::click;
    using DatabasesTest::dialogs;
    using DatabasesTest::menu;
    using DatabasesTest::other;
    using DatabasesTest::work;

protected:
    // The program started, another address file beside it, then prepare, then an entry open
    // with a last name typed.
    OpenEntry startWithAnOpenEntry(bool newEntry, const std::function<void(LeaveTest&)>& prepare = {}) {
        start();
        makeAddressDb(other("kunden.mdb"), {Row{{"Nachname", "Cramer"}}, Row{{"Nachname", "Dorn"}}});
        if (prepare)
            prepare(*this);
        openEditAndType(newEntry);
        CommandButton& button = newEntry ? hm().NeueAdresse : hm().AdresseAendern;
        return {newEntry ? "Neuen Eintrag abbrechen ?" : "Editierung des Eintrags abbrechen ?", &button,
                button.caption()};
    }
};

// One way out of the open file: the dialogs it shows before its question about the open
// entry (its file dialog: the question comes once the way knows it goes on) and after a
// Yes, the user's click, and what shows that it went on.
struct Way {
    const char* name;
    std::function<void(LeaveTest&)> prepare;
    std::function<void(LeaveTest&)> before;
    std::function<void(LeaveTest&)> after;
    std::function<void(LeaveTest&)> act;
    std::function<bool()> wentOn;
};

void PrintTo(const Way& way, std::ostream* os) {
    *os << way.name;
}

class LeavingWithAnOpenEntry : public LeaveTest,
                               public ::testing::WithParamInterface<std::tuple<Way, bool>> {};

void nothing(LeaveTest&) {}

std::function<void(LeaveTest&)> openDialog(const char* file) {
    return [file](LeaveTest& t) {
        t.dialogs().answerCommon(CommonDialogKind::Open, chosen(t.other(QString::fromLatin1(file))));
    };
}

std::function<bool()> openFile(const char* file) {
    return [file] { return vm().DbFileName == QLatin1String(file) && vm().AddressRs.isOpen(); };
}

// The other file opened once and the first one again: the database list then holds both.
void bothInTheList(LeaveTest& d) {
    d.dialogs().answerCommon(CommonDialogKind::Open, chosen(d.other("kunden.mdb")));
    d.menu("abrirdmb");
    d.dialogs().onModal("malaglobalview", [&d](Form&) { d.click("malaglobalview", "Command3D1"); });
    d.dialogs().answerCommon(CommonDialogKind::Open, chosen(d.work("velmora.mdb")));
    d.menu("abrirdmb");
    ASSERT_EQ(vm().DbFileName, "velmora.mdb");
}

const Way kWays[] = {
    {"open_menu", nothing, openDialog("kunden.mdb"), nothing, [](LeaveTest& t) { t.menu("abrirdmb"); },
     openFile("kunden.mdb")},
    {"open_button", nothing, openDialog("kunden.mdb"), nothing, [](LeaveTest& t) { t.click("SSCommand12"); },
     openFile("kunden.mdb")},
    {"picked_in_the_database_list", bothInTheList,
     [](LeaveTest& t) {
         t.dialogs().onModal("malaglobalview", [&t](Form& f) {
             auto& list = static_cast<malaglobalview&>(f);
             clickRow(list.Schnelleauswahlliste, 0);
             t.click("malaglobalview", "SSCommand2");
         });
         t.dialogs().answerCommon(CommonDialogKind::Open, [](CommonDialogState&) { return true; });
     },
     nothing, [](LeaveTest& t) { t.menu("abrirdmb"); }, openFile("kunden.mdb")},
    {"new_database", nothing,
     [](LeaveTest& t) { t.dialogs().answerCommon(CommonDialogKind::Save, chosen(t.other("neu.mdb"))); },
     nothing, [](LeaveTest& t) { t.menu("newdb"); }, openFile("neu.mdb")},
    {"compaction_of_the_open_file", nothing,
     [](LeaveTest& t) { t.dialogs().answerCommon(CommonDialogKind::Open, chosen(t.work("velmora.mdb"))); },
     [](LeaveTest& t) { t.dialogs().answerMsgBox(vbOK, "wurde compaktiert."); },
     [](LeaveTest& t) { t.menu("compactar"); },
     [] { return QFileInfo::exists(vm().WorkDir + "/velmora.bak") && vm().AddressRs.isOpen(); }},
    {"close_the_file", nothing, nothing, nothing, [](LeaveTest& t) { t.menu("fechardb"); },
     [] { return !vm().AddressDb.isOpen(); }},
};

// No keeps the program, the file and the typed text; Yes cancels the entry, stores nothing
// of it and goes on.
TEST_P(LeavingWithAnOpenEntry, AsksFirstNoKeepsAllAsItWasYesGoesOn) {
    const auto& [way, newEntry] = GetParam();
    const OpenEntry entry = startWithAnOpenEntry(newEntry, way.prepare);
    if (HasFatalFailure())
        return;
    const QString& question = entry.question;
    CommandButton& editButton = *entry.button;
    const QString& openCaption = entry.openCaption;

    way.before(*this);
    dialogs().answerMsgBox(vbNo, question);
    way.act(*this);
    EXPECT_EQ(dialogs().pending(), 0) << "not asked";
    EXPECT_FALSE(forms().ended());
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_EQ(editButton.caption(), openCaption);
    EXPECT_EQ(hm().feld(4).text(), "Neu");

    way.before(*this);
    dialogs().answerMsgBox(vbYes, question);
    way.after(*this);
    way.act(*this);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(way.wentOn());
    EXPECT_NE(editButton.caption(), openCaption);
    EXPECT_EQ(rowsOf(work("velmora.mdb"), {"Nachname"}), (QList<QStringList>{{"Abel"}, {"Brandt"}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingWithAnOpenEntry,
                         ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_new_entry" : "_changed_entry");
                         });

// A way out that does not go on: its file dialog cancelled, the file picked refused, or the
// question about the open entry answered No once the new file is ready.
struct StayingWay {
    const char* name;
    // The answers the way needs, given the question about the open entry.
    std::function<void(LeaveTest&, const QString& question)> script;
    std::function<void(LeaveTest&)> act;
    // What shows that the files are as they were ("" when nothing beyond the open one).
    std::function<void(LeaveTest&)> check;
};

void PrintTo(const StayingWay& way, std::ostream* os) {
    *os << way.name;
}

void openMenu(LeaveTest& t) {
    t.menu("abrirdmb");
}
void newMenu(LeaveTest& t) {
    t.menu("newdb");
}
void noCheck(LeaveTest&) {}

const QByteArray kEarlier = QByteArrayLiteral("an earlier file of that name");

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const StayingWay kStayingWays[] = {
    {"open_dialog_cancelled",
     [](LeaveTest& t, const QString&) { t.dialogs().cancelCommon(CommonDialogKind::Open); }, openMenu,
     noCheck},
    {"open_of_a_file_no_address_book_made",
     [](LeaveTest& t, const QString&) {
         write(t.other("fremd.mdb"), kEarlier);
         t.dialogs().answerCommon(CommonDialogKind::Open, chosen(t.other("fremd.mdb")));
         t.dialogs().answerMsgBox(vbOK, "Die geöffnete Datenbank bleibt unverändert.");
     },
     openMenu, noCheck},
    {"new_dialog_cancelled",
     [](LeaveTest& t, const QString&) { t.dialogs().cancelCommon(CommonDialogKind::Save); }, newMenu,
     noCheck},
    {"new_over_the_open_file",
     [](LeaveTest& t, const QString&) {
         t.dialogs().answerCommon(CommonDialogKind::Save, chosen(t.work("velmora.mdb")));
         t.dialogs().answerMsgBox(vbOK, "ist die geöffnete Datenbank");
     },
     newMenu, noCheck},
    {"new_over_a_folder",
     [](LeaveTest& t, const QString&) {
         ASSERT_TRUE(QDir().mkpath(t.other("ordner.mdb")));
         t.dialogs().answerCommon(CommonDialogKind::Save, chosen(t.other("ordner.mdb")));
         t.dialogs().answerMsgBox(vbOK, "unter diesem Namen steht ein Ordner");
     },
     newMenu, [](LeaveTest& t) { EXPECT_TRUE(QFileInfo(t.other("ordner.mdb")).isDir()); }},
    {"new_answered_no",
     [](LeaveTest& t, const QString& question) {
         t.dialogs().answerCommon(CommonDialogKind::Save, chosen(t.other("neu.mdb")));
         t.dialogs().answerMsgBox(vbNo, question);
     },
     newMenu, [](LeaveTest& t) { EXPECT_FALSE(QFileInfo::exists(t.other("neu.mdb"))) << "a file made"; }},
    {"new_over_an_earlier_file_answered_no",
     [](LeaveTest& t, const QString& question) {
         write(t.other("neu.mdb"), kEarlier);
         t.dialogs().answerCommon(CommonDialogKind::Save, chosen(t.other("neu.mdb")));
         t.dialogs().answerMsgBox(vbYes, "Exsitierende Datei überschreiben ?");
         t.dialogs().answerMsgBox(vbNo, question);
     },
     newMenu, [](LeaveTest& t) { EXPECT_EQ(contentOf(t.other("neu.mdb")), kEarlier) << "the earlier file"; }},
};

class AWayThatDoesNotGoOn : public LeaveTest,
                            public ::testing::WithParamInterface<std::tuple<StayingWay, bool>> {};

// "Öffnen" and "Neue Datenbank" ask about the open entry only after their file dialog and once
// the file picked was found good: a way that stops before keeps the entry, its typed text and
// the file open, and asks nothing.
TEST_P(AWayThatDoesNotGoOn, KeepsTheEntryAndItsTypedText) {
    const auto& [way, newEntry] = GetParam();
    const OpenEntry entry = startWithAnOpenEntry(newEntry);
    if (HasFatalFailure())
        return;
    CommandButton& editButton = *entry.button;
    const QString& openCaption = entry.openCaption;

    way.script(*this, entry.question);
    if (HasFatalFailure())
        return;
    way.act(*this);
    EXPECT_EQ(dialogs().pending(), 0) << dialogs().pendingDescriptions().join(" | ").toStdString();
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_EQ(editButton.caption(), openCaption) << "the entry was cancelled";
    EXPECT_EQ(hm().feld(4).text(), "Neu") << "the typed text is gone";
    way.check(*this);

    // Still open, the entry is saved as typed.
    clickOn(editButton);
    EXPECT_NE(editButton.caption(), openCaption);
    EXPECT_TRUE(rowsOf(work("velmora.mdb"), {"Nachname"}).contains(QStringList{"Neu"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AWayThatDoesNotGoOn,
                         ::testing::Combine(::testing::ValuesIn(kStayingWays), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_new_entry" : "_changed_entry");
                         });

// The title names the file open now, and the window's own name once none is.
TEST_F(DatabasesTest, TheTitleFollowsTheFileOpenNow) {
    start();
    makeAddressDb(other("kunden.mdb"), {Row{{"Nachname", "Cramer"}}});
    ASSERT_TRUE(hm().caption().endsWith("velmora.mdb  -  Adressenstamm")) << hm().caption().toStdString();
    menu("fechardb");
    ASSERT_FALSE(vm().AddressDb.isOpen());
    EXPECT_EQ(hm().caption(), "Velmora");
    dialogs().answerCommon(CommonDialogKind::Open, chosen(other("kunden.mdb")));
    menu("abrirdmb");
    ASSERT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(hm().caption().endsWith("kunden.mdb  -  Adressenstamm")) << hm().caption().toStdString();
}

// The table view shown again after another file was taken up lists that file, and Enter
// shows its entry; so too after the open file was compacted and opened again.
TEST_F(DatabasesTest, TheTableViewShowsTheFileOpenNow) {
    start();
    makeAddressDb(other("kunden.mdb"), {Row{{"Nachname", "Cramer"}}, Row{{"Nachname", "Dorn"}}});
    const auto showTable = [this]() -> dbgridfrm& {
        choose(hm().ctl<Menu>(QStringLiteral("DBGitterListe")));
        return forms().get<dbgridfrm>();
    };
    const auto names = [](dbgridfrm& t) {
        QStringList out;
        for (int r = 0; r < t.DBGrid1.rows(); ++r)
            out << t.DBGrid1.cellText(r, 1);
        return out;
    };
    dbgridfrm& first = showTable();
    ASSERT_TRUE(first.isShown());
    EXPECT_EQ(names(first), (QStringList{"Abel", "Brandt"}));
    clickOn(first.Command3);

    const struct {
        const char* way;
        std::function<void()> act;
        QStringList names;
    } cases[] = {
        {"open",
         [this] {
             dialogs().answerCommon(CommonDialogKind::Open, chosen(other("kunden.mdb")));
             menu("abrirdmb");
         },
         {"Cramer", "Dorn"}},
        {"compaction",
         [this] {
             dialogs().answerCommon(CommonDialogKind::Open, chosen(other("kunden.mdb")));
             dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
             menu("compactar");
         },
         {"Cramer", "Dorn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        c.act();
        ASSERT_EQ(dialogs().pending(), 0);
        dbgridfrm& t = showTable();
        ASSERT_TRUE(t.isShown());
        EXPECT_EQ(names(t), c.names);
        clickCell(t.DBGrid1, 1, 1);
        typeKey(t.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(hm().feld(4).text(), "Dorn");
        EXPECT_FALSE(t.isShown());
    }
}

} // namespace
} // namespace velmora::test

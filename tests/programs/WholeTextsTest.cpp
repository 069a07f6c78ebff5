#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Startup.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/QtDialogs.h"
#include "platform/system/Folders.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "tools/fennick/ProgramRegistry.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <functional>
#include <map>
#include <sqlite3.h>

namespace {

using namespace plat::forms;
using namespace suite::test::actions;
using suite::test::CaptionFit;

// The dialog seam of these tests: each message box and input box is made and shown as the
// running program shows it, its title measured there, and answered with Cancel, No or OK
// (an input box: cancelled); an open dialog answers with the file the case names; a window
// shown modally gets the act the case gives it and is hidden again.
class ShowingDialogs : public Dialogs {
public:
    std::map<QString, std::function<void(Form&)>> acts; // by window name
    QString fileToOpen;                                 // "": the open dialog is cancelled
    QStringList titles;                                 // every message box's and input box's title
    QStringList cutTitles;

    int msgBox(const QString& prompt, int buttons, const QString& title) override {
        measure(*QtDialogs::messageBox(prompt, buttons, title));
        switch (buttons & 7) {
        case vbOKOnly:
            return vbOK;
        case vbYesNo:
            return vbNo;
        default:
            return vbCancel;
        }
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
        measure(*QtDialogs::inputDialog(prompt, title, defaultText));
        return {};
    }
    bool commonDialog(CommonDialogKind kind, CommonDialogState& state) override {
        if (kind != CommonDialogKind::Open || fileToOpen.isEmpty())
            return false;
        state.fileName = fileToOpen;
        return true;
    }
    bool runModal(Form& form) override {
        if (const auto act = acts.find(form.formName()); act != acts.end())
            act->second(form);
        form.hide();
        return true;
    }

private:
    void measure(QWidget& box) {
        box.show();
        QCoreApplication::sendPostedEvents();
        titles << box.windowTitle();
        if (const auto cut = CaptionFit::titleCut(box))
            cutTitles << QStringLiteral("\"%1\" needs %2 px, has %3")
                             .arg(cut->text)
                             .arg(cut->needed)
                             .arg(cut->room);
        box.hide();
    }
};

// A long notice: the one shown while the damaged-file check runs.
const char* const kLongNotice =
    "Die Datenbank wird noch auf Schäden geprüft.\rDie Änderung folgt, sobald die "
    "Prüfung beendet ist...";

Form& window(Application& app, const char* name) {
    return *app.byName(QString::fromLatin1(name));
}

int rowOf(ListBox& list, const QString& text) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.list(i) == text)
            return i;
    return -1;
}

// The notice shown with a text of the program's, as a running job shows it.
void showNotice(Application& app, ShowingDialogs&) {
    Form& notice = window(app, "Message");
    notice.control(QStringLiteral("label1"))->set(QStringLiteral("Caption"), QString::fromUtf8(kLongNotice));
    notice.show();
}

// The address book's selection by one town, then switched off again in the same window.
void selectAndDeactivate(Application& app, ShowingDialogs& dialogs) {
    QFile towns(plat::sys::Folders::join(velmora::vm().WorkDir, QStringLiteral("Stadt.txt")));
    ASSERT_TRUE(towns.open(QIODevice::WriteOnly));
    towns.write("\"Bonn\"\r\n\"K\xF6ln\"\r\n");
    towns.close();
    Form& main = window(app, "Hauptmaske");
    dialogs.acts[QStringLiteral("Cidadefrm")] = [](Form& picker) {
        auto& list = picker.ctl<ListBox>(QStringLiteral("List1"));
        doubleClickRow(list, rowOf(list, QStringLiteral("Bonn")));
    };
    dialogs.acts[QStringLiteral("Selektierung")] = [](Form& w) {
        auto& fields = w.ctl<ListBox>(QStringLiteral("Datenfelder"));
        clickRow(fields, rowOf(fields, QStringLiteral("Stadt")));
        clickOn(*w.control(QStringLiteral("ok")));
    };
    clickOn(*main.control(QStringLiteral("Command3D23")));
    ASSERT_EQ(main.control(QStringLiteral("Selektiert"))->get(QStringLiteral("Caption")).toString(),
              QStringLiteral("Selektierung aktiv"));
    dialogs.acts[QStringLiteral("Selektierung")] = [](Form& w) {
        clickOn(*w.control(QStringLiteral("Command1")));
        typeKey(*w.control(QStringLiteral("Abfragetexte")), Qt::Key_Escape);
    };
    clickOn(*main.control(QStringLiteral("Command3D23")));
}

// One text of a program that a user saw cut, where it shows and how the user brings it up.
struct CutText {
    const char* program;
    const char* text;
    const char* where; // "title" of a message box, else "Window.Control"
    std::function<void(Application&, ShowingDialogs&)> bring;
};

const CutText kCutTexts[] = {
    {"velmora", "Eintrag löschen", "title",
     [](Application& app, ShowingDialogs&) {
         clickOn(*window(app, "Hauptmaske").control("AdresseLoeschen"));
     }},
    {"velmora", "Impressão da Mala direta", "title",
     [](Application& app, ShowingDialogs&) {
         choose(window(app, "Hauptmaske").ctl<Menu>(QStringLiteral("malaprint")));
     }},
    {"velmora", "Imprimir lista atual", "title",
     [](Application& app, ShowingDialogs& dialogs) {
         dialogs.acts[QStringLiteral("Procurar")] = [](Form& results) {
             clickOn(*results.control(QStringLiteral("SSCommand1")));
         };
         Control& quick = *window(app, "Hauptmaske").control(QStringLiteral("Text1"));
         typeInto(quick, QStringLiteral("Meier"));
         typeKey(quick, Qt::Key_Return);
     }},
    {"velmora", "Selektierung deaktiviert", "Hauptmaske.Selektiert", &selectAndDeactivate},
    {"velmora", kLongNotice, "Message.label1", &showNotice},
    {"orbendal", "Orbendal", "title", // the notice "Passwort eingeben !" under the program's name
     [](Application& app, ShowingDialogs& dialogs) {
         dialogs.acts[QStringLiteral("senha")] = [](Form& w) {
             clickOn(*w.control(QStringLiteral("Command2")));
         };
         clickOn(*window(app, "Hauptmaske").control(QStringLiteral("senhabutton")));
     }},
    {"fennick", "Nome da tabela", "title", // the question for the table of a legacy file
     [](Application& app, ShowingDialogs& dialogs) {
         dialogs.fileToOpen =
             plat::sys::Folders::join(plat::sys::Folders::programDir(), QStringLiteral("clientes.mdb"));
         clickOn(*window(app, "fDataForm").control(QStringLiteral("Command1")));
     }},
    {"orbendal", "Eintrag 100001 von 100001", "Hauptmaske.Label5", {}}, // today is the last of the days
    {"orbendal", kLongNotice, "Message.label1", &showNotice},
};

class WholeTextsTest : public suite::test::TestBase, public ::testing::WithParamInterface<CutText> {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // a start makes its working folder current
        TestBase::TearDown();
    }

    // The address book's default file with entries to delete, find and select.
    static void velmoraData() {
        ASSERT_TRUE(velmora::ProgramFolder::prepare(QString()));
        const QString file =
            plat::sys::Folders::join(plat::sys::Folders::programDir(), QStringLiteral("velmora.mdb"));
        QFile::remove(file);
        ASSERT_TRUE(suite::test::makeAddressDb(
            file, {{{"Nachname", "Meier"}, {"Vorname", "Anna"}, {"Stadt", "Bonn"}},
                   {{"Nachname", "Meier"}, {"Vorname", "Bert"}, {"Stadt", "Köln"}}}));
    }

    // The planner's default file with 100,001 days up to today.
    static void plannerData() {
        ASSERT_TRUE(orbendal::PrepareProgramFolder());
        const QString file =
            plat::sys::Folders::join(plat::sys::Folders::programDir(), QStringLiteral("Plenvo.mdb"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        const char* sql = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100001) "
                          "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo) "
                          "SELECT strftime('%d.%m.%Y', '2026-03-14', '-' || (100001 - x) || ' days'), "
                          "'Tag ' || x, '0000001' FROM n";
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

// Each text a user saw cut shows whole where the program draws it: a message box's or an input
// box's title in its title bar, a caption in its control at the window's size.
TEST_P(WholeTextsTest, ShowsWhole) {
    const CutText& c = GetParam();
    const bool addressBook = QLatin1String(c.program) == QLatin1String("velmora");
    const bool importTool = QLatin1String(c.program) == QLatin1String("fennick");
    auto seam = std::make_unique<ShowingDialogs>();
    ShowingDialogs& dialogs = *seam;
    Application app(QString::fromLatin1(c.program), std::move(seam));
    app.setLiveTimers(false);
    app.setTitle(addressBook  ? QStringLiteral("Velmora")
                 : importTool ? QStringLiteral("Fennick")
                              : QStringLiteral("Orbendal"));
    app.onError = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    if (addressBook) {
        velmora::ProgramRegistry::install(app);
        velmoraData();
        velmora::ProgramWindows windows;
        ASSERT_EQ(velmora::Main(windows), velmora::StartupResult::Running);
    } else if (importTool) {
        fennick::ProgramRegistry::install(app);
        fennick::ProgramRegistry::start(app);
    } else {
        orbendal::ProgramRegistry::install(app);
        plannerData();
        orbendal::ProgramRegistry::start(app);
    }
    ASSERT_FALSE(app.ended());
    app.doEvents();
    if (c.bring)
        c.bring(app, dialogs);
    app.doEvents();
    const QString text = QString::fromUtf8(c.text);
    if (QLatin1String(c.where) == QLatin1String("title")) {
        EXPECT_TRUE(dialogs.titles.contains(text)) << dialogs.titles.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(dialogs.cutTitles, QStringList());
    } else {
        const QString where = QString::fromLatin1(c.where);
        Form& form = *app.byName(where.section(QLatin1Char('.'), 0, 0));
        const QString control = where.section(QLatin1Char('.'), 1);
        EXPECT_EQ(form.control(control)->get(QStringLiteral("Caption")).toString(), text);
        ASSERT_TRUE(form.isShown());
        std::vector<suite::test::CaptionOverflow> found = CaptionFit::overflows(form);
        const auto cuts = CaptionFit::cuts(form);
        found.insert(found.end(), cuts.begin(), cuts.end());
        for (const auto& o : found)
            EXPECT_NE(o.control, control)
                << "needs " << o.needed << " px, has " << o.room << " " << o.cutBy.toStdString();
    }
    if (addressBook)
        velmora::ProgramRegistry::reset();
    else if (!importTool)
        orbendal::ProgramRegistry::reset();
}

INSTANTIATE_TEST_SUITE_P(CutBefore, WholeTextsTest, ::testing::ValuesIn(kCutTexts), [](const auto& info) {
    // "velmora_title_0", "orbendal_Hauptmaske_Label5_6"
    return QStringLiteral("%1_%2_%3")
        .arg(QLatin1String(info.param.program),
             QString::fromLatin1(info.param.where).replace(QLatin1Char('.'), QLatin1Char('_')))
        .arg(info.index)
        .toStdString();
});

} // namespace

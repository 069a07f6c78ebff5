#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Orbendal.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "tools/fennick/ProgramRegistry.h"
#include "tools/fennick/SlotMappingFile.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>

namespace {

using namespace plat::forms;
using namespace suite::test::actions;

// Every question a program asks is written down and answered harmlessly (Cancel, a modal
// window hidden again), so two ways of closing can be compared by what they asked too.
class RecordingDialogs : public ScriptedDialogs {
public:
    RecordingDialogs() {
        onUnexpected = [](const QString&) {};
    }
};

// A program as its main() makes it, and the state of its module that a close may change.
struct Program {
    const char* name;
    std::function<void(Application&)> install;
    std::function<void(Application&)> start;
    std::function<void()> reset;
    std::function<QStringList()> state;
};

QStringList joined(const std::array<QString, 201>& items) {
    QStringList out;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].isEmpty())
            out << QStringLiteral("%1=%2").arg(i).arg(items[i]);
    return out;
}

// A window whose own close does more than unload it: how a user closes it that way, what
// the close must keep beyond the window's state and the program's (read after the close;
// a window read there that was unloaded is made afresh), and the state it needs first.
struct Case {
    const char* program;
    const char* window;
    std::function<void(Form&)> close;
    std::function<QStringList(Application&)> probe = {};
    std::function<void(Application&, Form&, ScriptedDialogs&)> prepare = {};
};

Control& ctl(Form& f, const char* name) {
    return *f.control(QString::fromLatin1(name));
}

std::function<void(Form&)> button(const char* name) {
    return [name](Form& f) { clickOn(ctl(f, name)); };
}

std::function<void(Form&)> esc() {
    return [](Form& f) { typeKey(f, Qt::Key_Escape); };
}

QStringList read(Application& app, std::initializer_list<const char*> paths) {
    QStringList out;
    for (const char* path : paths) {
        const QString p = QString::fromLatin1(path);
        const int dot = p.lastIndexOf(QLatin1Char('.'));
        const QString owner = p.left(dot), property = p.mid(dot + 1);
        QVariant value;
        if (!owner.contains(QLatin1Char('.'))) {
            if (Form* f = app.byName(owner))
                value = f->get(property);
        } else if (Control* c = app.find(owner)) {
            value = c->get(property);
        }
        out << p + "=" + (value.isValid() ? value.toString() : QStringLiteral("<none>"));
    }
    return out;
}

// A condition through the value picker, as a user adds one.
void addCityCondition(Application&, Form& f, ScriptedDialogs& d) {
    QFile pick(velmora::vm().WorkDir + QStringLiteral("/Stadt.txt"));
    ASSERT_TRUE(pick.open(QIODevice::WriteOnly));
    pick.write("\"Bonn\"\r\n\"Ulm\"\r\n");
    pick.close();
    d.onModal(QStringLiteral("Cidadefrm"),
              [](Form& picker) { doubleClickRow(static_cast<ListBox&>(ctl(picker, "List1")), 0); });
    auto& fields = static_cast<ListBox&>(ctl(f, "Datenfelder"));
    for (int i = 0; i < fields.listCount(); ++i)
        if (fields.list(i) == QLatin1String("Stadt"))
            clickRow(fields, i);
    ASSERT_EQ(static_cast<ListBox&>(ctl(f, "Abfragetexte")).listCount(), 1);
}

// The main windows are not here: their close box ends the program at once, after asking
// about an open edit, where their exit button leads into the backup copy.
// clang-format off
const Case kCases[] = {
    {"velmora", "Suchergebnis", button("Command1")},
    {"velmora", "Procurar", button("Command2")},
    {"velmora", "search", button("Command5")},
    {"velmora", "dbgridfrm", button("Command3")},
    {"velmora", "Form2", button("SSCommand2"), [](Application& app) { return read(app, {"Form2.Text1(0).Text"}); },
     [](Application&, Form& f, ScriptedDialogs&) { typeInto(ctl(f, "Text1(0)"), QStringLiteral("Anna")); }},
    {"velmora", "TypenlisteBenutzerdefiniert", button("ok")},
    {"velmora", "config", button("Command3D1")},
    {"velmora", "Selektierung", esc(), [](Application& app) { return read(app, {"Selektierung.Abfragetexte.ListCount"}); },
     &addCityCondition},
    {"velmora", "replay", button("Command3D6")},
    {"velmora", "Form3", button("Command3D1")},
    {"velmora", "frmExport", button("Command3D1")},
    {"velmora", "mala", button("Command3D1")},
    {"velmora", "malasp", button("Command3D1")},
    {"velmora", "malaview", button("Command3")},
    {"velmora", "etiquet", esc()},
    {"velmora", "Form6", button("Command3")},
    {"velmora", "Formtel", button("Command4")},
    {"velmora", "malatelephone", button("Command3D1")},
    {"orbendal", "malasp", button("Command3D1"), [](Application& app) { return read(app, {"Hauptmaske.Label10.Caption", "Hauptmaske.Label11.Caption"}); }},
    {"orbendal", "mala", button("Command3D1")},
    {"orbendal", "malaview", button("Command3"), [](Application& app) { return read(app, {"Hauptmaske.Visible", "mala.Visible", "malasp.Visible"}); },
     [](Application& app, Form&, ScriptedDialogs&) {
         // As a user comes there: the overall list's preview, which hides the main window.
         Form& list = *app.byName(QStringLiteral("mala"));
         list.show();
         clickOn(ctl(list, "Command3D2"));
     }},
    {"orbendal", "search", button("Command5")},
    {"orbendal", "Form6", button("Command3D2")},
    {"orbendal", "Styles", button("Command7")},
    {"orbendal", "dbselect", button("Command2")},
    {"fennick", "fDataForm", button("Command3D2"), [](Application&) { return QStringList{QStringLiteral("mapping saved %1").arg(QFile::exists(fennick::SlotMappingFile::path()))}; },
     [](Application&, Form&, ScriptedDialogs&) { QFile::remove(fennick::SlotMappingFile::path()); }},
};
// clang-format on

class FrameCloseTest : public suite::test::TestBase {
protected:
    const Program& program(const char* name) const {
        for (const Program& p : programs_)
            if (qstrcmp(p.name, name) == 0)
                return p;
        return programs_[0];
    }

    // The program started, the window shown and moved to a place of its own, brought into
    // the case's state, then closed one way or the other; what the close left.
    QStringList run(const Case& c, bool byFrame) {
        const Program& p = program(c.program);
        auto seam = std::make_unique<RecordingDialogs>();
        RecordingDialogs& dialogs = *seam;
        Application app(QString::fromLatin1(p.name), std::move(seam));
        app.setLiveTimers(false);
        app.onError = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
        p.install(app);
        p.start(app);
        QStringList out;
        Form* f = app.byName(QString::fromLatin1(c.window));
        if (!f || app.ended()) {
            ADD_FAILURE() << "the program did not start";
            return out;
        }
        f->show();
        app.doEvents();
        f->move(f->left() + 240, f->top() + 180);
        if (c.prepare)
            c.prepare(app, *f, dialogs);
        dialogs.clear();
        if (byFrame)
            closeByFrame(*f);
        else
            c.close(*f);
        app.doEvents();
        const Form* after = app.loadedByName(QString::fromLatin1(c.window));
        out << QStringLiteral("loaded %1, shown %2, ended %3")
                   .arg(after != nullptr)
                   .arg(after && after->isShown())
                   .arg(app.ended());
        for (const auto& q : dialogs.asked())
            out << q.kind + ": " + q.prompt;
        out << p.state();
        if (c.probe)
            out << c.probe(app);
        if (p.reset)
            p.reset();
        QDir::setCurrent(QDir::tempPath()); // a start makes its working folder current
        return out;
    }

private:
    const Program programs_[3] = {
        {"velmora", &velmora::ProgramRegistry::install,
         [](Application&) {
             ASSERT_TRUE(velmora::ProgramFolder::prepare(QString()));
             velmora::ProgramWindows windows;
             ASSERT_EQ(velmora::Main(windows), velmora::StartupResult::Running);
         },
         &velmora::ProgramRegistry::reset,
         [] {
             const auto& s = velmora::vm();
             return joined(s.Settings) << QStringLiteral("stop flag %1, selection %2")
                                              .arg(s.SearchStopFlag)
                                              .arg(s.SelectionCriteria);
         }},
        {"orbendal", &orbendal::ProgramRegistry::install, &orbendal::ProgramRegistry::start,
         &orbendal::ProgramRegistry::reset, [] { return joined(orbendal::om().PlannerSettings); }},
        {"fennick",
         &fennick::ProgramRegistry::install,
         &fennick::ProgramRegistry::start,
         {},
         [] { return QStringList(); }},
    };

    void SetUp() override {
        TestBase::SetUp();
        // The planner's day table and the settings that point at it.
        auto db = plat::db::Database::createFromSchema(
            work(QStringLiteral("Plenvo.mdb")), QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
        ASSERT_TRUE(db);
        db->close();
        plat::sys::ProfileFile::writeString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                            QStringLiteral("Workdir"), workDir());
    }
};

// A window closed by its close box or Alt+F4 ends as its own close button (or Esc) ends
// it: the same window state, the same questions, the same places, flags and kept state.
TEST_F(FrameCloseTest, TheFrameClosesEveryWindowAsItsOwnCloseDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.window);
        const QStringList own = run(c, false);
        const QStringList frame = run(c, true);
        QStringList differences;
        for (qsizetype i = 0; i < std::max(own.size(), frame.size()); ++i)
            if (own.value(i) != frame.value(i))
                differences << QStringLiteral("own \"%1\", frame \"%2\"").arg(own.value(i), frame.value(i));
        EXPECT_EQ(differences, QStringList());
    }
}

} // namespace

#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Startup.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/FontSubstitutes.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Folders.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "tools/fennick/ProgramRegistry.h"
#include "tools/transvik/ProgramRegistry.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "zifra7/ProgramRegistry.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <functional>
#include <set>

namespace {

using namespace plat::forms;
using suite::test::actions::clickOn;

// A program as its main() makes it: its registry installed on a runtime of its own, then
// started the way main() starts it.
struct Program {
    const char* name;
    std::function<void(Application&)> install;
    std::function<void(Application&)> start;
    std::function<void()> reset; // drops what install set beyond the runtime
};

// Captions and box texts that do not show whole, as "window.control", each with its reason.
// "Old font" widths are those of the old 8-point system font, which the designed windows
// were laid out for.
const struct {
    const char* where;
    const char* reason;
} kKnownOverflows[] = {
    // clang-format off
    {"search.Label4", "a hidden marker label designed without a size"},
    {"Form6.Check1", "the planner's page window: a hidden switch designed without a size"},
    {"mala.Option3D1(26)", "the longest field name takes 102 px in the old font; the option leaves 99"},
    {"Form5.Label2", "a 2-pixel label that only holds the source path for the copy"},
    {"Form10.Frame2", "designed 80 px wide; the title takes 76 px in the old font after its indent"},
    // clang-format on
};

// The known overflows met so far: a row never met is stale.
std::set<QString> g_knownSeen;

bool knownOverflow(const QString& where) {
    for (const auto& k : kKnownOverflows)
        if (where == QLatin1String(k.where)) {
            g_knownSeen.insert(where);
            return true;
        }
    return false;
}

// The windows whose controls are held inside the window's edges, each as the program names it.
const struct {
    const char* program;
    const char* window;
} kEdgesChecked[] = {
    {"orbendal", "Form2"},        // the value window: its date frame and buttons along the foot
    {"velmora", "malatelephone"}, // the call list and its frame
    {"velmora", "malaview"},      // the list print window's status line
};

bool edgesChecked(const QString& program, const Form& form) {
    for (const auto& e : kEdgesChecked)
        if (program == QLatin1String(e.program) && form.formName() == QLatin1String(e.window))
            return true;
    return false;
}

// Every caption of a shown window that does not show whole (too big for its control, cut by
// its container's edge or a control over it, or the marks of its capitals cut) and every box
// text that does not fit, as
// "window.control \"text\" needs n px, has m". With SUITE_WINDOW_SHOTS set to a folder,
// each window measured is also saved there as a picture for a person to look at.
QStringList overflowsOf(const QString& program, Form& form) {
    const QString shots = qEnvironmentVariable("SUITE_WINDOW_SHOTS");
    if (!shots.isEmpty())
        form.grab().save(shots + "/" + form.formName() + ".png");
    using suite::test::CaptionFit;
    std::vector<suite::test::CaptionOverflow> all = CaptionFit::overflows(form);
    for (auto more : {CaptionFit::cuts(form), CaptionFit::textOverflows(form), CaptionFit::marksCut(form)})
        all.insert(all.end(), more.begin(), more.end());
    QStringList out;
    // A control laid on the window itself that runs past the window's inside edge is cut
    // there; one wholly outside is parked there on purpose.
    const QRect inside = form.clientArea()->rect();
    for (const Control* c : edgesChecked(program, form) ? form.controls() : std::vector<Control*>{}) {
        const QWidget* w = c->widget();
        if (!w || w->parentWidget() != form.clientArea() || !w->isVisibleTo(&form))
            continue;
        const QRect at = w->geometry();
        if (at.intersects(inside) && !inside.contains(at) &&
            !knownOverflow(form.formName() + "." + c->fullName()))
            out << QStringLiteral("%1.%2 runs past the window's edge: %3,%4 %5x%6 in %7x%8")
                       .arg(form.formName(), c->fullName())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height())
                       .arg(inside.width())
                       .arg(inside.height());
    }
    for (const suite::test::CaptionOverflow& o : all) {
        const QString where = form.formName() + "." + o.control;
        if (knownOverflow(where))
            continue;
        QString line =
            QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(where, o.text).arg(o.needed).arg(o.room);
        if (!o.cutBy.isEmpty())
            line += QStringLiteral(" (cut by %1)").arg(o.cutBy);
        out << line;
    }
    return out;
}

// Windows in the states a user brings them into with a click, measured there too: the
// program, the control clicked and the one that brings the window back.
const struct {
    const char* program;
    const char* window;
    const char* click;
    const char* back;
} kClickedStates[] = {
    // clang-format off
    {"velmora", "Hauptmaske", "AdresseAendern", "AdresseAendernAbbruch"}, // an entry open for editing
    {"velmora", "Hauptmaske", "NeueAdresse", "NeueAdresseAbbruch"},       // a new entry
    {"velmora", "Aform", "Command7", "Command7"},                         // the navigator at its larger size
    {"velmora", "mala", "Frame3D2", "Frame3D2"},                          // the list's font and colour buttons
    {"velmora", "Hauptmaske", "Command1", "Command1"},                    // the bank page: the notes caption names it
    {"velmora", "Hauptmaske", "menutipo", "Command2"},                    // naming the types, "Abbrechen" beside "OK"
    // clang-format on
};

// Start-up questions get their default answer; a window shown modally on the way (a splash,
// a password) is measured before it goes away again.
class MeasuringDialogs : public ScriptedDialogs {
public:
    QStringList found;
    QString program;
    int msgBox(const QString&, int, const QString&) override { return vbCancel; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool commonDialog(CommonDialogKind, CommonDialogState&) override { return false; }
    bool runModal(Form& form) override {
        found << overflowsOf(program, form);
        form.hide();
        return true;
    }
};

// The first entry of an address database gets a linked document.
void linkADocument(const QString& database) {
    auto db = plat::db::Database::open(database);
    ASSERT_TRUE(db);
    auto rs = db->openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(rs && rs->moveFirst() && rs->edit());
    rs->setValue(QStringLiteral("PROG1"), QStringLiteral("brief.txt"));
    ASSERT_TRUE(rs->update());
    db->close();
}

class CaptionWidthTest : public suite::test::TestBase {};

TEST_F(CaptionWidthTest, OldFontNamesAreDrawnWithInstalledFontsOfCloseMetrics) {
    const struct {
        const char* oldName;
        const char* drawnWith;
    } kCases[] = {{"MS Sans Serif", "Tahoma"},
                  {"Arial", "Liberation Sans"},
                  {"Times New Roman", "Liberation Serif"},
                  {"Courier New", "Liberation Mono"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.oldName);
        QFont f(QString::fromLatin1(c.oldName));
        f.setPointSizeF(8);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.drawnWith));
        // The name stays what the program asked for.
        EXPECT_EQ(f.family(), QString::fromLatin1(c.oldName));
    }
    // Windows without a font of their own use the old system font, 8 points: 11 pixels
    // to the em at 96 dpi, the size the old windows were laid out for.
    const QFont system = QGuiApplication::font();
    EXPECT_EQ(system.family(), QString::fromLatin1(FontSubstitutes::kSystemFont));
    EXPECT_EQ(QFontInfo(system).pixelSize(), 11);
}

// Every window of every program, started as a user starts it and each window shown as the
// user sees it: its captions fit their controls, nothing cuts them, its boxes hold their texts.
TEST_F(CaptionWidthTest, EveryCaptionOfEveryWindowShowsWhole) {
    g_knownSeen.clear();
    const Program programs[] = {
        {"zifra7", &zifra7::ProgramRegistry::install, &zifra7::ProgramRegistry::start, {}},
        {"transvik", &transvik::ProgramRegistry::install, &transvik::ProgramRegistry::start, {}},
        {"fennick", &fennick::ProgramRegistry::install, &fennick::ProgramRegistry::start, {}},
        {"velmora", &velmora::ProgramRegistry::install,
         [](Application&) {
             ASSERT_TRUE(velmora::ProgramFolder::prepare(QString()));
             // The first entry links a document, so its indicator shows "Siehe verknüpfte Dateien".
             linkADocument(
                 plat::sys::Folders::join(plat::sys::Folders::programDir(), QStringLiteral("velmora.mdb")));
             velmora::ProgramWindows windows;
             ASSERT_EQ(velmora::Main(windows), velmora::StartupResult::Running);
         },
         &velmora::ProgramRegistry::reset},
        {"orbendal", &orbendal::ProgramRegistry::install,
         [](Application& app) {
             ASSERT_TRUE(orbendal::PrepareProgramFolder());
             orbendal::ProgramRegistry::start(app);
         },
         &orbendal::ProgramRegistry::reset},
    };
    QStringList found;
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        auto seam = std::make_unique<MeasuringDialogs>();
        MeasuringDialogs& measuring = *seam;
        measuring.program = QString::fromLatin1(program.name);
        Application app(QString::fromLatin1(program.name), std::move(seam));
        app.setLiveTimers(false);
        app.onError = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
        program.install(app);
        program.start(app);
        ASSERT_FALSE(app.ended());
        ASSERT_FALSE(app.registry().entries().empty());
        for (const FormRegistry::Entry& window : app.registry().entries()) {
            SCOPED_TRACE(window.name.toStdString());
            Form* form = app.byName(window.name);
            ASSERT_NE(form, nullptr);
            const bool shown = form->isShown();
            if (!shown)
                form->show();
            app.doEvents();
            measuring.found << overflowsOf(QString::fromLatin1(program.name), *form);
            if (!shown)
                form->hide();
        }
        for (const auto& state : kClickedStates) {
            Form* form = app.loadedByName(QLatin1String(state.window));
            if (!form || QLatin1String(state.program) != QLatin1String(program.name))
                continue;
            SCOPED_TRACE(state.click);
            const bool shown = form->isShown();
            form->show();
            clickOn(*form->control(QLatin1String(state.click)));
            app.doEvents();
            measuring.found << overflowsOf(QString::fromLatin1(program.name), *form);
            clickOn(*form->control(QLatin1String(state.back)));
            if (!shown)
                form->hide();
        }
        found << measuring.found;
        if (program.reset)
            program.reset();
        QDir::setCurrent(QDir::tempPath()); // a start makes its working folder current
    }
    found.removeDuplicates();
    EXPECT_EQ(found, QStringList());
    for (const auto& k : kKnownOverflows)
        EXPECT_TRUE(g_knownSeen.count(QLatin1String(k.where))) << k.where << " shows whole now: drop its row";
}

} // namespace

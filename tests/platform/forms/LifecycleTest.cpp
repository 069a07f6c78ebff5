/*
 * Checks a window's life from the first touch through show, hide and unload to the end of the
 * program. get() creates and loads a window that is not there yet; unload() first asks the
 * QueryUnload and Unload handlers, either of which can refuse. An unloaded window leaves the
 * application at once, but its object may live until doEvents(), so tests pump events before they
 * compare Testmaske::destroyed with an earlier count. Modal windows are driven by an action
 * scripted beforehand or by calls queued for a nested loop, and timers are ticked by hand.
 */
#include "Testmaske.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QEventLoop>
#include <QMetaObject>

namespace plat::forms::test {
namespace {

using suite::test::clickOn;
using suite::test::typeInto;

class Lifecycle : public suite::test::TestBase {};

TEST_F(Lifecycle, FirstTouchLoadsWithDesignedValuesOnce) {
    EXPECT_FALSE(forms().isLoaded<Testmaske>());
    Testmaske& w = forms().get<Testmaske>();
    EXPECT_EQ(w.events, QStringList{"Form.Load"});
    EXPECT_EQ(w.Text1.text(), "Anfang");
    EXPECT_EQ(w.Check1.value(), 1);
    EXPECT_FALSE(w.isShown()); // loading does not show
    EXPECT_EQ(&forms().get<Testmaske>(), &w);
    EXPECT_EQ(w.events.count("Form.Load"), 1);
    // Window names are matched without regard to case.
    EXPECT_EQ(forms().byName("testmaske"), &w);
}

TEST_F(Lifecycle, ByNameLoadsARegisteredClass) {
    forms().setRegistry(FormRegistry().add<Testmaske>("Testmaske"));
    // loadedByName() just looks and creates nothing, unlike byName() on the next line, which loads
    // the window.
    EXPECT_EQ(forms().loadedByName("Testmaske"), nullptr);
    Form* f = forms().byName("Testmaske");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(static_cast<Testmaske*>(f)->events, QStringList{"Form.Load"});
    EXPECT_EQ(forms().byName("Gibtsnicht"), nullptr);
    // The path is the window's name, a dot and the control's name; an array element carries its
    // index in parentheses, as in its widget's object name.
    Control* c = forms().find("Testmaske.feld(5)");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->widget()->objectName(), "feld(5)");
}

TEST_F(Lifecycle, TheRegistryWiresAWindowInLineOrderBeforeItsLoad) {
    QStringList order;
    FormRegistry windows;
    // A line of another subsystem may come before the window's own line.
    windows.wire<Testmaske>([&](Testmaske& w) { order << QStringLiteral("wire %1").arg(w.events.size()); })
        .add<Testmaske>("Testmaske",
                        [&](Testmaske& w) {
                            order << QStringLiteral("install %1").arg(w.events.size());
                            w.cmdOk.onClick = [&w] { w.events << "wired click"; };
                        })
        .add<Zweitmaske>("Zweitmaske");
    forms().setRegistry(windows);

    Control* ok = forms().find("testmaske.cmdOk"); // first touch by name
    ASSERT_NE(ok, nullptr);
    // Form.Load is the first thing a window logs, so a log size of 0 in both entries proves that
    // the wiring ran before it.
    EXPECT_EQ(order, QStringList({"wire 0", "install 0"}));
    ok->click();
    auto& w = forms().get<Testmaske>();
    EXPECT_EQ(w.events, QStringList({"Form.Load", "wired click"}));

    // A fresh instance is wired afresh.
    ASSERT_TRUE(forms().unload<Testmaske>());
    forms().get<Testmaske>().cmdOk.click();
    // Two hooks ran for each of the two instances. The handlers of the first instance went with
    // it, so without this second wiring the click above would not be logged as wired.
    EXPECT_EQ(order.size(), 4);
    EXPECT_EQ(forms().get<Testmaske>().events, QStringList({"Form.Load", "wired click"}));
    EXPECT_TRUE(forms().errors().isEmpty());
}

TEST_F(Lifecycle, AWindowOutsideTheRegistryOrUnderAnotherNameIsAFault) {
    allowHandlerErrors();
    // Sets up two separate faults: Testmaske has no line at all, and Zweitmaske has one under a
    // name that is not its own.
    forms().setRegistry(FormRegistry().add<Zweitmaske>("Zweite"));
    Testmaske& w = forms().get<Testmaske>(); // still made, so the program goes on
    EXPECT_EQ(w.events, QStringList{"Form.Load"});
    ASSERT_EQ(forms().errors().size(), 1);
    EXPECT_TRUE(forms().errors().first().contains("not in the program's registry"));
    // Once loaded, a window is found by its class name even though the registry does not know it.
    EXPECT_EQ(forms().byName("Testmaske"), &w);

    // The wrongly named window is handed out all the same; the fault shows up only as a second
    // entry in errors().
    ASSERT_NE(forms().byName("Zweite"), nullptr);
    ASSERT_EQ(forms().errors().size(), 2);
    EXPECT_TRUE(forms().errors().last().contains("Zweitmaske is registered as Zweite"));
}

TEST_F(Lifecycle, UnloadRunsHandlersAndNextTouchIsFresh) {
    // This pointer must not be used after the unload below; the next get() returns a new object
    // with its designed values.
    Testmaske* w = &forms().get<Testmaske>();
    w->Text1.setText("geändert");
    const int before = Testmaske::destroyed;
    EXPECT_TRUE(forms().unload<Testmaske>());
    EXPECT_FALSE(forms().isLoaded<Testmaske>());
    // The window already counts as unloaded here, but its destruction may still be waiting for the
    // event loop.
    forms().doEvents();
    EXPECT_EQ(Testmaske::destroyed, before + 1);
    Testmaske& again = forms().get<Testmaske>();
    EXPECT_EQ(again.Text1.text(), "Anfang");
    EXPECT_EQ(again.events, QStringList{"Form.Load"});
}

TEST_F(Lifecycle, CancelInQueryUnloadOrUnloadKeepsTheWindow) {
    for (const char* which : {"QueryUnload", "Unload"}) {
        SCOPED_TRACE(which);
        Testmaske& w = forms().get<Testmaske>();
        w.Text1.setText("bleibt");
        if (QString(which) == "QueryUnload")
            w.onQueryUnload = [](int& Cancel, int) { Cancel = 1; };
        else
            w.onUnload = [](int& Cancel) { Cancel = 1; };
        EXPECT_FALSE(forms().unload<Testmaske>());
        EXPECT_EQ(&forms().get<Testmaske>(), &w);
        EXPECT_EQ(w.Text1.text(), "bleibt");
        // Both vetoes have to go, or the unload below would be refused as well and the second
        // round would start with the old window and its changed text.
        w.onQueryUnload = nullptr;
        w.onUnload = nullptr;
        EXPECT_TRUE(forms().unload<Testmaske>());
    }
}

TEST_F(Lifecycle, UnloadFromOwnHandlerIsDeferredUntilTheHandlerReturns) {
    Testmaske& w = forms().get<Testmaske>();
    const int before = Testmaske::destroyed;
    // Kept outside the window because the result is read after the click, when the window may no
    // longer exist.
    bool stillAlive = false;
    w.cmdOk.onClick = [&w, &stillAlive, before] {
        w.unload();
        // The object must survive under its own running handler.
        w.Text1.setText("nach dem Entladen");
        w.events << "after unload";
        stillAlive = Testmaske::destroyed == before && w.events.contains("Form.Unload");
    };
    w.show();
    clickOn(w.cmdOk); // the button's own click is still running when the window goes
    EXPECT_TRUE(stillAlive);
    EXPECT_FALSE(forms().isLoaded<Testmaske>());
    forms().doEvents();
    EXPECT_EQ(Testmaske::destroyed, before + 1);
}

TEST_F(Lifecycle, UserCloseAsksWithControlMenuReason) {
    Testmaske& w = forms().get<Testmaske>();
    w.show();
    // Starts at -1 because vbFormControlMenu is 0: a start value of 0 would pass even if the
    // handler never ran.
    int mode = -1;
    w.onQueryUnload = [&mode](int&, int UnloadMode) { mode = UnloadMode; };
    // A false from close() is accepted as long as the window is unloaded by then, since that is
    // the outcome that matters.
    EXPECT_TRUE(w.close() || !forms().isLoaded<Testmaske>());
    EXPECT_EQ(mode, vbFormControlMenu);
    EXPECT_FALSE(forms().isLoaded<Testmaske>());
}

// A window with a close of its own: the close box runs it instead of the bare unload, and a
// disabled close button keeps the window where it is.
TEST_F(Lifecycle, TheCloseBoxRunsTheWindowsOwnClose) {
    Testmaske& w = forms().get<Testmaske>();
    // This handler hides the window and does not unload it, which is how the test tells it from
    // the bare unload: the window must still be loaded afterwards.
    w.cmdAbbrechen.onClick = [&w] {
        w.events << "cmdAbbrechen.Click";
        w.hide();
    };
    w.closeBy(w.cmdAbbrechen);
    w.show();
    w.events.clear();
    suite::test::closeByFrame(w);
    EXPECT_EQ(w.events, QStringList{"cmdAbbrechen.Click"});
    EXPECT_TRUE(forms().isLoaded<Testmaske>());
    EXPECT_FALSE(w.isShown());

    w.show();
    w.cmdAbbrechen.setEnabled(false);
    w.events.clear();
    // With the button disabled the request is refused outright: no click, no hide and no fallback
    // to a plain unload.
    EXPECT_FALSE(w.userClose());
    EXPECT_TRUE(w.isShown());
    EXPECT_TRUE(w.events.isEmpty());
}

TEST_F(Lifecycle, ShowRaisesResizeAndActivateAndFocusesFirstControl) {
    Testmaske& w = forms().get<Testmaske>();
    w.events.clear();
    w.show();
    // The exact list also fixes the order: the size is reported before the window becomes active.
    EXPECT_EQ(w.events, (QStringList{"Form.Resize", "Form.Activate"}));
    EXPECT_TRUE(w.isShown());
    EXPECT_EQ(w.activeControl(), &w.Text1);
    w.show(); // showing again raises nothing new
    EXPECT_EQ(w.events.size(), 2);
}

TEST_F(Lifecycle, ScriptedModalShowReturnsAfterTheScriptedAction) {
    Testmaske& w = forms().get<Testmaske>();
    // Must be set before the modal show, which runs this action in the user's place and returns
    // once it is done.
    dialogs().onModal("Zweitmaske", [](Form& f) {
        auto& z = static_cast<Zweitmaske&>(f);
        typeInto(z.Eingabe, "Müller");
        clickOn(z.cmdOk);
    });
    QString read;
    w.cmdOk.onClick = [&] {
        forms().get<Zweitmaske>().show(vbModal);
        // Works because the dialog was only hidden. Had it been unloaded, get() would return a
        // fresh window without the typed text.
        read = forms().get<Zweitmaske>().Eingabe.text();
    };
    w.show();
    clickOn(w.cmdOk);
    EXPECT_EQ(read, "Müller");
    EXPECT_FALSE(forms().get<Zweitmaske>().isShown());
}

TEST_F(Lifecycle, ClosingADialogActivatesTheWindowBeneathAgain) {
    Testmaske& w = forms().get<Testmaske>();
    w.show();
    w.events.clear();
    dialogs().onModal("Zweitmaske", [](Form& f) { clickOn(static_cast<Zweitmaske&>(f).cmdOk); });
    forms().get<Zweitmaske>().show(vbModal);
    EXPECT_EQ(w.events, QStringList{"Form.Activate"});
    EXPECT_EQ(forms().activeForm(), &w);
}

// A seam that lets the runtime run its own nested loop, as in the program.
class LoopDialogs : public ScriptedDialogs {
public:
    // Returning false says that no script handled the window, so show(vbModal) runs an event loop
    // of its own.
    bool runModal(Form&) override { return false; }
};

TEST_F(Lifecycle, ModalLoopEndsOnHideAndOnUnload) {
    forms().setDialogs(std::make_unique<LoopDialogs>());
    // Hide comes first and leaves the window loaded, so the second round gets the same one again
    // and then unloads it.
    for (bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "unload" : "hide");
        Zweitmaske& z = forms().get<Zweitmaske>();
        // Queued calls run inside the nested loop, like a user's click would.
        QMetaObject::invokeMethod(
            &z, [&z] { z.Eingabe.setText("x"); }, Qt::QueuedConnection);
        // Has to be queued before show(vbModal), which does not return until the window is hidden
        // or unloaded; without this call the test would hang. Queued calls run in posting order,
        // so the text is set first.
        QMetaObject::invokeMethod(
            &z, [&z, unload] { unload ? z.unload() : z.hide(); }, Qt::QueuedConnection);
        z.show(vbModal);
        EXPECT_EQ(forms().isLoaded<Zweitmaske>(), !unload);
    }
}

TEST_F(Lifecycle, EndUnloadsEverythingWithoutUnloadEvents) {
    Testmaske& w = forms().get<Testmaske>();
    forms().get<Zweitmaske>();
    int endCode = -1;
    forms().onEnd = [&](int code) { endCode = code; };
    bool unloadRaised = false;
    w.onUnload = [&](int&) { unloadRaised = true; };
    // end() is called from inside a click handler of a window it is about to remove, as a
    // program's own exit button would do.
    w.cmdOk.onClick = [this] { forms().end(); };
    w.show();
    clickOn(w.cmdOk);
    EXPECT_TRUE(forms().ended());
    // The -1 set above would mean that onEnd never ran; end() without an argument reports 0.
    EXPECT_EQ(endCode, 0);
    EXPECT_FALSE(unloadRaised);
    EXPECT_TRUE(forms().forms().empty());
}

TEST_F(Lifecycle, TimersOnlyFireWhenTickedAndRunning) {
    Testmaske& w = forms().get<Testmaske>();
    w.events.clear();
    forms().doEvents();
    EXPECT_TRUE(w.events.isEmpty()); // no live timers in tests
    EXPECT_TRUE(w.Timer1.tick());
    // The return value counts the timers that fired. This one and the single tick() above make the
    // 2 events expected below.
    EXPECT_EQ(forms().tickTimers(), 1);
    EXPECT_EQ(w.events.count("Timer1.Timer"), 2);
    w.Timer1.setEnabled(false);
    EXPECT_FALSE(w.Timer1.tick());
    w.Timer1.setEnabled(true);
    // An interval of 0 stops a timer even while it is enabled, so the count stays at 2.
    w.Timer1.setInterval(0);
    EXPECT_EQ(forms().tickTimers(), 0);
    EXPECT_EQ(w.events.count("Timer1.Timer"), 2);
}

TEST_F(Lifecycle, DoEventsRunsQueuedWorkAndRefreshPaintsNow) {
    Testmaske& w = forms().get<Testmaske>();
    w.show();
    bool ran = false;
    // A queued call does not run here but waits for the event loop, so ran can only turn true
    // inside doEvents().
    QMetaObject::invokeMethod(
        &w, [&] { ran = true; }, Qt::QueuedConnection);
    forms().doEvents();
    EXPECT_TRUE(ran);
    int paints = 0;
    w.Picture1.onPaint = [&] { ++paints; };
    w.Picture1.refresh();
    // No doEvents() in between: refresh() itself has to paint. At least one paint is asked for, as
    // the exact number is up to Qt.
    EXPECT_GE(paints, 1);
}

TEST_F(Lifecycle, HandlerExceptionsAreReportedNotThrown) {
    allowHandlerErrors();
    Testmaske& w = forms().get<Testmaske>();
    w.cmdOk.onClick = [] { throw std::runtime_error("kaputt"); };
    w.show();
    EXPECT_NO_THROW(clickOn(w.cmdOk)); // nothing may climb out through Qt's event delivery
    ASSERT_EQ(forms().errors().size(), 1);
    // The report names the handler as control and event joined by an underscore, next to the
    // exception's own text.
    EXPECT_TRUE(forms().errors().front().contains("cmdOk_Click"));
    EXPECT_TRUE(forms().errors().front().contains("kaputt"));
    // A missing array element is reported the same way.
    w.cmdOk.onClick = [&w] { w.feld(3).setText("x"); };
    clickOn(w.cmdOk);
    // feld(5) exists but feld(3) does not, so an index below an existing one can still be missing.
    // The second entry also shows that the button goes on working after a handler has thrown.
    EXPECT_EQ(forms().errors().size(), 2);
}

} // namespace
} // namespace plat::forms::test

#pragma once

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TypedAhead.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace plat::forms {

// The runtime of one running program: its windows (one instance per window class, loaded
// on first touch), the dialog seam, End, DoEvents, the Screen and the handler boundary.
// The newest Application is the current one; tests make a fresh one per test.
//
// A program's main():
//   QApplication qt(argc, argv);
//   plat::forms::Application app("Zifra7");
//   app.setRegistry(zifra7::windows()); // the program's registry, the one its tests use
//   app.onEnd = [](int code) { QCoreApplication::exit(code); };
//   app.onLastUnload = [] { QCoreApplication::exit(0); };
//   app.get<Calculator>().show();
//   return app.ended() ? app.endCode() : qt.exec(); // End may come during the first Load
class Application {
public:
    explicit Application(const QString& title = {}, std::unique_ptr<Dialogs> dialogs = {});
    ~Application(); // unloads every window without events
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running program's runtime (a quiet default one when none was made).
    static Application& current();

    // App.Title: the title of message boxes without one.
    QString title() const { return title_; }
    void setTitle(const QString& t) { title_ = t; }

    // --- Windows ------------------------------------------------------------------------
    // The program's windows (see FormRegistry). Once a registry is set, touching a class
    // that is not in it is a fault of the program: reported, and the window made anyway.
    void setRegistry(FormRegistry registry);
    const FormRegistry& registry() const { return registry_; }

    // The window of class F, loaded on first touch: designed values, the install routines
    // of its registry lines, then its Load.
    template <class F> F& get() {
        if (Form* f = loaded(typeid(F)))
            return static_cast<F&>(*f);
        if (!registry_.byType(typeid(F)))
            adopt(typeid(F), [] { return std::unique_ptr<Form>(new F()); });
        return static_cast<F&>(make(typeid(F)));
    }
    // The window if it is loaded, without loading it.
    template <class F> F* peek() const { return static_cast<F*>(loaded(typeid(F))); }
    template <class F> bool isLoaded() const { return peek<F>() != nullptr; }
    // Unload: QueryUnload (vbFormCode) and Unload, each with Cancel; false when cancelled.
    template <class F> bool unload() {
        Form* f = peek<F>();
        return f ? unload(*f) : true;
    }
    bool unload(Form& form, int unloadMode = vbFormCode);

    // By class name, case-insensitive: the loaded window, or a registered class loaded
    // now; nullptr when the name is unknown.
    Form* byName(const QString& name);
    // Only a loaded window; nullptr otherwise.
    Form* loadedByName(const QString& name) const;
    // "Hauptmaske.feld(5)" (loads the window), nullptr when either is unknown.
    Control* find(const QString& path);
    // The Forms collection: loaded windows in load order.
    std::vector<Form*> forms() const;
    // A rule outside the windows changed (the open file takes writes or not any more): every
    // control of every loaded window that holds to such a rule shows it as it stands now
    // (Control::holdEnabledTo, Frame::holdCaptionTo). A window loaded later applies its
    // holds as it loads.
    void reapplyHolds();

    // --- The dialog seam ---------------------------------------------------------------
    Dialogs& dialogs() { return *dialogs_; }
    void setDialogs(std::unique_ptr<Dialogs> d);

    // --- Program flow ------------------------------------------------------------------
    // End: the program stops. The runtime unloads every window without events and calls
    // the end handler (the program: leave the event loop). The caller returns at once.
    void end(int code = 0);
    bool ended() const { return ended_; }
    int endCode() const { return endCode_; }
    std::function<void(int code)> onEnd;
    // Called when an unload leaves no window loaded (the old program ended then).
    std::function<void()> onLastUnload;
    // DoEvents: lets queued events run (never waits); deferred unloads complete here too.
    void doEvents();
    // Puts the shown windows on the screen now, inside a handler, before work the user waits
    // for: the window system's events run until `awaited` is on the screen (a window manager
    // may take a moment; at most about two seconds), then every shown window is drawn and the
    // window system has the picture. No act of the user runs meanwhile (its keys and clicks
    // wait in the window system's queue), nor a window's timer.
    void drawNow(QWidget& awaited);
    // After such work: what the user did meanwhile, held in the window system's queue, is taken
    // in (no timer ticks meanwhile) and held until the user sees how the work ended (TypedAhead):
    // what was typed into a text box reaches it once the message of the result that follows in
    // the same handler stands on the screen, or when the handler returns without one; every
    // other key, click and close request is dropped, so none answers that message.
    void takeQueuedInput();
    bool holdsTypedAhead() const { return typedAhead_.holding(); }
    // The result stands on the screen, or another question comes: the text typed reaches its box.
    void releaseTypedAhead() { typedAhead_.release(); }
    // Set while work is shown as waited for: how that showing ends (the wait cursor and the
    // notice gone). A message or input box ends it first, so no question stands under them.
    std::function<void()> beforeQuestion;

    // Timers run by Qt in the program; tests switch them off and tick them.
    bool liveTimers() const { return liveTimers_; }
    // While drawNow() lets the window system's events run, or what was typed during long work
    // is taken in, no timer ticks.
    bool timersHeld() const { return timersHeld_ || typedAhead_.takingIn(); }
    void setLiveTimers(bool on) { liveTimers_ = on; }
    // Every timer of every loaded window that runs gets one tick; returns how many fired.
    int tickTimers();

    Screen& screen() { return screen_; }

    // --- Handler boundary -------------------------------------------------------------
    // Runs an event handler: exceptions are caught and reported, and windows unloaded
    // inside it are destroyed only after the outermost handler returns.
    void runHandler(const QString& where, const std::function<void()>& call);
    int handlerDepth() const { return depth_; }
    void reportError(const QString& where, const QString& what);
    const QStringList& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }
    // Told about every reported error (the program shows it; tests fail).
    std::function<void(const QString& message)> onError;

    // For Form.
    void noteActivated(Form* f);
    Form* activeForm() const { return active_; }
    void formHidden(Form* f);

private:
    Form* loaded(const std::type_index& t) const;
    // A class touched without a registry line of its own (see setRegistry).
    void adopt(const std::type_index& t, std::function<std::unique_ptr<Form>()> make);
    Form& make(const std::type_index& t);
    void destroyLater(Form* f);
    void flushDestroyed();

    QString title_;
    std::unique_ptr<Dialogs> dialogs_;
    FormRegistry registry_;
    bool strict_ = false;                                   // a registry was set
    std::vector<std::pair<std::type_index, Form*>> loaded_; // load order
    std::vector<Form*> doomed_;
    Application* previous_ = nullptr;
    Form* active_ = nullptr;
    std::vector<Form*> order_; // shown windows, the most recently active last
    Screen screen_;
    QStringList errors_;
    int depth_ = 0;
    bool ended_ = false;
    int endCode_ = 0;
    bool liveTimers_ = true;
    bool timersHeld_ = false;
    TypedAhead typedAhead_;
    int typedAheadDepth_ = 0; // the handler that did the work
};

} // namespace plat::forms

#include "platform/forms/Application.h"

#include "platform/forms/ClassicStyle.h"
#include "platform/forms/FontSubstitutes.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/Timer.h"
#include "platform/print/OnePrint.h"
#include "platform/print/PrinterSurface.h"
#include "platform/system/UserAction.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <utility>

namespace plat::forms {

namespace {
Application* g_current = nullptr;

// A round trip to the window system: it has taken every request of the program (a picture
// drawn), and the program has every event it sent before (keys typed).
void syncWithWindowSystem() {
    if (QPlatformIntegration* system = QGuiApplicationPrivate::platformIntegration();
        system && system->hasCapability(QPlatformIntegration::SyncState))
        system->sync();
}
} // namespace

Application::Application(const QString& title, std::unique_ptr<Dialogs> dialogs)
    : title_(title), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>()), screen_(*this) {
    previous_ = g_current;
    g_current = this;
    FontSubstitutes::install();
    ClassicStyle::install();
    // A print without a dialog of its own asks before it replaces a document in its PDF file.
    plat::print::PrinterSurface::setReplaceQuestion([](const QString& question) {
        return MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
    });
    // Dates are turned into local times again and again (every date column read or
    // written). With the system's zone named in TZ the C library reads its zone file
    // once, instead of looking at the file again for every conversion.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

Application::~Application() {
    // Windows go without their Unload handlers, as at the end of a program. Nothing of
    // ours runs any more, so they can go at once, with those still waiting to go.
    auto loaded = loaded_;
    loaded_.clear();
    for (auto& [type, f] : loaded)
        delete f;
    for (Form* f : doomed_)
        delete f;
    doomed_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen_.setMousePointer(0);
    if (g_current == this)
        g_current = previous_;
    if (!g_current)
        plat::print::PrinterSurface::setReplaceQuestion({});
}

Application& Application::current() {
    if (!g_current) {
        static Application fallback;
        g_current = &fallback;
    }
    return *g_current;
}

void Application::setDialogs(std::unique_ptr<Dialogs> d) {
    if (d)
        dialogs_ = std::move(d);
}

// --- windows

Form* Application::loaded(const std::type_index& t) const {
    for (const auto& [type, f] : loaded_)
        if (type == t)
            return f;
    return nullptr;
}

void Application::setRegistry(FormRegistry registry) {
    registry_ = std::move(registry);
    strict_ = true;
}

void Application::adopt(const std::type_index& t, std::function<std::unique_ptr<Form>()> make) {
    if (strict_)
        reportError(QStringLiteral("Load"), QStringLiteral("window class %1 is not in the program's registry")
                                                .arg(QString::fromLatin1(t.name())));
    registry_.entry(t).make = std::move(make);
}

Form& Application::make(const std::type_index& t) {
    // A copy: an install routine may touch further windows, which can grow the registry.
    const FormRegistry::Entry entry = *registry_.byType(t);
    // The window's constructor and its install routines find their runtime through current().
    Application* before = g_current;
    g_current = this;
    std::unique_ptr<Form> f;
    try {
        f = entry.make();
        f->attachRuntime(this);
        for (const auto& install : entry.installs)
            install(*f);
    } catch (...) {
        g_current = before;
        throw;
    }
    g_current = before;
    if (entry.name.isEmpty())
        registry_.entry(t).name = f->formName();
    else if (entry.name.compare(f->formName(), Qt::CaseInsensitive) != 0)
        reportError(QStringLiteral("Load"),
                    QStringLiteral("window %1 is registered as %2").arg(f->formName(), entry.name));
    Form* raw = f.release();
    loaded_.emplace_back(t, raw);
    raw->raise("Load", raw->onLoad);
    return *raw;
}

bool Application::unload(Form& f, int unloadMode) {
    if (f.unloaded())
        return true;
    int cancel = 0;
    f.raise("QueryUnload", f.onQueryUnload, cancel, unloadMode);
    if (cancel)
        return false;
    cancel = 0;
    f.raise("Unload", f.onUnload, cancel);
    if (cancel)
        return false;
    if (f.unloaded())
        return true; // unloaded again from inside its own handlers
    f.markUnloaded();
    loaded_.erase(
        std::remove_if(loaded_.begin(), loaded_.end(), [&](const auto& p) { return p.second == &f; }),
        loaded_.end());
    f.QWidget::hide();
    f.endModal();
    formHidden(&f);
    destroyLater(&f);
    if (loaded_.empty() && onLastUnload)
        runHandler(QStringLiteral("LastUnload"), onLastUnload);
    return true;
}

Form* Application::byName(const QString& name) {
    if (Form* f = loadedByName(name))
        return f;
    const FormRegistry::Entry* entry = registry_.byName(name);
    return entry ? &make(entry->type) : nullptr;
}

Form* Application::loadedByName(const QString& name) const {
    for (const auto& [type, f] : loaded_)
        if (f->formName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Control* Application::find(const QString& path) {
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return nullptr;
    Form* f = byName(path.left(dot));
    return f ? f->control(path.mid(dot + 1)) : nullptr;
}

std::vector<Form*> Application::forms() const {
    std::vector<Form*> out;
    for (const auto& [type, f] : loaded_)
        out.push_back(f);
    return out;
}

void Application::reapplyHolds() {
    for (Form* f : forms())
        for (Control* c : f->controls())
            c->reapplyHolds();
}

// --- flow

void Application::end(int code) {
    if (ended_)
        return;
    ended_ = true;
    endCode_ = code;
    ++depth_;
    auto loaded = loaded_;
    loaded_.clear();
    for (auto& [type, f] : loaded) {
        f->markUnloaded();
        f->QWidget::hide();
        f->endModal();
        doomed_.push_back(f);
    }
    active_ = nullptr;
    order_.clear();
    --depth_;
    if (onEnd)
        runHandler(QStringLiteral("End"), [&] { onEnd(code); });
    if (depth_ == 0)
        flushDestroyed();
}

void Application::doEvents() {
    {
        // What runs now runs inside the work that called: a print it starts is another print.
        const plat::print::OnePrint::WindowsTurn turn;
        QCoreApplication::processEvents();
    }
    if (depth_ == 0) {
        flushDestroyed();
        // Outside every handler, windows unloaded earlier can really go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Application::drawNow(QWidget& awaited) {
    // How long a window system may take to map a window (a window manager first reparents it).
    constexpr int kMappedWithinMs = 2000;
    const QWindow* window = awaited.windowHandle();
    if (window && !window->isExposed()) {
        const bool held = std::exchange(timersHeld_, true);
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (window->isExposed())
                loop.quit();
        });
        look.start(5);
        QTimer::singleShot(kMappedWithinMs, &loop, &QEventLoop::quit);
        // The user's keys and clicks stay queued, in their order, for the event loop.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        timersHeld_ = held;
    }
    for (Form* f : forms())
        if (f->isShown())
            f->refresh();
    if (!dynamic_cast<Form*>(&awaited))
        awaited.repaint();
    // Drawn is not shown until the window system has taken the picture.
    syncWithWindowSystem();
}

void Application::takeQueuedInput() {
    if (!typedAhead_.holding())
        typedAheadDepth_ = depth_;
    typedAhead_.takeIn();
    // Outside every handler no message of the work's follows.
    if (typedAheadDepth_ == 0)
        typedAhead_.release();
}

int Application::tickTimers() {
    int fired = 0;
    for (Form* f : forms())
        for (Control* c : f->controls())
            if (auto* t = dynamic_cast<Timer*>(c); t && !f->unloaded())
                fired += t->tick() ? 1 : 0;
    return fired;
}

// --- handler boundary

void Application::runHandler(const QString& where, const std::function<void()>& call) {
    // A handler outside every other is a user's action (or a timer's) of its own.
    const plat::sys::UserAction::Scope action;
    ++depth_;
    try {
        call();
    } catch (const std::exception& e) {
        reportError(where, QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(where, QStringLiteral("unknown exception"));
    }
    --depth_;
    // The handler that did the work returned without a message of its result.
    if (depth_ < typedAheadDepth_) {
        typedAheadDepth_ = depth_;
        typedAhead_.release();
    }
    if (depth_ == 0)
        flushDestroyed();
}

void Application::reportError(const QString& where, const QString& what) {
    const QString message = QStringLiteral("%1: %2").arg(where, what);
    errors_ << message;
    qWarning().noquote() << message;
    if (onError)
        onError(message);
}

void Application::noteActivated(Form* f) {
    if (!f || f->unloaded())
        return;
    order_.erase(std::remove(order_.begin(), order_.end(), f), order_.end());
    order_.push_back(f);
    if (active_ == f)
        return;
    Form* before = active_;
    active_ = f;
    if (before && !before->unloaded())
        before->raise("Deactivate", before->onDeactivate);
    if (active_ == f)
        f->raise("Activate", f->onActivate);
}

void Application::formHidden(Form* f) {
    order_.erase(std::remove(order_.begin(), order_.end(), f), order_.end());
    if (active_ != f)
        return;
    active_ = nullptr;
    // The window active before it becomes active again, as when a dialog closes.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (!(*it)->unloaded() && (*it)->isShown()) {
            noteActivated(*it);
            return;
        }
}

void Application::destroyLater(Form* f) {
    doomed_.push_back(f);
    if (depth_ == 0)
        flushDestroyed();
}

void Application::flushDestroyed() {
    // Qt may still be inside an event of the window (a click, a close), so the window goes
    // when control is back in the event loop (or at the next DoEvents).
    for (Form* f : doomed_)
        f->deleteLater();
    doomed_.clear();
}

} // namespace plat::forms

#include "platform/forms/TypedAhead.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>
#include <utility>

namespace plat::forms {

namespace {

bool answers(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Keys that change nothing by themselves; the program keeps seeing them as they come.
bool modifierOrLock(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool pointerOrClose(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Every input event the window system sent until now is in the program's queue: on X a
// round trip whose answer comes as an event, behind every key and click sent before it.
void windowSystemBarrier() {
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        native && QGuiApplication::platformName() == QLatin1String("xcb")) {
        native->nativeResourceForScreen("gettimestamp", QGuiApplication::primaryScreen());
        return;
    }
    if (QPlatformIntegration* system = QGuiApplicationPrivate::platformIntegration();
        system && system->hasCapability(QPlatformIntegration::SyncState))
        system->sync();
}

} // namespace

class TypedAhead::Catcher : public QObject {
public:
    explicit Catcher(TypedAhead& owner) : owner_(owner) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Catcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    Catcher(const Catcher&) = delete;
    Catcher& operator=(const Catcher&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return owner_.take(watched, event); }

private:
    TypedAhead& owner_;
};

void TypedAhead::takeIn() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const Catcher catcher(*this);
    windowSystemBarrier();
    QCoreApplication::processEvents();
    // What the window system layer still queues comes through the catcher as well.
    QWindowSystemInterface::flushWindowSystemEvents();
}

bool TypedAhead::take(QObject* receiver, QEvent* event) {
    // The window system's events reach the window first, then Qt hands them on.
    if (!event->spontaneous() || !receiver->isWindowType())
        return false;
    const QEvent::Type type = event->type();
    if (pointerOrClose(type))
        return true;
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    if (modifierOrLock(e->key()))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken as a key of the widget's: no shortcut and no mnemonic acts on it.
        event->accept();
        return true;
    }
    Key key{static_cast<QWindow*>(receiver)->focusObject(),
            type,
            e->key(),
            e->modifiers(),
            e->nativeScanCode(),
            e->nativeVirtualKey(),
            e->nativeModifiers(),
            e->text(),
            e->isAutoRepeat(),
            ushort(e->count())};
    if (answers(*e)) {
        if (type == QEvent::KeyPress && !e->isAutoRepeat() && !answer_)
            answer_ = key;
    } else if (key.to) {
        typed_.push_back(key);
    }
    return true;
}

void TypedAhead::Key::post(QObject* receiver) const {
    if (receiver)
        QCoreApplication::postEvent(receiver, new QKeyEvent(type, key, modifiers, scanCode, virtualKey,
                                                            nativeModifiers, text, autoRepeat, count));
}

void TypedAhead::postTyped() {
    for (const Key& key : std::exchange(typed_, {}))
        key.post();
}

void TypedAhead::answer(QWidget& box) {
    postTyped();
    if (auto press = std::exchange(answer_, std::nullopt)) {
        // Where a key of the user's would go in the box: its focused button, else the box.
        QWidget* to = box.focusWidget() ? box.focusWidget() : &box;
        press->post(to);
        Key release = *press;
        release.type = QEvent::KeyRelease;
        release.post(to);
    }
}

void TypedAhead::release() {
    postTyped();
    answer_.reset();
}

} // namespace plat::forms

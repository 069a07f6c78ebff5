#include "platform/forms/TypedAhead.h"

#include <QAbstractNativeEventFilter>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>
#include <utility>

#if defined(PLAT_FORMS_XCB_MARK) && QT_CONFIG(xcb)
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace plat::forms {

namespace {

// How long the mark may take to come back through the window system: far longer than a round
// trip on a busy machine. Only a broken connection keeps it away.
constexpr int kMarkWithinMs = 10000;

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

// A box the user writes text in, of one line or of several; None for anything else.
enum class TextBox { None, Line, Lines };

TextBox textBoxOf(const QObject* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->isReadOnly() ? TextBox::None : TextBox::Line;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->isReadOnly() ? TextBox::None : TextBox::Lines;
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->isReadOnly() ? TextBox::None : TextBox::Lines;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable() ? TextBox::Line : TextBox::None;
    return TextBox::None;
}

// Whether a key typed into `to` during the work still counts: text and the keys that edit it
// in a text box, and the tab key, which only moves on. A Return, Space or Escape anywhere else
// would press a button or answer a question; a key with Ctrl or Alt, or a function key, runs
// a command.
bool counts(const QObject* to, const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab)
        return true;
    const TextBox box = textBoxOf(to);
    if (box == TextBox::None)
        return false;
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return box == TextBox::Lines;
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !e.text().isEmpty() && e.text().at(0).isPrint();
    }
}

// Every input event the window system sent until now is in the program's queue (a round trip
// where the platform has one), for a take-in that runs nothing else.
void windowSystemBarrier() {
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
    ~Catcher() override { lift(); }
    Catcher(const Catcher&) = delete;
    Catcher& operator=(const Catcher&) = delete;
    void lift() { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return owner_.take(watched, event); }

private:
    TypedAhead& owner_;
};

// The mark behind the input: on X a message the program sends to a window of its own, which
// the server queues behind every event it sent the program before. It is seen as it comes out
// of the queue, before anything after it is handled.
class TypedAhead::Mark : public QAbstractNativeEventFilter {
public:
    explicit Mark(TypedAhead& owner) : owner_(owner) {}
    ~Mark() override {
        QCoreApplication* app = QCoreApplication::instance();
        if (app && watching_)
            app->removeNativeEventFilter(this);
        // A runtime that outlives the application (at the program's end) leaves its window.
        if (!app)
            (void)window_.release();
    }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

    // Puts the mark behind what the window system has sent; false where the program has no
    // way to (not on X).
    bool put() {
#if defined(PLAT_FORMS_XCB_MARK) && QT_CONFIG(xcb)
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c)
            return false;
        if (!atom_) {
            static const char name[] = "_PLAT_TYPED_AHEAD_MARK";
            xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr);
            if (!reply)
                return false;
            atom_ = reply->atom;
            std::free(reply);
        }
        if (!window_) {
            window_ = std::make_unique<QWindow>();
            window_->create();
            windowId_ = quint32(window_->winId());
        }
        if (!watching_) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            watching_ = true;
        }
        xcb_client_message_event_t mark{};
        mark.response_type = XCB_CLIENT_MESSAGE;
        mark.format = 32;
        mark.window = windowId_;
        mark.type = atom_;
        mark.data.data32[0] = ++serial_;
        xcb_send_event(c, 0, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
        xcb_flush(c);
        return true;
#else
        return false;
#endif
    }

protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#if defined(PLAT_FORMS_XCB_MARK) && QT_CONFIG(xcb)
        if (type != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* mark = static_cast<const xcb_client_message_event_t*>(message);
        if (!atom_ || mark->type != atom_ || mark->window != windowId_)
            return false;
        // An older mark, come after its take-in gave up waiting, only goes.
        if (mark->data.data32[0] == serial_)
            owner_.markPassed();
        return true;
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
        return false;
#endif
    }

private:
    TypedAhead& owner_;
    std::unique_ptr<QWindow> window_; // never shown: only the mark comes to it
    quint32 windowId_ = 0;
    quint32 atom_ = 0;
    quint32 serial_ = 0;
    bool watching_ = false;
};

TypedAhead::TypedAhead() = default;

TypedAhead::~TypedAhead() = default;

void TypedAhead::takeIn() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // A take-in further out ends first; this one takes what came since.
    waitForMark();
    held_ = true;
    taking_ = true;
    Catcher catcher(*this);
    catcher_ = &catcher;
    if (!mark_)
        mark_ = std::make_unique<Mark>(*this);
    if (mark_->put()) {
        markOut_ = true;
        waitForMark();
    } else {
        // Without a mark nothing else may run: what the window system has queued until the
        // round trip is handed on at once, through the catcher.
        windowSystemBarrier();
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    end();
}

void TypedAhead::waitForMark() {
    if (!markOut_)
        return;
    QEventLoop loop;
    QTimer givingUp;
    givingUp.setSingleShot(true);
    QObject::connect(&givingUp, &QTimer::timeout, &loop, [this] { end(); });
    givingUp.start(kMarkWithinMs);
    waiting_.push_back(&loop);
    if (markOut_)
        loop.exec();
    waiting_.pop_back();
}

void TypedAhead::markPassed() {
    if (!markOut_)
        return;
    markOut_ = false;
    // The events before the mark that the window system layer still holds come through the
    // catcher now; those after it are not handled yet.
    QWindowSystemInterface::flushWindowSystemEvents();
    end();
}

void TypedAhead::end() {
    markOut_ = false;
    taking_ = false;
    // The catcher lives on to the end of its take-in, which may be further out.
    if (catcher_)
        std::exchange(catcher_, nullptr)->lift();
    for (QEventLoop* loop : waiting_)
        loop->quit();
}

bool TypedAhead::take(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // A window the program shows meanwhile takes the user's keys and clicks from its first
    // moment: the take-in ends before it is on the screen.
    if (type == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
        waitForMark();
        return false;
    }
    // The window system's events reach the window first, then Qt hands them on.
    if (!event->spontaneous() || !receiver->isWindowType())
        return false;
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
    QObject* to = static_cast<QWindow*>(receiver)->focusObject();
    if (to && counts(to, *e))
        typed_.push_back(Key{to, type, e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                             e->nativeModifiers(), e->text(), e->isAutoRepeat(), ushort(e->count())});
    return true;
}

void TypedAhead::Key::post() const {
    if (to)
        QCoreApplication::postEvent(to, new QKeyEvent(type, key, modifiers, scanCode, virtualKey,
                                                      nativeModifiers, text, autoRepeat, count));
}

void TypedAhead::release() {
    held_ = false;
    for (const Key& key : std::exchange(typed_, {}))
        key.post();
}

} // namespace plat::forms

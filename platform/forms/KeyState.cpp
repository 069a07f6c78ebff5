/*
 * Shows whether a lock key is on by counting its presses, not by asking the system. applyDesign
 * picks the key by style and puts a watcher on the whole application; the watcher calls toggle,
 * which goes through setValue to redraw the text and raise Change.
 */
#include "platform/forms/KeyState.h"

#include "platform/forms/PropertyName.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace plat::forms {

namespace {

// Indexed by style_, in the same order as the names in show().
constexpr int kLockKeys[] = {Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_Insert, Qt::Key_ScrollLock};

// Sees the lock key wherever the focus is.
class LockKeyWatcher : public QObject {
public:
    LockKeyWatcher(KeyState* owner, int key) : owner_(owner), key_(key) {}

protected:
    // Returns false on every path: the watcher only looks on, and the key still reaches its
    // receiver.
    bool eventFilter(QObject*, QEvent* e) override {
        // Each key press reaches the filter once per receiving widget; only count the first.
        if (e->type() == QEvent::KeyPress && !e->spontaneous())
            return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A held key repeats but flips the state once. The same press offered to another
            // receiver carries the same timestamp; without that test it would flip the state back.
            if (k->key() == key_ && !k->isAutoRepeat() && k->timestamp() != last_) {
                last_ = k->timestamp();
                owner_->toggle();
            }
        }
        return false;
    }

private:
    KeyState* owner_;
    int key_;
    quint64 last_ = 0;
};

} // namespace

KeyState::KeyState(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QLabel(parent)) {
    static_cast<QLabel*>(widget_)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(widget_)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

KeyState::~KeyState() {
    // The watcher points back to this control, so it must not outlive it. The application may
    // already be gone at the program's end.
    if (watcher_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(watcher_);
    delete watcher_;
}

void KeyState::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // Keeps the style within both tables of four entries.
    style_ = std::clamp(design.style, 0, 3);
    // Set directly and not through setValue, so loading the design raises no Change.
    value_ = design.value != 0;
    if (QCoreApplication::instance()) {
        watcher_ = new LockKeyWatcher(this, kLockKeys[style_]);
        QCoreApplication::instance()->installEventFilter(watcher_);
    }
    show();
}

void KeyState::show() {
    static const char* const names[] = {"CAPS", "NUM", "INS", "SCRL"};
    static_cast<QLabel*>(widget_)->setText(value_ ? QString::fromLatin1(names[style_]) : QString());
}

void KeyState::setValue(bool on) {
    if (on == value_)
        return;
    // Value and text are new before Change is raised, so a handler reads the new state.
    value_ = on;
    show();
    raise("Change", onChange);
}

QVariant KeyState::get(const QString& p, int index) const {
    if (is(p, "Value"))
        return value_;
    if (is(p, "Style"))
        return style_;
    return Control::get(p, index);
}

bool KeyState::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Value"))
        setValue(v.toBool());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

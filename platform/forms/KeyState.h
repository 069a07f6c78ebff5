#pragma once

#include "platform/forms/Control.h"

class QObject;

namespace plat::forms {

// Key-state indicator: Value is true while its lock key is on (Style 0 Caps Lock,
// 1 Num Lock, 2 Insert, 3 Scroll Lock). The lock key pressed on the real keyboard flips
// it; a change, from the keyboard or from code, raises Change. Linux gives no reliable
// start state, so the indicator starts off.
class KeyState : public Control {
public:
    KeyState(Form& form, const ControlDesign& design, QWidget* parent);
    ~KeyState() override;

    bool value() const { return value_; }
    void setValue(bool on);
    int style() const { return style_; }
    // The lock key was pressed.
    void toggle() { setValue(!value_); }

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    void show();
    bool value_ = false;
    int style_ = 0;
    QObject* watcher_ = nullptr;
};

} // namespace plat::forms

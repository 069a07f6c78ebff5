/*
 * Runs a radio button whose state is value_, with the Qt button set to follow it. Clicks and key
 * 32 go through click(), and code goes through setValue, which switches off the other options of
 * the same container. Only the option switched on raises Click; those switched off change
 * silently.
 */
#include "platform/forms/OptionButton.h"

#include "platform/forms/Form.h"
#include "platform/forms/PropertyName.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace plat::forms {

OptionButton::OptionButton(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QRadioButton(parent)) {
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    // Groups are ours (by container), not Qt's.
    radio()->setAutoExclusive(false);
    QObject::connect(radio(), &QRadioButton::clicked, widget_, [this] { click(); });
}

QRadioButton* OptionButton::radio() const {
    return static_cast<QRadioButton*>(widget_);
}

void OptionButton::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    setCaption(QString::fromUtf8(design.caption));
    // Written directly, not through setValue, so loading a design raises no Click and leaves the
    // other options alone.
    value_ = design.value != 0;
    const QSignalBlocker quiet(radio());
    radio()->setChecked(value_);
}

void OptionButton::setCaption(const QString& text) {
    caption_ = text;
    radio()->setText(text);
}

void OptionButton::setValue(bool on) {
    if (on == value_) {
        const QSignalBlocker quiet(radio());
        radio()->setChecked(value_);
        return;
    }
    value_ = on;
    {
        const QSignalBlocker quiet(radio());
        radio()->setChecked(on);
    }
    // Switching an option off by code may leave its group with none on, and raises nothing.
    if (!on)
        return;
    // The others are changed directly, without setValue. Click waits until the loop is done, so
    // with A on and B switched on, B's handler already finds A off.
    for (Control* c : form_.controlsIn(container_)) {
        auto* other = dynamic_cast<OptionButton*>(c);
        if (other && other != this && other->value_) {
            other->value_ = false;
            const QSignalBlocker quiet(other->radio());
            other->radio()->setChecked(false);
        }
    }
    raise("Click", onClick);
}

void OptionButton::click() {
    if (!enabled())
        return;
    if (value_) {
        // Clicking the chosen option raises Click again, as the old option did.
        raise("Click", onClick);
        return;
    }
    setValue(true);
}

bool OptionButton::defaultKeyDown(int keyCode, int) {
    if (keyCode != 32)
        return false;
    // A disabled option ignores the key in click(), yet the key still counts as handled.
    click();
    return true;
}

QVariant OptionButton::get(const QString& p, int index) const {
    if (is(p, "Value"))
        return value_;
    if (is(p, "Caption"))
        return caption_;
    return Control::get(p, index);
}

bool OptionButton::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Value"))
        setValue(v.toBool());
    else if (is(p, "Caption"))
        setCaption(v.toString());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

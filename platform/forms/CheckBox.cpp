/*
 * Keeps the check box's Value in value_ and makes the Qt box follow it. A mouse click, the space
 * bar and a call from code meet in click(), which hands the next value to setValue; that stores
 * it, updates the box with Qt's signals blocked and then raises Click. Loading the design writes
 * value and box directly, so it raises no Click of its own.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/PropertyName.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace plat::forms {

CheckBox::CheckBox(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QCheckBox(parent)) {
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    // With three states Qt's own click takes an unchecked box to partly checked; setValue(1) then
    // overrides that with checked.
    box()->setTristate(true);
    // Qt has already turned its box; the runtime decides the new Value (0 <-> 1, 2 -> 0).
    QObject::connect(box(), &QCheckBox::clicked, widget_, [this] { click(); });
}

QCheckBox* CheckBox::box() const {
    return static_cast<QCheckBox*>(widget_);
}

void CheckBox::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    setCaption(QString::fromUtf8(design.caption));
    value_ = std::clamp(design.value, 0, 2);
    const QSignalBlocker quiet(box());
    box()->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (design.alignment >= 0)
        alignment_ = design.alignment;
}

void CheckBox::setCaption(const QString& text) {
    caption_ = text;
    box()->setText(text);
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2 || v == value_) {
        // The box still shows the stored value (Qt may have turned it on a click).
        const QSignalBlocker quiet(box());
        box()->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        return;
    }
    // Stored before Click is raised, so a handler reads the new value, and writing that same value
    // back ends in the branch above without another Click.
    value_ = v;
    {
        const QSignalBlocker quiet(box());
        box()->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    raise("Click", onClick);
}

void CheckBox::click() {
    if (!enabled())
        return;
    setValue(value_ == 0 ? 1 : 0); // a grayed box goes off
}

bool CheckBox::defaultKeyDown(int keyCode, int) {
    if (keyCode != 32)
        return false;
    click();
    return true;
}

QVariant CheckBox::get(const QString& p, int index) const {
    if (is(p, "Value"))
        return value_;
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "Alignment"))
        return alignment_;
    return Control::get(p, index);
}

bool CheckBox::set(const QString& p, const QVariant& v, int index) {
    bool ok = true;
    if (is(p, "Value")) {
        // Text that is no number fails the conversion and, like 3 or -1, returns false with the
        // box untouched.
        const int n = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toInt(&ok);
        if (!ok || n < 0 || n > 2)
            return false;
        setValue(n);
    } else if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "Alignment"))
        setAlignment(v.toInt());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

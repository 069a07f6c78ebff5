/*
 * Joins a checkable tool button to a Value of its own. A user's click and code that sets Value
 * both end in setValue, which marks the widget, stores the state, releases the group's other
 * buttons and raises Click. value_ decides and the widget's checked mark follows it, written with
 * the widget's signals blocked.
 */
#include "platform/forms/RibbonButton.h"

#include "platform/forms/Form.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PropertyName.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

namespace plat::forms {

RibbonButton::RibbonButton(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QToolButton(parent)) {
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    tool()->setCheckable(true);
    tool()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QObject::connect(tool(), &QToolButton::clicked, widget_, [this] { click(); });
}

QToolButton* RibbonButton::tool() const {
    return static_cast<QToolButton*>(widget_);
}

void RibbonButton::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    setCaption(QString::fromUtf8(design.caption));
    if (*design.picture)
        setPicture(LoadPicture(QString::fromUtf8(design.picture)));
    // Stored directly rather than through setValue, so loading a design raises no Click and
    // releases no other button.
    value_ = design.value != 0;
    const QSignalBlocker quiet(tool());
    tool()->setChecked(value_);
}

void RibbonButton::setCaption(const QString& text) {
    caption_ = text;
    tool()->setText(text);
}

void RibbonButton::setPicture(const QImage& picture) {
    picture_ = picture;
    tool()->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

void RibbonButton::setValue(bool on) {
    {
        // The mark is written even when Value stays the same: Qt has already released a pressed
        // group button when its click arrives, and this presses it again.
        const QSignalBlocker quiet(tool());
        tool()->setChecked(on);
    }
    if (on == value_)
        return;
    value_ = on;
    // With A and B in group 2 and A on, setting B on turns A off here without a Click of A.
    if (on && groupNumber_ != 0) {
        for (Control* c : form_.controlsIn(container_)) {
            auto* other = dynamic_cast<RibbonButton*>(c);
            if (other && other != this && other->groupNumber_ == groupNumber_ && other->value_) {
                other->value_ = false;
                const QSignalBlocker quiet(other->tool());
                other->tool()->setChecked(false);
            }
        }
    }
    // Raised after the group is settled, so a handler already reads the other buttons as off.
    raise("Click", onClick);
}

void RibbonButton::click() {
    if (!enabled())
        return;
    // A button of a group stays down when clicked again.
    if (value_ && groupNumber_ != 0) {
        setValue(true);
        return;
    }
    setValue(!value_);
}

QVariant RibbonButton::get(const QString& p, int index) const {
    if (is(p, "Value"))
        return value_;
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "GroupNumber"))
        return groupNumber_;
    if (is(p, "Picture"))
        return picture_;
    return Control::get(p, index);
}

bool RibbonButton::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Value"))
        setValue(v.toBool());
    else if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "GroupNumber"))
        setGroupNumber(v.toInt());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

/*
 * Wraps a Qt push button and raises Click for the mouse, the keyboard and calls from code. The
 * mouse comes in through Qt's clicked signal; keys and a true Value go through click(), which
 * checks enabled() first. Caption and picture are kept here as well as in the Qt button, so
 * reading them returns the stored copy.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/Picture.h"
#include "platform/forms/PropertyName.h"

#include <QPixmap>
#include <QPushButton>

namespace plat::forms {

CommandButton::CommandButton(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QPushButton(parent)) {
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    // Otherwise Qt lets a focused push button in a dialog act as the default and take Enter.
    static_cast<QPushButton*>(widget_)->setAutoDefault(false);
    // The runtime raises Click itself, so a Click from code and from the mouse are one path.
    QObject::connect(button(), &QPushButton::clicked, widget_, [this] { raise("Click", onClick); });
}

QAbstractButton* CommandButton::button() const {
    return static_cast<QAbstractButton*>(widget_);
}

void CommandButton::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    setCaption(QString::fromUtf8(design.caption));
    if (*design.picture)
        loadPicture(QString::fromUtf8(design.picture));
}

void CommandButton::setCaption(const QString& text) {
    caption_ = text;
    button()->setText(text);
}

void CommandButton::setPicture(const QImage& picture) {
    picture_ = picture;
    button()->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    // Without this Qt would scale a larger picture down to the style's icon size.
    if (!picture.isNull())
        button()->setIconSize(picture.size());
}

bool CommandButton::loadPicture(const QString& path) {
    QImage img = LoadPicture(path);
    // A failed load leaves the earlier picture in place.
    if (img.isNull())
        return false;
    setPicture(img);
    return true;
}

void CommandButton::setValue(bool on) {
    if (on)
        click();
}

void CommandButton::click() {
    if (!enabled())
        return;
    raise("Click", onClick);
}

bool CommandButton::defaultKeyDown(int keyCode, int) {
    // Enter (13) on a default button is reported as not handled here, which leaves it to the
    // caller.
    if (keyCode == 32 || (keyCode == 13 && !default_)) {
        click();
        return true;
    }
    return false;
}

QVariant CommandButton::get(const QString& p, int index) const {
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "Default"))
        return default_;
    if (is(p, "Cancel"))
        return cancel_;
    // A press leaves no lasting state, so Value reads as false.
    if (is(p, "Value"))
        return false;
    if (is(p, "Picture"))
        return picture_;
    return Control::get(p, index);
}

bool CommandButton::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "Default"))
        setDefault(v.toBool());
    else if (is(p, "Cancel"))
        setCancel(v.toBool());
    else if (is(p, "Value"))
        setValue(v.toBool());
    else if (is(p, "Picture")) {
        // Starts from the current picture, and only a successful conversion reaches setPicture.
        QImage img = picture_;
        if (!pictureFromVariant(v, img))
            return false;
        setPicture(img);
    } else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

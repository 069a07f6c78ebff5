/*
 * Shows a picture in a label, either stretched to the control or with the control sized to the
 * picture. Changes of picture or Stretch are stored and then drawn by show(), which sets the
 * label's contents and not its visibility.
 */
#include "platform/forms/Image.h"

#include "platform/forms/Picture.h"
#include "platform/forms/PropertyName.h"

#include <QLabel>
#include <QPixmap>

namespace plat::forms {

Image::Image(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QLabel(parent)) {
    static_cast<QLabel*>(widget_)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // Set before the picture loads, since show() would otherwise resize a stretched control to the
    // picture.
    stretch_ = design.stretch;
    if (*design.picture)
        loadPicture(QString::fromUtf8(design.picture));
}

void Image::setPicture(const QImage& picture) {
    picture_ = picture;
    show();
}

bool Image::loadPicture(const QString& path) {
    QImage img = LoadPicture(path);
    // A failed load leaves the present picture in place; a caller that wants it gone must clear
    // it.
    if (img.isNull())
        return false;
    setPicture(img);
    return true;
}

void Image::setStretch(bool on) {
    stretch_ = on;
    show();
}

void Image::show() {
    auto* l = static_cast<QLabel*>(widget_);
    l->setScaledContents(stretch_);
    // A null picture empties the label, and the control keeps its size.
    l->setPixmap(picture_.isNull() ? QPixmap() : QPixmap::fromImage(picture_));
    // Without Stretch the control takes the picture's own size.
    if (!stretch_ && !picture_.isNull())
        move(left_, top_, toTwips(picture_.width()), toTwips(picture_.height()));
}

QVariant Image::get(const QString& p, int index) const {
    if (is(p, "Picture"))
        return picture_;
    if (is(p, "Stretch"))
        return stretch_;
    return Control::get(p, index);
}

bool Image::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Picture")) {
        // Converted in a copy, so a value that is refused leaves the shown picture alone.
        QImage img = picture_;
        if (!pictureFromVariant(v, img))
            return false;
        setPicture(img);
    } else if (is(p, "Stretch"))
        setStretch(v.toBool());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

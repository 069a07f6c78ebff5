#pragma once

#include "platform/forms/Control.h"

#include <QImage>

namespace plat::forms {

// Image control: Picture, Stretch. Without Stretch the control takes the picture's
// natural size (15 twips a pixel); with Stretch the picture fills the control.
class Image : public Control {
public:
    Image(Form& form, const ControlDesign& design, QWidget* parent);

    QImage picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool loadPicture(const QString& path); // false (picture unchanged) when unreadable
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    void show();
    QImage picture_;
    bool stretch_ = false;
};

} // namespace plat::forms

#pragma once

#include "platform/forms/Control.h"

namespace plat::forms {

// Shape control: Shape (0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
// 5 rounded square; `style` of the table row), FillStyle (0 solid, 1 transparent),
// FillColor, BorderColor, BorderWidth, BackStyle.
class Shape : public Control {
public:
    Shape(Form& form, const ControlDesign& design, QWidget* parent);

    int shape() const { return shape_; }
    void setShape(int s);
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int s);
    OleColor fillColor() const { return fillColor_; }
    void setFillColor(OleColor c);
    OleColor borderColor() const { return borderColor_; }
    void setBorderColor(OleColor c);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    int shape_ = 0;
    int fillStyle_ = 1;
    OleColor fillColor_ = vbBlack;
    OleColor borderColor_ = vbWindowText;
    int borderWidth_ = 1;
};

} // namespace plat::forms

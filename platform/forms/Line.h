#pragma once

#include "platform/forms/Control.h"

namespace plat::forms {

// Line control: X1, Y1, X2, Y2 in twips (left/top/width/height of the table row are X1,
// Y1, X2, Y2), BorderColor, BorderWidth, BorderStyle.
class Line : public Control {
public:
    Line(Form& form, const ControlDesign& design, QWidget* parent);

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setPoints(double x1, double y1, double x2, double y2);
    OleColor borderColor() const { return borderColor_; }
    void setBorderColor(OleColor c);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    void place();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    OleColor borderColor_ = vbWindowText;
    int borderWidth_ = 1;
};

} // namespace plat::forms

/*
 * Draws a geometric shape on a plain widget that reads its settings back from the control. The
 * setters store a value and call update(), which schedules a repaint; paintEvent then works out
 * the outline afresh from the getters, so no geometry is cached.
 */
#include "platform/forms/Shape.h"

#include "platform/forms/PropertyName.h"

#include <QPainter>
#include <QWidget>

namespace plat::forms {

namespace {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    Shape* shape = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        // The pointer is null until the Shape constructor's body runs, because the widget has to
        // exist before the base class can be built.
        if (!shape)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int w = shape->borderWidth();
        p.setPen(QPen(toQColor(shape->borderColor()), w));
        p.setBrush(shape->fillStyle() == 0 ? QBrush(toQColor(shape->fillColor())) : Qt::NoBrush);
        // The pen is centred on the outline, so half its width comes off each side, and one pixel
        // more at the right and bottom. A 100 by 50 widget with border 1 leaves 98 by 48; a circle
        // then gets side 48, starting at x 25.5.
        QRectF r = QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0 - 1, -w / 2.0 - 1);
        const int s = shape->shape();
        if (s == 1 || s == 3 || s == 5) {
            // Square and circle are centred in the control.
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        if (s == 2 || s == 3)
            p.drawEllipse(r);
        else if (s == 4 || s == 5)
            p.drawRoundedRect(r, r.width() / 8, r.height() / 8);
        else
            p.drawRect(r);
    }
};

} // namespace

Shape::Shape(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new ShapeWidget(parent)) {
    static_cast<ShapeWidget*>(widget_)->shape = this;
}

void Shape::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    shape_ = design.style;
    if (design.foreColor)
        borderColor_ = *design.foreColor;
    // A designed back colour also makes the fill solid; without one, fillStyle_ stays as it was.
    if (design.backColor) {
        fillColor_ = *design.backColor;
        fillStyle_ = 0;
    }
    widget_->setAutoFillBackground(false);
}

void Shape::setShape(int s) {
    shape_ = s;
    widget_->update();
}

void Shape::setFillStyle(int s) {
    fillStyle_ = s;
    widget_->update();
}

void Shape::setFillColor(OleColor c) {
    fillColor_ = c;
    widget_->update();
}

void Shape::setBorderColor(OleColor c) {
    borderColor_ = c;
    widget_->update();
}

void Shape::setBorderWidth(int w) {
    borderWidth_ = std::max(1, w);
    widget_->update();
}

QVariant Shape::get(const QString& p, int index) const {
    if (is(p, "Shape"))
        return shape_;
    if (is(p, "FillStyle"))
        return fillStyle_;
    if (is(p, "FillColor"))
        return fillColor_;
    if (is(p, "BorderColor"))
        return borderColor_;
    if (is(p, "BorderWidth"))
        return borderWidth_;
    return Control::get(p, index);
}

// Colours are read as 64-bit numbers because one with the top bit set, such as 2147483653, does
// not fit an int.
bool Shape::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Shape"))
        setShape(v.toInt());
    else if (is(p, "FillStyle"))
        setFillStyle(v.toInt());
    else if (is(p, "FillColor"))
        setFillColor(v.toLongLong());
    else if (is(p, "BorderColor"))
        setBorderColor(v.toLongLong());
    else if (is(p, "BorderWidth"))
        setBorderWidth(v.toInt());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

/*
 * Draws a straight line between two points by means of a widget laid over their bounding box. Line
 * keeps the end points in twips with the colour and width, and the widget reads them back from it
 * at each paint. Changes to points or width go through place(), which fits the box anew; a colour
 * change only repaints.
 */
#include "platform/forms/Line.h"

#include "platform/forms/PropertyName.h"

#include <QPainter>
#include <QWidget>

namespace plat::forms {

namespace {

// Covers the line's bounding box and draws the line across it.
class LineWidget : public QWidget {
public:
    // The box of a slanting line covers far more than the line, so clicks in it must go to what
    // lies beneath.
    LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    Line* line = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!line)
            return;
        QPainter p(this);
        p.setPen(QPen(toQColor(line->borderColor()), line->borderWidth()));
        // The end points count from the parent's corner, the painter from the widget's own. With a
        // start at pixel (10, 20) and width 1 the widget sits at (9, 19), and the line starts at
        // (1, 1) in it.
        const QPoint origin = pos();
        p.drawLine(QPoint(toPixels(line->x1()), toPixels(line->y1())) - origin,
                   QPoint(toPixels(line->x2()), toPixels(line->y2())) - origin);
    }
};

} // namespace

Line::Line(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new LineWidget(parent)) {
    static_cast<LineWidget*>(widget_)->line = this;
}

void Line::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // A line's row gives X1, Y1, X2, Y2 in place of left, top, width, height.
    if (design.foreColor)
        borderColor_ = *design.foreColor;
    // Comes after the base class's applyDesign so that the box made from the end points is the one
    // that stays.
    setPoints(design.left, design.top, design.width, design.height);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::place() {
    // Leaves one pen width around the points so that a thick line is not cut off and a level one
    // still has a box with height. Width 3 from x 10 to x 50 gives 7 to 53, 47 pixels.
    const int pad = std::max(1, borderWidth_);
    const int l = std::min(toPixels(x1_), toPixels(x2_)) - pad;
    const int t = std::min(toPixels(y1_), toPixels(y2_)) - pad;
    const int r = std::max(toPixels(x1_), toPixels(x2_)) + pad;
    const int b = std::max(toPixels(y1_), toPixels(y2_)) + pad;
    widget_->setGeometry(l, t, r - l + 1, b - t + 1);
    // Needed even if the box stays the same: swapping y1 and y2 turns the slope around within an
    // unchanged box.
    widget_->update();
}

void Line::setBorderColor(OleColor c) {
    borderColor_ = c;
    widget_->update();
}

void Line::setBorderWidth(int w) {
    borderWidth_ = std::max(1, w);
    place();
}

QVariant Line::get(const QString& p, int index) const {
    if (is(p, "X1"))
        return x1_;
    if (is(p, "Y1"))
        return y1_;
    if (is(p, "X2"))
        return x2_;
    if (is(p, "Y2"))
        return y2_;
    if (is(p, "BorderColor"))
        return borderColor_;
    if (is(p, "BorderWidth"))
        return borderWidth_;
    return Control::get(p, index);
}

// A single coordinate moves its end at once while the other three values stay, so setting X1 and
// then X2 places the line twice.
bool Line::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "X1"))
        setPoints(v.toDouble(), y1_, x2_, y2_);
    else if (is(p, "Y1"))
        setPoints(x1_, v.toDouble(), x2_, y2_);
    else if (is(p, "X2"))
        setPoints(x1_, y1_, v.toDouble(), y2_);
    else if (is(p, "Y2"))
        setPoints(x1_, y1_, x2_, v.toDouble());
    else if (is(p, "BorderColor"))
        setBorderColor(v.toLongLong());
    else if (is(p, "BorderWidth"))
        setBorderWidth(v.toInt());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms

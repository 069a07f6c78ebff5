/*
 * Keeps a scroll bar's numbers in step with a QScrollBar and raises Scroll and Change. The members
 * hold the truth: code changes them first and syncBar then copies them to the widget. The user's
 * moves come back through the valueChanged connection, which ignores the signals syncBar itself
 * causes. As Qt wants a low-to-high range, a bar with Min above Max is shown mirrored, and one
 * formula converts both ways.
 */
#include "platform/forms/ScrollBar.h"

#include "platform/forms/PropertyName.h"

#include <QScrollBar>
#include <QSignalBlocker>

namespace plat::forms {

ScrollBar::ScrollBar(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design,
              new QScrollBar(design.kind == Kind::VScrollBar ? Qt::Vertical : Qt::Horizontal, parent)) {
    // While the thumb is held, the value is stored and only Scroll is raised; Change waits for
    // sliderReleased. With Min 100 and Max 0, a widget value of 30 becomes 100 + 0 - 30 = 70.
    QObject::connect(bar(), &QScrollBar::valueChanged, widget_, [this](int v) {
        if (syncing_)
            return;
        // Qt runs low to high; a bar with Min above Max runs the other way.
        const int value = min_ <= max_ ? v : min_ + max_ - v;
        if (bar()->isSliderDown()) {
            value_ = value;
            raise("Scroll", onScroll);
        } else
            setValue(value);
    });
    QObject::connect(bar(), &QScrollBar::sliderReleased, widget_, [this] { raise("Change", onChange); });
}

QScrollBar* ScrollBar::bar() const {
    return static_cast<QScrollBar*>(widget_);
}

void ScrollBar::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    min_ = design.min;
    max_ = design.max;
    smallChange_ = design.smallChange;
    largeChange_ = design.largeChange;
    value_ = clampValue(design.value);
    syncBar();
}

int ScrollBar::clampValue(int v) const {
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void ScrollBar::syncBar() {
    // setRange and setValue can both emit valueChanged; without the flag the handler would take
    // that for a user's move and raise events.
    syncing_ = true;
    bar()->setRange(std::min(min_, max_), std::max(min_, max_));
    bar()->setSingleStep(smallChange_);
    bar()->setPageStep(largeChange_);
    bar()->setValue(min_ <= max_ ? value_ : min_ + max_ - value_);
    syncing_ = false;
}

bool ScrollBar::setValue(int v) {
    if (v != clampValue(v))
        return false;
    if (v == value_)
        return true;
    value_ = v;
    syncBar();
    raise("Change", onChange);
    return true;
}

void ScrollBar::setMin(int v) {
    min_ = v;
    // value_ must keep its old number until setValue runs, or setValue would see no difference and
    // raise no Change. With Value 5 and Max 100, moving Min from 0 to 10 gives Value 10.
    const int clamped = clampValue(value_);
    syncBar();
    if (clamped != value_)
        setValue(clamped);
}

void ScrollBar::setMax(int v) {
    max_ = v;
    const int clamped = clampValue(value_);
    syncBar();
    if (clamped != value_)
        setValue(clamped);
}

void ScrollBar::smallStep(int direction) {
    // A positive direction goes towards Max: with Min 100, Max 0, Value 50 and SmallChange 5 the
    // result is 45. Clamping first makes a step past the end stop there instead of being refused.
    setValue(clampValue(value_ + (min_ <= max_ ? 1 : -1) * (direction < 0 ? -smallChange_ : smallChange_)));
}

void ScrollBar::largeStep(int direction) {
    setValue(clampValue(value_ + (min_ <= max_ ? 1 : -1) * (direction < 0 ? -largeChange_ : largeChange_)));
}

void ScrollBar::drag(int v) {
    v = clampValue(v);
    if (v != value_) {
        value_ = v;
        syncBar();
        raise("Scroll", onScroll);
    }
    raise("Change", onChange);
}

bool ScrollBar::defaultKeyDown(int code, int) {
    switch (code) {
    case 37:
    case 38:
        smallStep(-1);
        return true;
    case 39:
    case 40:
        smallStep(1);
        return true;
    case 33:
        largeStep(-1);
        return true;
    case 34:
        largeStep(1);
        return true;
    default:
        return false;
    }
}

QVariant ScrollBar::get(const QString& p, int index) const {
    if (is(p, "Value"))
        return value_;
    if (is(p, "Min"))
        return min_;
    if (is(p, "Max"))
        return max_;
    if (is(p, "SmallChange"))
        return smallChange_;
    if (is(p, "LargeChange"))
        return largeChange_;
    return Control::get(p, index);
}

bool ScrollBar::set(const QString& p, const QVariant& v, int index) {
    bool ok = true;
    const int n = v.toInt(&ok);
    if (is(p, "Value"))
        return ok && setValue(n);
    if (is(p, "Min"))
        setMin(n);
    else if (is(p, "Max"))
        setMax(n);
    else if (is(p, "SmallChange"))
        setSmallChange(n);
    else if (is(p, "LargeChange"))
        setLargeChange(n);
    else
        return Control::set(p, v, index);
    return ok;
}

} // namespace plat::forms

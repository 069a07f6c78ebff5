#pragma once

#include "platform/forms/Control.h"

class QScrollBar;

namespace plat::forms {

// Horizontal and vertical scroll bar: Min, Max (Min may exceed Max), Value, SmallChange,
// LargeChange. A change of Value from code or the user raises Change; dragging the thumb
// raises Scroll while it moves. A Value outside Min..Max is refused (false).
class ScrollBar : public Control {
public:
    ScrollBar(Form& form, const ControlDesign& design, QWidget* parent);

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    bool setValue(int v);
    void setMin(int v);
    void setMax(int v);
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }
    void setSmallChange(int v) { smallChange_ = v; }
    void setLargeChange(int v) { largeChange_ = v; }

    std::function<void()> onScroll;

    // User actions: the arrows and the track.
    void smallStep(int direction);
    void largeStep(int direction);
    void drag(int value); // the thumb, raises Scroll then Change

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QScrollBar* bar() const;
    void syncBar();
    int clampValue(int v) const;
    int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
    bool syncing_ = false;
};

} // namespace plat::forms

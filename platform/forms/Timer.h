#pragma once

#include "platform/forms/Control.h"

class QTimer;

namespace plat::forms {

// Timer: Interval (ms, 0 = off) and Enabled. In the program a Qt timer ticks it; where
// the runtime runs without live timers (tests) only tick() raises the Timer event.
class Timer : public Control {
public:
    Timer(Form& form, const ControlDesign& design, QWidget* parent);
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool on) override;
    bool enabled() const override { return enabled_; }
    bool running() const;
    // One tick: raises Timer when the timer runs. Returns whether it was raised.
    bool tick();

    std::function<void()> onTimer;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    void applyDesign(const ControlDesign& design) override;

private:
    void restart();
    int interval_ = 0;
    bool enabled_ = true;
    QTimer* qtimer_ = nullptr;
};

} // namespace plat::forms

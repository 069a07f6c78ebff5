/*
 * Raises a timer event from a Qt timer or from a direct call to tick(). Every change of Interval
 * or Enabled goes through restart(), while tick() checks the state again before raising.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Application.h"
#include "platform/forms/PropertyName.h"

#include <QTimer>

namespace plat::forms {

Timer::Timer(Form& form, const ControlDesign& design, QWidget* parent) : Control(form, design, nullptr) {
    // The form is the parent, but the destructor deletes the timer itself because the connection
    // captures this; Qt then takes it off the form's children.
    qtimer_ = new QTimer(&form);
    QObject::connect(qtimer_, &QTimer::timeout, qtimer_, [this] { tick(); });
}

Timer::~Timer() {
    delete qtimer_;
}

void Timer::applyDesign(const ControlDesign& design) {
    interval_ = std::max(0, design.interval);
    enabled_ = design.enabled;
    tag_ = QString::fromUtf8(design.tag);
    restart();
}

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

bool Timer::running() const {
    return enabled_ && interval_ > 0;
}

void Timer::restart() {
    // Stopping first starts a full new interval, so time already waited is lost.
    qtimer_->stop();
    if (running() && form_.app().liveTimers())
        qtimer_->start(interval_);
}

bool Timer::tick() {
    // A tick that arrives while timers are held is dropped, not kept for later.
    if (!running() || form_.unloaded() || form_.app().timersHeld())
        return false;
    raise("Timer", onTimer);
    return true;
}

QVariant Timer::get(const QString& p, int index) const {
    if (is(p, "Interval"))
        return interval_;
    if (is(p, "Enabled"))
        return enabled_;
    if (is(p, "Tag"))
        return tag_;
    if (is(p, "Name"))
        return name_;
    return {};
}

bool Timer::set(const QString& p, const QVariant& v, int) {
    bool ok = true;
    if (is(p, "Interval"))
        setInterval(v.toInt(&ok));
    else if (is(p, "Enabled"))
        setEnabled(v.toBool());
    else if (is(p, "Tag"))
        tag_ = v.toString();
    else
        return false;
    return ok;
}

} // namespace plat::forms

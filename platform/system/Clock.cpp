/*
 * Gives the current time from one process-wide optional value, or from the system clock while that
 * is empty; advancing has no effect unless a time is fixed.
 */
#include "Clock.h"

namespace plat::sys {

std::optional<QDateTime>& Clock::fixed() {
    static std::optional<QDateTime> value;
    return value;
}

QDateTime Clock::now() {
    return fixed() ? *fixed() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& when) {
    fixed() = when;
}

void Clock::advance(qint64 msecs) {
    if (fixed())
        fixed() = fixed()->addMSecs(msecs);
}

void Clock::reset() {
    fixed().reset();
}

bool Clock::isFixed() {
    return fixed().has_value();
}

} // namespace plat::sys

#pragma once

#include <QDateTime>
#include <optional>

namespace plat::sys {

// Every "now" of the programs comes from here, so tests can pin the time.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    // Tests: a fixed time that stays until advance() or reset().
    static void setFixed(const QDateTime& when);
    static void advance(qint64 msecs);
    static void reset();
    static bool isFixed();

private:
    static std::optional<QDateTime>& fixed();
};

} // namespace plat::sys

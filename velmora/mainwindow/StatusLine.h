#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The status line with the controls' hover hints, the clock panels, the privacy screen
// that covers the entry once a minute while no entry is open, and the window drag by the
// right-hand panel.
class StatusLine {
public:
    static void install(Hauptmaske& hm);

    // Timer1: weekday and date, time.
    static void clockTick(Hauptmaske& hm);
    // Timer2: shows the privacy screen when nothing is open for input and the option is on.
    static void privacyTick(Hauptmaske& hm);
    static void hidePrivacy(Hauptmaske& hm);
    // Sets WeekdayName from today's date.
    static void Wochentag();
};

} // namespace velmora

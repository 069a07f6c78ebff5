#include "orbendal/core/DayClock.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/NewDayEntry.h"
#include "orbendal/core/Orbendal.h"
#include "platform/system/Clock.h"

namespace orbendal {

void DayClock::tick(Hauptmaske& w) {
    auto& s = om();
    const QDateTime now = plat::sys::Clock::now();
    const QDate today = now.date();
    // A date box that is no date keeps the counter and weekday of the last tick.
    if (const auto days = DayDate::daysFrom(today, w.Feld(13).text()))
        w.Label17.setCaption(QString::number(*days));
    if (!w.Feld(17).text().isEmpty()) {
        if (const auto day = DayDate::parse(w.Feld(13).text())) {
            s.EntryWeekdayName = DayDate::weekdayName(*day);
            if (w.Feld(17).text() != s.EntryWeekdayName) {
                w.Feld(17).setText(s.EntryWeekdayName);
                w.Feld(13).setFocus();
            }
        }
    }
    w.label1.setCaption(now.toString(QStringLiteral("hh:mm:ss")));
    w.label1.setVisible(true);
    showToday(w, today);
    // A day put off at an earlier tick (the file in use) is made at the first tick that can.
    DayFile::makePendingDay(w);
    // Year, month and day in this order; the first change makes the entry, the others find it.
    struct Part {
        plat::forms::Label& last;
        plat::forms::Label& current;
    };
    bool putOff = false;
    for (const Part& p : {Part{w.fano, w.ano}, Part{w.fmes, w.mes}, Part{w.fdia, w.dia}}) {
        if (p.last.caption() == p.current.caption())
            continue;
        // Seen is not made: a day put off (an edit or a question open, the file in use) stays
        // pending, and the other changes of this tick do not wait for the file again.
        if (w.waitsForUser())
            s.NewDayPending = !s.ReadOnly;
        else if (!putOff)
            NewDayEntry::EnsureTodayEntry(w);
        putOff = s.NewDayPending;
        p.last.setCaption(p.current.caption());
    }
}

void DayClock::showToday(Hauptmaske& w, const QDate& today) {
    om().TodayWeekdayName = DayDate::weekdayName(today);
    w.Label20.setCaption(om().TodayWeekdayName);
    w.dia.setCaption(today.toString(QStringLiteral("dd")));
    w.mes.setCaption(today.toString(QStringLiteral("MM")));
    w.Label15.setCaption(DayDate::monthName(w.mes.caption()));
    w.ano.setCaption(today.toString(QStringLiteral("yyyy")));
}

void DayClock::counterChanged(Hauptmaske& w) {
    bool ok = false;
    const int n = w.Label17.caption().toInt(&ok);
    if (!ok)
        return;
    qint32 back, fore;
    if (n > 0) {
        w.Command2.setCaption(w.Label17.caption() + QStringLiteral(" Tage Zukunft"));
        w.Command2.setPicture(w.Image5.picture());
        back = 0x000000;
        fore = 0x00FF00;
    } else if (n < 0) {
        w.Command2.setCaption(w.Label17.caption() + QStringLiteral(" Tage Vergang."));
        w.Command2.setPicture(w.Image6.picture());
        back = 0xC4C4C4;
        fore = 0x000000;
    } else {
        w.Command2.setCaption(QStringLiteral("Heute"));
        w.Command2.setPicture(w.Image7.picture());
        back = w.Panel3D2.backColor();
        fore = w.Label20.foreColor();
    }
    w.Command2.setEnabled(n != 0 && !w.editOpen() && w.entryCommands());
    for (int i : {13, 17, 1}) {
        w.Feld(i).setBackColor(back);
        w.Feld(i).setForeColor(fore);
    }
}

} // namespace orbendal

#include "orbendal/core/NewDayEntry.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEditing.h"
#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Clock.h"

#include <QScopeGuard>

namespace orbendal {

using namespace plat::forms;

namespace {

// Which preset box of the settings window fills which field box.
constexpr int PresetTargets[12] = {5, 4, 14, 15, 16, 8, 9, 10, 7, 12, 6, 0};

QString separator(Hauptmaske& w) {
    return w.Label2.caption().left(1);
}

Control* styles(const QString& control) {
    return Application::current().find(QStringLiteral("Styles.") + control);
}

// What the status line says while today's day waits for the file.
QString putOffHint() {
    return QStringLiteral("Der heutige Tag wird angelegt, sobald die Datenbank frei ist. ");
}

void setCreationLocks(Hauptmaske& w, bool enabled) {
    for (CommandButton* b : {&w.AdresseLoeschen, &w.AdresseAendern, &w.EinzNachvorne, &w.EinznachHinten,
                             &w.Command2, &w.Command3D15, &w.Command3D16})
        b->setEnabled(enabled && w.entryCommands());
}

} // namespace

void NewDayEntry::EnsureTodayEntry(Hauptmaske& w, bool daysInDateOrder) {
    auto& s = om();
    const QDate today = plat::sys::Clock::today();
    s.EntryWeekdayName = DayDate::weekdayName(today);
    s.PlannerDateSeparator = separator(w);
    if (!s.dayTableOpen())
        return;
    // One making at a time: a tick handled from within its wait comes back to it afterwards.
    if (s.NewDayUnderWay) {
        s.NewDayPending = !s.ReadOnly;
        return;
    }
    s.NewDayUnderWay = true;
    const auto pendingLeft = qScopeGuard([&s] { s.NewDayUnderWay = false; });
    auto& rs = s.DayRs;
    // The days as read earlier may lack today's day another program stored since, or hold
    // one it deleted: they are sorted by date again first, which takes the file in as it
    // holds it now (a few reads while nobody else wrote). In date order, today's day is then
    // looked up by place: a find through every day reads the whole file.
    if (!daysInDateOrder) {
        if (const auto st = DayNavigation::SortDaysByDate(w); !st) {
            putOff(w, st);
            return;
        }
        daysInDateOrder = true;
    }
    const QString key = DayDate::text(today, s.PlannerDateSeparator);
    const auto found = DayNavigation::findDate(rs, key, daysInDateOrder);
    if (!found) {
        // A look-up that could not read is no "not there": the day waits for the file.
        putOff(w, found.status());
        return;
    }
    const bool hit = found.value();
    if (w.Panel3D3.caption().startsWith(putOffHint()))
        w.Panel3D3.setCaption(QString());
    // While the file is still being checked the day is made when the check found it sound.
    s.NewDayPending = !hit && !s.ReadOnly && s.PlannerFileCheck.running();
    if (!hit && !s.ReadOnly && !s.NewDayPending) {
        PrepareNewDayEntry(w);
        if (SaveNewDayEntry(w, daysInDateOrder)) {
            DayNavigation::todayMade(w);
            return;
        }
        if (s.NewDayPending)
            return;
    } else if (DayNavigation::findsWithoutSort(w) && DayNavigation::todayKey() == key) {
        // The today button would make this very find again: every find reads all days.
        DayNavigation::showToday(w, hit);
        return;
    }
    DayNavigation::today(w);
}

void NewDayEntry::dropPendingDay() {
    om().NewDayPending = false;
    if (auto* w = Application::current().peek<Hauptmaske>();
        w && w->Panel3D3.caption().startsWith(putOffHint()))
        w->Panel3D3.setCaption(QString());
}

void NewDayEntry::putOff(Hauptmaske& w, const plat::db::Status& why) {
    auto& s = om();
    s.NewDayPending = !s.ReadOnly;
    w.Panel3D3.setCaption(putOffHint() + why.message());
}

void NewDayEntry::PrepareNewDayEntry(Hauptmaske& w) {
    auto& s = om();
    w.Image1.setPicture(QImage());
    qint64 last = 0;
    if (s.DayRs.recordCount() > 0 && s.DayRs.moveLast())
        last = s.DayRs.text(QStringLiteral("Numeroatual")).toLongLong();
    else
        last = w.Laufendenummer.caption().toLongLong();
    w.Laufendenummer.setCaption(QString::number(last + 1));
    w.AdresseAendernAbbruch.setEnabled(false);
    setCreationLocks(w, false);
    w.Panel3D5.setVisible(true);
    DayEntryTransfer::ClearEntryFields(w);
    const QString sep = separator(w);
    s.PlannerDateSeparator = sep;
    w.Feld(13).setText(w.dia.caption() + sep + w.mes.caption() + sep + w.ano.caption());
    w.Feld(11).setText(plat::sys::Clock::time().toString(QStringLiteral("hh:mm:ss")));
    w.Feld(17).setText(s.EntryWeekdayName);
    DayEditing::SetDayEditMode(w, true);
    if (w.views.editOpened)
        w.views.editOpened(true);
    w.Typenliste(6).setValue(1);
    if (Control* note = styles(QStringLiteral("Bemerkung"))) {
        const QString rtf = note->get(QStringLiteral("TextRTF")).toString();
        w.Bemerkung.setTextRTF(rtf);
        w.Bemerkung.setBackColor(qint32(note->get(QStringLiteral("BackColor")).toLongLong()));
    }
    Control* first = styles(QStringLiteral("Text1(0)"));
    for (int k = 0; k < 12; ++k) {
        Control* preset = styles(QStringLiteral("Text1(%1)").arg(k));
        if (!preset)
            continue;
        auto& box = w.Feld(PresetTargets[k]);
        box.setText(preset->get(QStringLiteral("Text")).toString());
        box.setBackColor(first->backColor());
        box.setForeColor(first->foreColor());
    }
}

bool NewDayEntry::SaveNewDayEntry(Hauptmaske& w, bool daysInDateOrder) {
    auto& s = om();
    bool stored = false, sorted = false;
    if (DayEditing::CheckTypeMarked(w) && DayEditing::fileWritable()) {
        if (const auto looked = CheckEntryDateFree(w, daysInDateOrder); !looked)
            putOff(w, looked);
        if (w.Label18.caption() == QLatin1String("OK")) {
            auto& rs = s.DayRs;
            auto st = rs.addNew();
            if (st)
                st = DayEntryTransfer::SaveCurrentEntry(w);
            if (st)
                st = rs.update();
            if (st) {
                sorted = DayNavigation::SortDaysByDate(w).isOk();
                if (sorted)
                    DayNavigation::todayMade(w);
                else
                    DayNavigation::today(w);
                stored = true;
            } else {
                if (rs.editMode() != plat::db::EditMode::None)
                    rs.cancelUpdate();
                if (st.heldForNow())
                    putOff(w, st);
                else
                    MsgBox(QStringLiteral("Der neue Tag konnte nicht gespeichert werden: ") + st.message(),
                           vbExclamation);
                if (rs.recordCount() > 0 && (rs.bof() || rs.eof()))
                    rs.moveLast();
            }
        }
    }
    DayEditing::SetDayEditMode(w, false);
    setCreationLocks(w, true);
    w.Panel3D5.setVisible(false);
    // The template goes: the day stored shows, or else the day shown before the template, as
    // last read (the file may be in use: no read, and no message at a tick).
    if (stored)
        DayEntryTransfer::ShowCurrentEntry(w);
    else
        DayEntryTransfer::ShowKeptDay(w);
    if (w.views.editOpened)
        w.views.editOpened(false);
    if (stored && w.views.daysChanged)
        w.views.daysChanged(false);
    return stored && sorted;
}

plat::db::Status NewDayEntry::CheckEntryDateFree(Hauptmaske& w, bool daysInDateOrder) {
    auto& rs = om().DayRs;
    const QString date = w.Feld(13).text();
    const auto found = DayNavigation::findDate(rs, date, daysInDateOrder);
    // A look-up that could not read says neither: the day is not made on it.
    w.Label18.setCaption(!found ? QString() : found.value() ? QStringLiteral("FOUND") : QStringLiteral("OK"));
    w.Label18.refresh();
    return found.status();
}

} // namespace orbendal

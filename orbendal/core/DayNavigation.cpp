#include "orbendal/core/DayNavigation.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/core/PlannerSound.h"
#include "platform/system/Clock.h"

namespace orbendal {

namespace {

constexpr qint32 Red = 0x0000FF;
constexpr qint32 Navy = 0x800000;

plat::db::Recordset& days() {
    return om().DayRs;
}

bool hasRows() {
    return days().isOpen() && days().recordCount() > 0;
}

} // namespace

void DayNavigation::first(Hauptmaske& w) {
    if (hasRows() && days().moveFirst())
        DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::last(Hauptmaske& w) {
    if (hasRows() && days().moveLast())
        DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::next(Hauptmaske& w) {
    if (!hasRows())
        return;
    days().moveNext();
    if (days().eof())
        days().moveLast();
    DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::previous(Hauptmaske& w) {
    if (!hasRows())
        return;
    days().movePrevious();
    if (days().bof())
        days().moveFirst();
    DayEntryTransfer::ShowCurrentEntry(w);
}

void DayNavigation::today(Hauptmaske& w) {
    if (w.Label27.caption().toInt() >= 1)
        SortDaysByDate(w);
    if (!days().isOpen())
        return;
    auto& rs = days();
    const auto found = rs.findFirst(DayDate::criterion(todayKey()));
    showToday(w, found && !rs.noMatch());
}

QString DayNavigation::todayKey() {
    return DayDate::text(plat::sys::Clock::today(), om().PlannerDateSeparator);
}

bool DayNavigation::findsWithoutSort(const Hauptmaske& w) {
    return w.Label27.caption().toInt() < 1;
}

void DayNavigation::showToday(Hauptmaske& w, bool found) {
    auto& rs = days();
    if (!found) {
        if (w.isShown())
            PlannerNotice::show(QStringLiteral("Das aktuelle Systemdatum exsistiert nicht"), Red);
        if (rs.recordCount() > 0 && rs.moveLast())
            DayEntryTransfer::ShowCurrentEntry(w);
        PlannerSound::PlayFormClickSound();
        return;
    }
    if (w.isShown()) {
        PlannerNotice::show(QStringLiteral("Datensatz mit Systemdatum wird geladen") + QChar(13) +
                                rs.text(QStringLiteral("Celular")) + QStringLiteral("   ") +
                                rs.text(QStringLiteral("Datanacimento")),
                            Navy, 1000);
        w.Command2.setEnabled(false);
    }
    DayEntryTransfer::ShowCurrentEntry(w);
    PlannerSound::PlayClickSound();
}

plat::db::Result<plat::db::Recordset> DayNavigation::daysByDate(plat::db::Database& db,
                                                                const QString& table) {
    auto days = db.openRecordset(table);
    if (!days)
        return days.status();
    // The calendar order of the date texts: 01.02.2016 after 31.01.2016.
    days->setSort(QStringLiteral("CDATE([Datanacimento])"));
    return days->openRecordset();
}

plat::db::Status DayNavigation::SortDaysByDate(Hauptmaske& w) {
    auto& s = om();
    if (!s.PlannerDb.isOpen())
        return plat::db::Status(plat::db::ErrorCode::NotOpen,
                                QStringLiteral("Die Datenbank ist nicht geöffnet."));
    auto sorted = daysByDate(s.PlannerDb, s.DayTableName);
    if (!sorted)
        return sorted.status();
    s.DayRs = *sorted;
    s.DayRs.moveLast();
    DayEntryTransfer::ShowCurrentEntry(w);
    w.SortiertNach.setCaption(QStringLiteral("Datanascimento"));
    w.Label27.setCaption(QStringLiteral("0"));
    return {};
}

} // namespace orbendal

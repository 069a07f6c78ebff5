#include "orbendal/views/MonthDayRecords.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEditing.h"
#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/views/DayLists.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Clock.h"

namespace orbendal {

using namespace plat::forms;

namespace {

constexpr qint32 Red = 0x0000FF;
constexpr qint32 PressedBack = 0xC4C400; // red 0, green 196, blue 196
constexpr qint32 PressedFore = 0x00FF00;
const QChar CR(13);

// Which preset box of the settings window fills which field box of a new day.
constexpr int PresetTargets[12] = {5, 4, 14, 15, 16, 8, 9, 10, 7, 12, 6, 0};

Hauptmaske& mainWindow() {
    return Application::current().get<Hauptmaske>();
}

Control* styles(const QString& control) {
    return Application::current().find(QStringLiteral("Styles.") + control);
}

QString twoDigitDay(const QString& caption) {
    return caption.size() == 1 ? QStringLiteral("0") + caption : caption;
}

QString chosenDate(mesviewer& v, int index) {
    const QString sep = om().PlannerDateSeparator;
    return twoDigitDay(v.days(index).caption()) + sep + v.mes.caption() + sep + v.ano.caption();
}

// A day is stored only under a date of the calendar written with a four-digit year.
bool storableDate(const QString& text) {
    return DayDate::parse(text).has_value() && text.size() == 10;
}

void fillTemplate(Hauptmaske& w, const QString& date) {
    DayEntryTransfer::ClearEntryFields(w);
    w.Feld(13).setText(date);
    w.Feld(11).setText(plat::sys::Clock::time().toString(QStringLiteral("hh:mm:ss")));
    const auto day = DayDate::parse(date);
    w.Feld(17).setText(day ? DayDate::weekdayName(*day) : QString());
    mesviewer::SetTypeBoxesEnabled(true);
    w.Typenliste(6).setValue(1);
    w.Feld(2).setText(QString());
    if (Control* note = styles(QStringLiteral("Bemerkung"))) {
        w.Bemerkung.setBackColor(qint32(note->get(QStringLiteral("BackColor")).toLongLong()));
        w.Bemerkung.setTextRTF(note->get(QStringLiteral("TextRTF")).toString());
    }
    Control* first = styles(QStringLiteral("Text1(0)"));
    for (int k = 0; k < 12; ++k) {
        Control* preset = styles(QStringLiteral("Text1(%1)").arg(k));
        if (!preset || !first)
            continue;
        auto& box = w.Feld(PresetTargets[k]);
        box.setText(preset->get(QStringLiteral("Text")).toString());
        box.setBackColor(first->backColor());
        box.setForeColor(first->foreColor());
    }
}

} // namespace

void MonthDayRecords::install(mesviewer& v) {
    // No day is made unless an open file takes writes now; the file's check tells of a change.
    v.Check3d2.holdEnabledTo([] { return DayFile::takesWrites(); });
    v.days.setAll(&Control::onClick, [&v](int i) { cellClicked(v, i); });
    v.days.setAll(&Control::onMouseDown, [&v](int i, int, int, double, double) {
        v.SavedCellBackColor = v.days(i).backColor();
        v.SavedCellForeColor = v.days(i).foreColor();
        v.days(i).setBackColor(PressedBack);
        v.days(i).setForeColor(PressedFore);
    });
    v.days.setAll(&Control::onMouseMove,
                  [&v](int i, int, int, double, double) { v.Label7.setCaption(QString::number(i)); });
    v.days.setAll(&Control::onMouseUp, [&v](int i, int, int, double, double) {
        v.days(i).setBackColor(v.SavedCellBackColor);
        v.days(i).setForeColor(v.SavedCellForeColor);
    });
}

void MonthDayRecords::cellClicked(mesviewer& v, int index) {
    Hauptmaske& w = mainWindow();
    v.Text3.setText(twoDigitDay(v.days(index).caption()));
    v.Label7.setCaption(QString::number(index));
    if (v.creating()) {
        if (w.editOpen())
            return;
        // A day that could not be looked up was told: no second word, no other day shown.
        if (!CreateOrOpenChosenDay(v)) {
            v.BuildMonthGrid();
            return;
        }
    }
    if (w.editOpen())
        return;
    const QString date = chosenDate(v, index);
    const auto found = toDayOnFile(date);
    if (found && found.value())
        DayEntryTransfer::ShowCurrentEntry(w);
    else if (found) // a find that found nothing leaves the main window's day current
        PlannerNotice::show(QStringLiteral("Das Datum exsitiert nicht !"), Red, 2000);
    else if (found.code() != plat::db::ErrorCode::FieldNotFound) // no such column: no day there
        tellCannotShow(date, found.status());
    v.BuildMonthGrid();
}

bool MonthDayRecords::CreateOrOpenChosenDay(mesviewer& v) {
    // Asked before anything of the main window changes; it may make a day.
    if (!DayEditing::fileWritable())
        return true;
    auto& s = om();
    auto& rs = s.DayRs;
    Hauptmaske& w = mainWindow();
    const QString date = chosenDate(v, v.Label7.caption().toInt());
    if (!storableDate(date)) {
        MsgBox(QStringLiteral("Ungültiges Datum: ") + date, vbExclamation);
        return true;
    }
    // Whether the day is there, and the number a new one gets, are read before the template
    // covers the day shown: a read that fails leaves that day shown, with the set on it.
    v.LookUpChosenDay();
    if (w.Label18.caption() == QLatin1String("FOUND"))
        return true;
    if (w.Label18.caption() != QLatin1String("OK"))
        return false;
    const auto last = lastNumber();
    // The last day read may be one another program deleted since: its number is no reason
    // to make no day. Only the file in use stops here.
    if (!last && last.code() != plat::db::ErrorCode::Gone) {
        tellCannotShow(date, last.status());
        return false;
    }
    // The day shown before the template, shown again when no day is made.
    const QString before = rs.isOpen() ? rs.bookmark() : QString();
    w.Image1.setPicture(QImage());
    w.Laufendenummer.setCaption(last ? QString::number(last.value() + 1) : QString());
    DayLists::lockShown(true);
    fillTemplate(w, date);

    if (CheckTypeMarked()) {
        auto st = rs.isOpen() ? rs.addNew()
                              : plat::db::Status(plat::db::ErrorCode::NotOpen,
                                                 QStringLiteral("Die Datenbank ist nicht geöffnet."));
        if (st)
            st = DayEntryTransfer::SaveCurrentEntry(w);
        if (st)
            st = rs.update();
        if (st) {
            ReopenDaysByDate();
            DayLists::reloadShown();
        } else {
            if (rs.isOpen() && rs.editMode() != plat::db::EditMode::None)
                rs.cancelUpdate();
            MsgBox(QStringLiteral("Der neue Tag konnte nicht gespeichert werden: ") + st.message(),
                   vbExclamation);
            DayEntryTransfer::ShowEntryAt(w, before);
        }
    } else {
        DayEntryTransfer::ShowEntryAt(w, before);
    }
    mesviewer::SetTypeBoxesEnabled(false);
    DayLists::lockShown(false);
    return true;
}

plat::db::Result<bool> MonthDayRecords::onFile(const QString& date) {
    auto& s = om();
    if (!s.PlannerDb.isOpen())
        return false;
    // Not the days as read before: another program may have stored or deleted it since.
    auto days = s.PlannerDb.openRecordset(QStringLiteral("SELECT [Numeroatual] FROM [%1] WHERE %2")
                                              .arg(s.DayTableName, DayDate::criterion(date)),
                                          plat::db::RecordsetType::Snapshot);
    if (!days)
        return days.status();
    const bool there = days->recordCount() > 0;
    days->close();
    return there;
}

void MonthDayRecords::tellCannotShow(const QString& date, const plat::db::Status& why) {
    MsgBox(QStringLiteral("Der Tag %1 kann nicht gezeigt werden.\r").arg(date) + why.message(),
           vbOKOnly + vbExclamation);
}

plat::db::Result<bool> MonthDayRecords::toDayOnFile(const QString& date) {
    auto& rs = om().DayRs;
    const QString criterion = DayDate::criterion(date);
    const auto find = [&rs, &criterion]() -> plat::db::Result<bool> {
        if (!rs.isOpen() || rs.recordCount() == 0)
            return false;
        if (auto st = rs.findFirst(criterion); !st)
            return st;
        return !rs.noMatch();
    };
    auto found = find();
    if (!found || found.value())
        return found;
    // Stored by another program since the days were read: they are read again to take it in.
    const auto there = onFile(date);
    if (!there || !there.value())
        return there;
    if (auto st = ReopenDaysByDate(); !st)
        return st;
    return find();
}

plat::db::Result<qint64> MonthDayRecords::lastNumber() {
    const auto& rs = om().DayRs;
    if (!rs.isOpen() || rs.recordCount() == 0)
        return qint64(0);
    // On a copy of the day set: the set the main window shows stays on its day.
    auto days = rs.clone();
    if (!days)
        return days.status();
    if (auto st = days->moveLast(); !st)
        return st;
    plat::db::Status read;
    const QVariant number = days->value(QStringLiteral("Numeroatual"), &read);
    if (!read)
        return read;
    return number.toString().trimmed().toLongLong();
}

bool MonthDayRecords::CheckTypeMarked() {
    Hauptmaske& w = mainWindow();
    for (int k = 0; k < 7; ++k)
        if (w.Typenliste(k).value() == 1)
            return true;
    MsgBox(QStringLiteral("Keine Typenoption markiert.") + CR +
               QStringLiteral("Wälen Sie eine Typenoption um zu speichern"),
           vbCritical, QStringLiteral("TYP felht."));
    return false;
}

plat::db::Status MonthDayRecords::ReopenDaysByDate() {
    return DayNavigation::SortDaysByDate(mainWindow());
}

} // namespace orbendal

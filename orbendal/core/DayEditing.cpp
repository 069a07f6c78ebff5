#include "orbendal/core/DayEditing.h"

#include "orbendal/core/DayDate.h"
#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/FreeFields.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/HourFinder.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/settings/Message.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/RichTextActions.h"
#include "platform/shared/FileWritable.h"
#include "platform/shared/OtherChange.h"
#include "platform/system/Clock.h"

#include <QScopeGuard>

namespace orbendal {

using namespace plat::forms;

namespace {

constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Black = 0x000000;
constexpr qint32 Red = 0x0000FF;
const QChar CR(13);

// The columns of the field boxes Feld(0)..Feld(17). A free field's box takes its hint and
// its code from the free-field table; the other boxes have a hint of their own or none.
struct FieldInfo {
    const char* column; // size looked up under this name ("" = a date text of 10)
    const char* hint;   // for boxes that are not free fields; "" = the hint line stays
};

// clang-format off
const FieldInfo Fields[18] = {
    {"Chave", ""},        {"Titulo", "Titel des Eintrags"},
    {"Firma", ""},        {"Departamento", "Bilddatei des Eintrags"},
    {"Sobrenome", ""},    {"Nome", ""},
    {"Rua", ""},          {"Estado", ""},
    {"Bairro", ""},       {"CEP", ""},
    {"Cidade", ""},       {"CodigoPais", "Letzte Änderung"},
    {"Pais", ""},         {"", "Datum des Eintrags"},
    {"Telefone", ""},     {"Telefax", ""},
    {"Telex", ""},        {"Celular", "Wochentag (Auto)"},
};
// clang-format on

int freeFieldOf(int i) {
    return i >= 0 && i < 18 ? FreeFields::number(QString::fromLatin1(Fields[i].column)) : 0;
}

void setBrowseLocks(Hauptmaske& w, bool enabled) {
    for (CommandButton* b : {&w.AdresseLoeschen, &w.EinzNachvorne, &w.EinznachHinten, &w.Command2,
                             &w.Command3D15, &w.Command3D16})
        b->setEnabled(enabled);
}

void endEditLook(Hauptmaske& w) {
    w.AdresseAendern.setWidth(w.AdresseAendern.width() * 2);
    w.AdresseAendern.setCaption(QString::fromUtf8(Hauptmaske::EditCaption));
    w.AdresseAendernAbbruch.setEnabled(false);
    w.AdresseAendernAbbruch.setCancel(false);
}

bool refuseReadOnly() {
    if (!om().ReadOnly)
        return false;
    MsgBox(QStringLiteral("Die Datenbank ist schreibgeschützt: Tage können nur angezeigt werden."),
           vbExclamation);
    return true;
}

void beginEdit(Hauptmaske& w) {
    w.AdresseAendern.setWidth(w.AdresseAendern.width() / 2);
    w.AdresseAendern.setCaption(QStringLiteral("OK"));
    DayEditing::SetDayEditMode(w, true);
    w.AdresseAendernAbbruch.setCancel(true);
    w.AdresseAendernAbbruch.setEnabled(true);
    w.Command2.setEnabled(false);
    w.Command3D15.setEnabled(false);
    w.Command3D16.setEnabled(false);
    DayEntryTransfer::ShowEntryPosition(w);
    auto* stamp = Application::current().find(QStringLiteral("Styles.Check3d2"));
    if (stamp && stamp->get(QStringLiteral("Value")).toInt() == 1)
        w.Feld(11).setText(plat::sys::Clock::now().toString(QStringLiteral("hh:mm:ss  MM-dd-yyyy")));
    w.AdresseLoeschen.setEnabled(false);
    w.EinzNachvorne.setEnabled(false);
    w.EinznachHinten.setEnabled(false);
    w.Bemerkung.setFocus();
    DayEditing::acharhora(w);
    if (w.views.editOpened)
        w.views.editOpened(true);
}

// Another planner deleted the day being edited: the edit ends, and its way back to the day
// finds it gone, says so and shows the day now at its place.
void dayGone(Hauptmaske& w) {
    om().DayRs.cancelUpdate();
    DayEditing::cancel(w);
}

// A column of the day shown as last read (DayEntryTransfer::BackToShownDay reads it now).
QString shownColumn(int ordinal) {
    const auto defs = om().DayRs.fieldDefs();
    return ordinal < defs.size() ? om().ShownDay.text(defs[ordinal].name) : QString();
}

void saveEdit(Hauptmaske& w) {
    auto& s = om();
    if (!DayEditing::CheckTypeMarked(w) || !DayEditing::fileWritable())
        return;
    const QString date = w.Feld(13).text();
    if (!DayDate::parse(date)) {
        MsgBox(QStringLiteral("Ungültiges Datum: ") + date, vbExclamation);
        return;
    }
    if (s.DayRs.editMode() == plat::db::EditMode::None) {
        // The edit is stored into the day it began from, as the file holds it now, and into
        // no other; the boxes keep what was typed.
        auto st = s.ShownDay.now(s.DayRs).status();
        if (st)
            st = s.DayRs.edit();
        if (st.code() == plat::db::ErrorCode::Gone) {
            dayGone(w);
            return;
        }
        if (!st) {
            MsgBox(QStringLiteral("Der Tag konnte nicht gespeichert werden: ") + st.message() + CR +
                       QStringLiteral("Ihre Eingaben bleiben erhalten."),
                   vbExclamation);
            return;
        }
    }
    // Whatever fails, the edit stays open with everything typed, so nothing is lost.
    if (!DayEntryTransfer::SaveCurrentEntry(w)) {
        MsgBox(QStringLiteral("Modificação cancelada - error de formato ") + CR);
        return;
    }
    auto st = s.DayRs.update();
    using plat::shared::OtherChange;
    if (st.code() == plat::db::ErrorCode::ChangedByOther) {
        // Nothing is written until the user has chosen which version stays.
        switch (OtherChange::askWhichStays()) {
        case OtherChange::Choice::TakeTheirs:
            DayEditing::cancel(w);
            return;
        case OtherChange::Choice::GoOnEditing:
            return;
        case OtherChange::Choice::KeepMine:
            st = s.DayRs.acceptOtherChange();
            if (st)
                st = s.DayRs.update();
            break;
        }
    }
    if (st.code() == plat::db::ErrorCode::Gone) {
        dayGone(w);
        return;
    }
    if (!st) {
        MsgBox(QStringLiteral("Der Tag konnte nicht gespeichert werden: ") + st.message() + CR +
                   QStringLiteral("Ihre Eingaben bleiben erhalten."),
               vbExclamation);
        return;
    }
    endEditLook(w);
    w.Label27.setCaption(QString::number(w.Label27.caption().toInt() + 1));
    DayEditing::SetDayEditMode(w, false);
    setBrowseLocks(w, true);
    DayEntryTransfer::ShowCurrentEntry(w);
    if (w.Command2.caption() == QLatin1String("Heute"))
        w.Command2.setEnabled(false);
    if (w.views.editOpened)
        w.views.editOpened(false);
    if (w.views.daysChanged)
        w.views.daysChanged(false);
    DayFile::makePendingDay(w);
}

} // namespace

QString DayEditing::fieldHint(int i) {
    if (const int n = freeFieldOf(i))
        return FreeFields::hint(n);
    return i >= 0 && i < 18 ? QString::fromUtf8(Fields[i].hint) : QString();
}

QString DayEditing::fieldCode(int i) {
    return FreeFields::code(freeFieldOf(i));
}

void DayEditing::editClicked(Hauptmaske& w) {
    auto& rs = om().DayRs;
    if (w.editOpen()) {
        saveEdit(w);
        return;
    }
    if (!rs.isOpen() || rs.recordCount() == 0 || refuseReadOnly())
        return;
    // The edit begins from the day shown, whatever moved the set since, as the file holds
    // it now: one it cannot read begins nothing.
    if (!DayEntryTransfer::BackToShownDay(w, QStringLiteral("Der Tag kann nicht bearbeitet werden.")))
        return;
    if (auto st = rs.edit(); !st) {
        MsgBox(QStringLiteral("Der Tag kann nicht bearbeitet werden.\r") + st.message(), vbExclamation);
        return;
    }
    // The window shows the day as the edit read it, so what is saved is this day's.
    if (!DayEntryTransfer::ShowCurrentEntry(w)) {
        rs.cancelUpdate();
        return;
    }
    beginEdit(w);
}

void DayEditing::cancel(Hauptmaske& w) {
    auto& s = om();
    if (!w.editOpen())
        return;
    w.AdresseAendernAbbruch.setCancel(false);
    SetDayEditMode(w, false);
    w.AdresseLoeschen.setEnabled(true);
    if (s.DayRs.editMode() != plat::db::EditMode::None)
        s.DayRs.cancelUpdate();
    setBrowseLocks(w, true);
    // Back to the day as stored; one that cannot be read now shows as the edit began on it,
    // never with what was typed.
    if (!DayEntryTransfer::BackToShownDay(w, QStringLiteral("Der Tag kann nicht gezeigt werden.")))
        DayEntryTransfer::ShowKeptDay(w);
    endEditLook(w);
    if (w.Command2.caption() == QLatin1String("Heute"))
        w.Command2.setEnabled(false);
    DayEntryTransfer::ShowEntryPosition(w);
    if (w.views.editOpened)
        w.views.editOpened(false);
    if (!s.dayTableOpen() && !s.OpenFailure.isEmpty())
        leaveDamagedFile(w);
    DayFile::makePendingDay(w);
}

bool DayEditing::fileWritable() {
    auto& s = om();
    return plat::shared::fileWritable(s.PlannerDb.path(), s.OpenFailure);
}

void DayEditing::leaveDamagedFile(Hauptmaske& w) {
    w.setEntryCommands(false);
    DayEntryTransfer::ShowNoEntry(w);
    // No day is made in the file left; the word why came with the leaving.
    PlannerNotice::withdraw(DayNavigation::todayMissingNotice());
}

void DayEditing::remove(Hauptmaske& w) {
    auto& s = om();
    auto& rs = s.DayRs;
    if (!rs.isOpen() || rs.recordCount() == 0) {
        MsgBox(QStringLiteral("Es exsitiert kein Datensatz mehr !") + CR +
                   QStringLiteral("Löschen nicht möglich."),
               vbOKOnly, QStringLiteral("Apagar"));
        return;
    }
    if (refuseReadOnly() || !fileWritable())
        return;
    // The question names the day shown as the file holds it now.
    const QString cannot = QStringLiteral("Der Tag kann nicht gelöscht werden.");
    if (!DayEntryTransfer::BackToShownDay(w, cannot))
        return;
    const QString question = QStringLiteral("Sind Sie sicher dass sie folgenden Datensatz löschen wollen") +
                             CR + CR + shownColumn(13) + CR + shownColumn(17) + CR + shownColumn(11) + CR +
                             CR + QStringLiteral("Titel: ") + shownColumn(1) + CR + CR +
                             QStringLiteral("Aktuellen Datensatz löschen ?");
    const bool yes = MsgBox(question, vbYesNo + vbCritical, QStringLiteral("Löschen")) == vbYes;
    // A day that came due meanwhile waited for the answer; it is made now, once.
    const auto pendingDay = qScopeGuard([&w] { DayFile::makePendingDay(w); });
    // The day the question named, wherever the set went while it was open.
    if (!yes || !DayEntryTransfer::BackToShownDay(w, cannot))
        return;
    if (auto st = rs.deleteRecord(); !st) {
        MsgBox(QStringLiteral("Der Tag konnte nicht gelöscht werden: ") + st.message(), vbExclamation);
        DayEntryTransfer::ShowCurrentEntry(w);
        return;
    }
    // The day before is shown, or no day when it cannot be read now.
    auto st = rs.movePrevious();
    if (st && rs.bof())
        st = rs.moveFirst();
    if (st || st.code() == plat::db::ErrorCode::NoCurrentRecord)
        DayEntryTransfer::ShowCurrentEntry(w);
    else
        DayEntryTransfer::cannotShow(w, st);
    PlannerSound::playDelete();
    if (rs.recordCount() == 0)
        DayEntryTransfer::ShowNoEntry(w);
    if (w.views.daysChanged)
        w.views.daysChanged(true);
}

void DayEditing::SetDayEditMode(Hauptmaske& w, bool flag) {
    for (int k = 0; k < 7; ++k)
        w.Typenliste(k).setEnabled(flag);
    om().DayEditMode = flag;
}

bool DayEditing::CheckTypeMarked(Hauptmaske& w) {
    for (int k = 0; k < 7; ++k)
        if (w.Typenliste(k).value() == 1)
            return true;
    MsgBox(QStringLiteral("Kein TYP markiert.") + CR + QStringLiteral("Ein TYP muss markiert sein"),
           vbCritical, QStringLiteral("Fehlende Daten"));
    return false;
}

void DayEditing::defineTypeNames(Hauptmaske& w) {
    w.Command3D12.setVisible(false);
    for (int k = 0; k < 7; ++k)
        w.typeNameBox(k).setVisible(true);
    w.Command3D6.setVisible(true);
    w.Command3D7.setVisible(true);
}

namespace {
void closeTypeNames(Hauptmaske& w) {
    for (int k = 0; k < 7; ++k)
        w.typeNameBox(k).setVisible(false);
    w.Command3D12.setVisible(true);
    w.Command3D6.setVisible(false);
    w.Command3D7.setVisible(false);
    DayEditing::toggleTypePanel(w);
}
} // namespace

void DayEditing::takeTypeNames(Hauptmaske& w) {
    for (int k = 0; k < 7; ++k)
        w.Typenliste(k).setCaption(w.typeNameBox(k).text());
    closeTypeNames(w);
}

void DayEditing::discardTypeNames(Hauptmaske& w) {
    for (int k = 0; k < 7; ++k)
        w.typeNameBox(k).setText(w.Typenliste(k).caption());
    closeTypeNames(w);
}

void DayEditing::toggleTypePanel(Hauptmaske& w) {
    if (w.Panel3D5.visible()) {
        w.Panel3D5.setVisible(false);
    } else {
        w.Panel3D5.move(w.Bemerkung.left() + w.Bemerkung.width() - w.Panel3D5.width() - 30,
                        w.Bemerkung.top());
        w.Panel3D5.setVisible(true);
    }
    PlannerSound::PlayClickSound();
}

void DayEditing::fieldGotFocus(Hauptmaske& w, int i) {
    if (const QString code = fieldCode(i); !code.isEmpty())
        w.Label9.setCaption(code);
    if (const QString hint = fieldHint(i); !hint.isEmpty())
        w.Panel3D3.setCaption(hint);
    if (!om().DayEditMode) {
        // Outside an edit the boxes take no typing.
        w.AdresseAendern.setFocus();
        return;
    }
    om().SavedFieldForeColor = w.Feld(i).foreColor();
    om().SavedFieldBackColor = w.Feld(i).backColor();
    w.Feld(i).setBackColor(White);
    w.Feld(i).setForeColor(Black);
}

void DayEditing::fieldLostFocus(Hauptmaske& w, int i) {
    if (!om().DayEditMode)
        return;
    w.Feld(i).setBackColor(om().SavedFieldBackColor);
    w.Feld(i).setForeColor(om().SavedFieldForeColor);
}

void DayEditing::fieldChanged(Hauptmaske& w, int i) {
    int limit = 10;
    if (*Fields[i].column) {
        const auto& rs = om().DayRs;
        limit = 0;
        if (rs.isOpen())
            for (const auto& def : rs.fieldDefs())
                if (def.name.compare(QString::fromLatin1(Fields[i].column), Qt::CaseInsensitive) == 0)
                    limit = def.size;
    }
    auto& box = w.Feld(i);
    const QString text = box.text();
    if (limit <= 0 || text.size() <= limit)
        return;
    PlannerNotice::show(QStringLiteral("Dieses Feld verfügt über nur %1 Zeichen.").arg(limit), Red, 2000);
    box.setText(text.left(limit));
    box.setSelStart(limit);
}

void DayEditing::noteMouseDown(Hauptmaske& w, int button) {
    if (button == vbRightButton) {
        if (!w.editOpen())
            return;
        if (w.Bemerkung.selLength() == 0) {
            MsgBox(QStringLiteral("Bitte erst den Text auswählen "), vbExclamation,
                   QStringLiteral("Rechter Mouse Knopf"));
            return;
        }
        RichTextActions::chooseSelectionFont(w.Bemerkung, w.cdlStandard);
    } else if (button == vbMiddleButton) {
        const auto printed =
            RichTextActions::print(w.Bemerkung, w.cdlStandard, QStringLiteral("Imprimir pagina atual"));
        if (printed == RichTextActions::PrintResult::Failed)
            MsgBox(QStringLiteral("Die Bemerkung konnte nicht gedruckt werden: ") +
                       RichTextActions::printFailure(),
                   vbExclamation, QStringLiteral("Mouse Knopf Mitte !"));
    }
}

void DayEditing::acharhora(Hauptmaske& w) {
    const QDateTime now = plat::sys::Clock::now();
    const bool isToday = w.Feld(13).text() == DayDate::text(now.date(), om().PlannerDateSeparator);
    const QString time = now.toString(QStringLiteral("hh:mm:ss"));
    const auto found = HourFinder::find(w.Bemerkung.text(), time, isToday);
    if (found.selStart < 0)
        return;
    for (int at : found.stamps) {
        w.Bemerkung.setSelStart(at);
        w.Bemerkung.setSelLength(2);
        w.Bemerkung.setSelText(time.mid(3, 2));
    }
    w.Bemerkung.setFocus();
    w.Bemerkung.setSelStart(found.selStart);
    w.Bemerkung.setSelLength(found.selLength);
}

} // namespace orbendal

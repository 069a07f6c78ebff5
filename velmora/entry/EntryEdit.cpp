#include "velmora/entry/EntryEdit.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/OtherChange.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/entry/Form2.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/Selektierung.h"

namespace velmora {

using namespace plat::forms;

namespace {

const QString kEdit = QStringLiteral("&Bearbeiten");

void browseControlsAfterEdit() {
    EntryCommon::enable({"EinzNachvorne", "EinznachHinten", "Command3D8", "Command3D15", "Command3D16",
                         "menumaladata", "menuauto", "menusilabas"},
                        true);
    EntryCommon::enable({"Menucolar", "menuapagar"}, false);
    EntryCommon::show({"SSCommand8", "SSCommand9"}, false);
    EntryCommon::enableLettersList(true);
}

} // namespace

void EntryEdit::AdresseAendernClick() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (EntryCommon::privacyShown() || s.isReadOnly())
        return;
    s.SavedSortField = s.SortField;
    // An open entry is saved, or told why not, also once its file was found damaged and
    // closed under it.
    if (hm.AdresseAendern.caption() != kEdit)
        save();
    else if (s.AddressRs.isOpen() && s.AddressRs.recordCount() > 0)
        start();
    hm.AdresseAendern.setMousePointer(vbArrow);
}

void EntryEdit::start() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    // The entry the window shows, as the file holds it now, is the one opened; the boxes
    // show it once, as the edit reads it.
    if (!BackOnShownEntry())
        return;
    s.KeptEntryNumber = s.Shown.text(QStringLiteral("Laufendenummer"));
    s.SavedBookmark = s.AddressRs.bookmark();
    // The edit reads the row as stored now; saving later compares with it.
    if (const auto st = s.AddressRs.edit(); !st) {
        if (st.code() == plat::db::ErrorCode::Gone)
            entryGone();
        else
            EntryCommon::report(QStringLiteral("Der Eintrag kann nicht bearbeitet werden."), st);
        return;
    }
    // The mask shows the entry as the edit read it, so what is saved later is this entry's.
    RecordToMask();
    hm.AdresseAendern.setMousePointer(vbHourglass);
    hm.AdresseAendernAbbruch.setEnabled(true);
    EntryCommon::enable(
        {"NeueAdresseAbbruch", "Command3D15", "Command3D16", "menumaladata", "menuauto", "menusilabas"},
        false);
    EntryCommon::enable({"Menucolar", "menuapagar", "Command1"}, true);
    hm.AdresseAendern.setWidth(hm.AdresseAendern.width() / 2);
    hm.AdresseAendern.setCaption(QStringLiteral("OK"));
    EntryCommon::show({"SSCommand4", "SSCommand6", "Command3D2"}, true);
    EntryCommon::show({"SSCommand8"}, !hm.Text9.text().isEmpty());
    EntryCommon::show({"SSCommand9"}, !hm.Text10.text().isEmpty());
    ShowRecordPosition();
    EditState::ShowEditToolImages();
    EditState::SetEditMode(true);
    EntryCommon::enable({"NeueAdresse", "AdresseLoeschen", "NachAdresseSuchen", "EinzNachvorne",
                         "EinznachHinten", "Command3D8", "Command5", "Text1"},
                        false);
    EntryCommon::enableLettersList(false);
    hm.feld(0).setFocus();
    hm.AdresseAendern.setMousePointer(vbArrow);
    Form2::showFor(true);
}

QString EntryEdit::selectionFilter() {
    // The list shown again after a store is the list the window uses: a selection that was
    // refused, found nothing or was switched off left it whole.
    return Selektierung::filterInForce();
}

bool EntryEdit::storeRow(bool newEntry) {
    // Refused, the entry stays open as typed.
    if (!EntryCommon::addressFileWritable())
        return false;
    auto& hm = EntryCommon::main();
    const QString oldDatum = hm.Datum.caption(), oldZeit = hm.Zeit.caption();
    const QString oldRecdate = hm.recdate.caption(), oldRectime = hm.rectime.caption();
    if (newEntry) {
        hm.recdate.setCaption(EntryCommon::dateText());
        hm.rectime.setCaption(EntryCommon::timeText());
    }
    hm.Datum.setCaption(EntryCommon::dateText());
    hm.Zeit.setCaption(EntryCommon::timeText());
    auto restore = [&] {
        hm.Datum.setCaption(oldDatum);
        hm.Zeit.setCaption(oldZeit);
        hm.recdate.setCaption(oldRecdate);
        hm.rectime.setCaption(oldRectime);
    };
    // A failed store keeps the row open, so the user can correct the entry or cancel.
    if (!MaskToRecordOrReport()) {
        restore();
        return false;
    }
    plat::db::Recordset& rs = vm().AddressRs;
    auto st = rs.update();
    if (!newEntry && st.code() == plat::db::ErrorCode::ChangedByOther) {
        // Nothing is written until the user has chosen which version stays.
        using plat::shared::OtherChange;
        const OtherChange::Choice choice = OtherChange::askWhichStays();
        if (choice == OtherChange::Choice::TakeTheirs) {
            restore();
            AdresseAendernAbbruchClick();
            return false;
        }
        if (choice != OtherChange::Choice::KeepMine) {
            restore();
            return false;
        }
        st = rs.acceptOtherChange();
        if (st)
            st = rs.update();
    }
    if (!newEntry && st.code() == plat::db::ErrorCode::Gone) {
        // The way back to the entry meets its loss, says so and shows the list without it.
        restore();
        rs.cancelUpdate();
        AdresseAendernAbbruchClick();
        return false;
    }
    if (!st) {
        restore();
        EntryCommon::report(QStringLiteral("Der Eintrag konnte nicht gespeichert werden."), st);
        return false;
    }
    return true;
}

void EntryEdit::entryGone() {
    // The show meets the loss: it says so and shows the entry now at that place.
    vm().SavedBookmark.clear();
    RecordToMask();
}

void EntryEdit::save() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (!EditState::CheckEntryType())
        return;
    // The save writes by the key the edit read: it must be the entry the window shows.
    if (!ShownEntryNow())
        return;
    s.KeptEntryNumber = s.Shown.text(QStringLiteral("Laufendenummer"));
    hm.AdresseAendern.setMousePointer(vbHourglass);
    if (!storeRow(false))
        return;
    hm.AdresseAendern.setWidth(hm.AdresseAendern.width() * 2);
    hm.AdresseAendern.setCaption(kEdit);
    EntryCommon::reopenSecondAddressDb();

    QString filter = selectionFilter();
    QString sort = s.SavedSortField;
    if (hm.InfoTipo.caption() != QStringLiteral("Alle Einträge")) {
        s.RecordFilter = QStringLiteral("[Typ] like '%1'").arg(s.TypeFilterPattern);
        filter = s.RecordFilter;
        sort = s.SortField;
    }
    // A list the file cannot give now is said once; the set stays on the stored entry.
    const auto rebuilt = EntryCommon::rebuildAddressRs(filter, sort);
    if (!rebuilt)
        EntryCommon::report(QStringLiteral("Die Adressliste konnte nicht neu aufgebaut werden."), rebuilt);
    else if (EntryCommon::findEntryRead(s.AddressRs, s.KeptEntryNumber) == Found::No) {
        QString text = QStringLiteral("Datensatz kann nicht gefunden werden !");
        if (hm.ctl<Frame>(QStringLiteral("Selektiert")).caption() == QStringLiteral("Selektierung aktiv"))
            text += QStringLiteral("\rDatensatz ausserhalb der Selektierung\r") +
                    hm.ctl<Label>(QStringLiteral("Label19")).caption();
        MsgBox(text, vbOKOnly);
    }
    EditState::SetEditMode(false);
    EntryCommon::enable({"AdresseLoeschen", "NachAdresseSuchen", "Command5", "Text1", "NeueAdresse"}, true);
    if (rebuilt)
        RecordToMask();
    else
        StoredEntryToMask();
    EntryCommon::markLettersStale();
    EditState::ShowBrowseToolImages();
    browseControlsAfterEdit();
}

void EntryEdit::AdresseAendernAbbruchClick() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (hm.AdresseAendern.width() < 1900)
        hm.AdresseAendern.setWidth(hm.AdresseAendern.width() * 2);
    EntryCommon::enable({"AdresseLoeschen", "NachAdresseSuchen", "Command5", "Text1", "NeueAdresse"}, true);
    if (s.AddressRs.isOpen() && s.AddressRs.editMode() != plat::db::EditMode::None)
        s.AddressRs.cancelUpdate();
    browseControlsAfterEdit();
    hm.AdresseAendern.setCaption(kEdit);
    // Back to the entry as the file holds it; when it cannot be read, as it was shown.
    if (s.Shown.isEmpty())
        RecordToMask();
    else
        BackToShownEntry();
    EditState::ShowBrowseToolImages();
    EditState::SetEditMode(false);
    hm.AdresseAendern.setFocus();
    EntryCommon::afterEditOfDamagedFile();
}

void EntryEdit::AdresseAendernMouseMove() {
    EntryCommon::setStatus(MainWindowMode::editHint(MainWindowMode::changeOpen(EntryCommon::main())));
}

void EntryEdit::AdresseAendernAbbruchMouseMove() {
    if (MainWindowMode::changeOpen(EntryCommon::main()))
        EntryCommon::setStatus(QStringLiteral("Bearbeitung abbrechen"));
}

} // namespace velmora

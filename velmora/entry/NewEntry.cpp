/*
 * Runs the life of a new entry in the main window: open prepares an empty row and the mask, store
 * writes it, and the abort handler drops it. One button both starts and stores, and its caption
 * tells which of the two a click means. open switches the controls to editing and shows the quick
 * entry window; store and abort both switch them back and refill the mask. The saved sort field
 * and the kept entry number carry the list order and the position across the rebuild that follows
 * storing.
 */
#include "velmora/entry/NewEntry.h"

#include "platform/db/Criteria.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/entry/EntryEdit.h"
#include "velmora/entry/EntryState.h"
#include "velmora/entry/Form2.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

using namespace plat::forms;

namespace {

const QString kNew = QStringLiteral("&Neu");

// The presets of a new entry: the box, the settings window's preset box and the one
// special word the preset may be.
struct Preset {
    int feld;
    const char* preset;
    int presetIndex;
    const char* word; // "Jetzt" = the time, "Heute" = the date
};
// Index -1 marks a control addressed by name alone, the others are elements of the prefeld array.
// Only boxes 1 and 13 have a word that is replaced.
constexpr Preset kPresets[] = {
    {0, "prefeld", 0, nullptr},  {1, "prefeld", 1, "Jetzt"},  {2, "prefeld", 2, nullptr},
    {13, "prefeld", 3, "Heute"}, {10, "Text15", -1, nullptr}, {7, "Text16", -1, nullptr},
    {12, "Text17", -1, nullptr}, {6, "Text20", -1, nullptr},  {8, "Text21", -1, nullptr},
};

QString presetText(const Preset& p) {
    Form* config = Application::current().byName(QStringLiteral("config"));
    Control* c = config ? config->control(QString::fromLatin1(p.preset), p.presetIndex) : nullptr;
    // Without the settings window or the control the preset is empty, and the box is then set to
    // an empty text.
    return c ? c->get(QStringLiteral("Text")).toString() : QString();
}

void fillPresets(Hauptmaske& hm) {
    const bool selection =
        hm.ctl<Frame>(QStringLiteral("Selektiert")).caption() == QStringLiteral("Selektierung aktiv");
    auto& state = EntryState::of(hm);
    ++state.UserInput;
    for (const Preset& p : kPresets) {
        QString text = presetText(p);
        // While a selection is active, box 0 takes the text of Label19 and its own preset is
        // ignored. A word counts only in its own box: "Heute" as the preset of box 2 is entered
        // literally.
        if (p.feld == 0 && selection)
            text = hm.ctl<Label>(QStringLiteral("Label19")).caption();
        else if (p.word && text == QLatin1String("Jetzt") && p.feld == 1)
            text = EntryCommon::timeText();
        else if (p.word && text == QLatin1String("Heute") && p.feld == 13)
            text = EntryCommon::dateText();
        hm.feld(p.feld).setText(text);
    }
    --state.UserInput;
}

void browseControlsAfterNew() {
    // The counterpart of the switching done in open; a control disabled there needs its entry
    // here, or it stays disabled after storing or aborting.
    EntryCommon::enable({"AdresseLoeschen", "NachAdresseSuchen", "Command5", "Text1", "AdresseAendern",
                         "EinzNachvorne", "EinznachHinten", "Command3D8", "Command3D15", "Command3D16",
                         "menumaladata", "menuauto", "menusilabas"},
                        true);
    EntryCommon::enable({"Menucolar", "menuapagar"}, false);
    EntryCommon::show({"SSCommand8", "SSCommand9"}, false);
    EntryCommon::enableLettersList(true);
}

} // namespace

void NewEntry::NeueAdresseClick() {
    auto& hm = EntryCommon::main();
    if (EntryCommon::privacyShown() || vm().isReadOnly())
        return;
    // The caption is the only record of the state here, so open, store and the abort handler must
    // keep its text exact.
    if (hm.NeueAdresse.caption() == QStringLiteral("Speichern"))
        store();
    else
        open();
}

void NewEntry::open() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (!s.AddressRs.isOpen())
        return;
    hm.NeueAdresse.setMousePointer(vbHourglass);
    // store rebuilds the list with this saved sort field.
    s.SavedSortField = s.SortField;
    s.SavedBookmark = s.AddressRs.recordCount() > 0 ? s.AddressRs.bookmark() : QString();
    hm.LaufendeNummer.setCaption(QString());
    hm.AdresseAendernAbbruch.setEnabled(false);
    hm.NeueAdresseAbbruch.setEnabled(true);
    EntryCommon::enable({"Command3D15", "Command3D16", "EinzNachvorne", "EinznachHinten", "menumaladata",
                         "menuauto", "menusilabas"},
                        false);
    EntryCommon::enable({"Menucolar", "menuapagar", "Command1"}, true);
    EntryCommon::enableLettersList(false);
    EditState::ShowEditToolImages();
    // The button gives up half its width while the entry is open; both ways out double it again.
    hm.NeueAdresse.setWidth(hm.NeueAdresse.width() / 2);
    hm.NeueAdresse.setCaption(QStringLiteral("Speichern"));
    EntryCommon::show({"SSCommand4", "SSCommand6", "Command3D2"}, true);
    for (CommandButton* b : {&hm.SSCommand2, &hm.SSCommand7, &hm.SSCommand5})
        b->setPicture(hm.Leerbild.picture());
    hm.Command3D2.setPicture(hm.Image6.picture());
    EditState::SetEditMode(true);
    ShowRecordPosition();
    // Clearing comes before the presets, which it would otherwise wipe out.
    ClearMask();
    fillPresets(hm);
    hm.Typenliste(6).setValue(1);
    // The number shown is a forecast, the last row's number plus one: 41 gives 42. With no rows,
    // or a number that cannot be read, the label stays empty. This moves the current record, so it
    // has to be done before addNew starts the new row.
    if (s.AddressRs.recordCount() > 0 && s.AddressRs.moveLast()) {
        if (const auto n = EntryCommon::wholeNumber(s.AddressRs.text(QStringLiteral("Laufendenummer"))))
            hm.LaufendeNummer.setCaption(QString::number(*n + 1));
    }
    s.AddressRs.addNew();
    hm.feld(0).setFocus();
    EntryCommon::enable(
        {"AdresseLoeschen", "NachAdresseSuchen", "Command5", "Text1", "AdresseAendern", "Command3D8"}, false);
    hm.NeueAdresse.setMousePointer(vbArrow);
    // Comes last because the window is modal: the row is already open and the presets are in place
    // when its OK writes into the boxes.
    Form2::showFor(false);
    hm.NeueAdresse.setMousePointer(vbArrow);
}

void NewEntry::store() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (!EditState::CheckEntryType()) {
        hm.NeueAdresse.setMousePointer(vbArrow);
        return;
    }
    // The duplicate check is optional. An answer of 0 ends here with the entry still open, so the
    // names can be changed and stored again.
    if (EntryCommon::option("SSCheck2")) {
        verseexiste();
        if (EntryState::of(hm).DuplicateCheckAnswer == 0)
            return;
    }
    hm.NeueAdresse.setMousePointer(vbHourglass);
    // On failure the caption stays "Speichern" and edit mode stays on, so the next click tries
    // again.
    if (!EntryEdit::storeRow(true)) {
        hm.NeueAdresse.setMousePointer(vbArrow);
        return;
    }
    hm.NeueAdresse.setWidth(hm.NeueAdresse.width() * 2);
    hm.NeueAdresse.setCaption(kNew);
    // The number the database gave the row, read from the stored row itself.
    s.AddressRs.setBookmark(s.AddressRs.lastModified());
    // Read before the rebuild, because afterwards this number is the means of finding the entry in
    // the new set.
    s.KeptEntryNumber = s.AddressRs.text(QStringLiteral("Laufendenummer"));
    EntryCommon::reopenSecondAddressDb();

    // A list the file cannot give now is said once; the set stays on the stored entry.
    const auto rebuilt = EntryCommon::rebuildAddressRs(EntryEdit::selectionFilter(), s.SavedSortField);
    if (!rebuilt)
        EntryCommon::report(QStringLiteral("Die Adressliste konnte nicht neu aufgebaut werden."), rebuilt);
    else if (EntryCommon::findEntryRead(s.AddressRs, s.KeptEntryNumber) == Found::No)
        MsgBox(QStringLiteral("Cadastro não pode ser encontrado !"), vbOKOnly);
    hm.LaufendeNummer.setCaption(s.AddressRs.text(QStringLiteral("Laufendenummer")));
    EntryCommon::markLettersStale();
    hm.Label9.setCaption(QStringLiteral("REPLAY ON"));
    // One below the stored number: entry 42 puts 41 here.
    if (const auto n = EntryCommon::wholeNumber(hm.LaufendeNummer.caption()))
        hm.dataold.setCaption(QString::number(*n - 1));
    // After a failed rebuild the mask is filled from the stored entry instead of from the list's
    // current record.
    if (rebuilt)
        RecordToMask();
    else
        StoredEntryToMask();
    ShowRecordPosition();
    EditState::ShowBrowseToolImages();
    EditState::SetEditMode(false);
    browseControlsAfterNew();
    hm.NeueAdresse.setMousePointer(vbArrow);
}

void NewEntry::NeueAdresseAbbruchClick() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    hm.NeueAdresseAbbruch.setMousePointer(vbHourglass);
    hm.NeueAdresse.setCaption(kNew);
    // The width test keeps the button from growing on a call when it is already wide: 950 becomes
    // 1900, while 1900 stays.
    if (hm.NeueAdresse.width() < 1900)
        hm.NeueAdresse.setWidth(hm.NeueAdresse.width() * 2);
    EditState::SetEditMode(false);
    EntryCommon::enable({"AdresseLoeschen", "NachAdresseSuchen", "Command5", "Text1", "AdresseAendern"},
                        true);
    // The pending row must be dropped before the mask is refilled from the recordset, and
    // cancelUpdate is called only when an edit is pending.
    if (s.AddressRs.isOpen() && s.AddressRs.editMode() != plat::db::EditMode::None)
        s.AddressRs.cancelUpdate();
    // Back to the entry shown before, as the file holds it; when it cannot be read, as it was.
    if (!s.Shown.isEmpty()) {
        // First choice is the entry shown before; without one the current record is shown, and
        // with no rows the mask is emptied.
        BackToShownEntry();
    } else if (s.AddressRs.isOpen() && s.AddressRs.recordCount() > 0) {
        RecordToMask();
    } else {
        ClearMask();
    }
    browseControlsAfterNew();
    EditState::ShowBrowseToolImages();
    hm.NeueAdresse.setFocus();
    hm.NeueAdresseAbbruch.setMousePointer(vbArrow);
    EntryCommon::afterEditOfDamagedFile();
}

void NewEntry::verseexiste() {
    auto& hm = EntryCommon::main();
    auto& state = EntryState::of(hm);
    int counter = 0;
    // The answer starts as 1, meaning go on, so when no clone can be made storing is not blocked.
    state.DuplicateCheckAnswer = 1;
    // The search runs on a clone, which leaves the current record of the main set and its pending
    // new row where they are.
    auto clone = vm().AddressRs.clone();
    if (!clone)
        return;
    // The criterion only narrows the rows: "Ana" compares the first 3 letters and also finds
    // "Anabela". The exact comparison of both names in the loop decides. The quoted name is
    // inserted last, so a percent sign typed in it is not taken for a placeholder.
    const QString first = hm.feld(5).text();
    const QString last = hm.feld(4).text();
    // The typed name is a value of the criterion, never part of its syntax.
    const QString criterion =
        QStringLiteral("LEFT([Vorname], %1) = %2").arg(first.size()).arg(plat::db::quoteText(first));
    clone->moveFirst();
    auto st = clone->findFirst(criterion);
    while (st && !clone->noMatch()) {
        state.DuplicateCheckAnswer = 1;
        const QVariant v = clone->value(QStringLiteral("Vorname"));
        const QVariant n = clone->value(QStringLiteral("Nachname"));
        if (!v.isNull() && !n.isNull() && v.toString() == first && n.toString() == last) {
            // The counter holds the candidates passed over, so a match on the third one is
            // reported as 3. Both names go in through one arg call, which keeps a "%3" typed in
            // the first name from being replaced.
            MsgBox(
                QStringLiteral("   Vorname und Nachname exsistiert schon\r %1 Eintrag von: %2 %3 gefunden !")
                    .arg(counter + 1)
                    .arg(first, last),
                vbOKOnly);
            state.DuplicateCheckAnswer = 0;
            return;
        }
        // Reached only for a candidate that did not match in full; the loop ends on a failed
        // search or when no further row fits.
        st = clone->findNext(criterion);
        ++counter;
    }
}

void NewEntry::NeueAdresseMouseMove() {
    const bool open = MainWindowMode::newOpen(EntryCommon::main());
    EntryCommon::setStatus(open ? QStringLiteral("Neuen Eintrag speichern")
                                : QStringLiteral("Neuen Eintrag erstellen"));
}

void NewEntry::NeueAdresseAbbruchMouseMove() {
    if (MainWindowMode::newOpen(EntryCommon::main()))
        EntryCommon::setStatus(QStringLiteral("Neuen Eintrag abbrechen"));
}

} // namespace velmora

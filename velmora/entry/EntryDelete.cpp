/*
 * Deletes the shown entry in a fixed order: check that writing is allowed, read the entry again,
 * ask, save its contents to a file, then delete the row. Each step can end the process with the
 * row still in place. After a deletion the set is moved to a neighbouring row and the mask is
 * rebuilt from it. The menu item at the end empties only the mask and deletes no row.
 */
#include "velmora/entry/EntryDelete.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/DeletedEntryFile.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

using namespace plat::forms;

namespace {

// Builds its text from the mask's boxes, so the entry has to be read again before this is called,
// or the user would confirm outdated values.
QString question(Hauptmaske& hm) {
    auto f = [&](int i) { return hm.feld(i).text(); };
    const QString cr = QStringLiteral("\r");
    const QString in = QStringLiteral("   ");
    return QStringLiteral("Eintrag: ") + hm.LaufendeNummer.caption() + QStringLiteral(" löschen ? ") + cr +
           in + cr + in + f(0) + cr + in + f(5) + ' ' + f(4) + cr + in + f(2) + ' ' + f(3) + cr + in + f(6) +
           ' ' + f(8) + cr + in + f(9) + ' ' + f(10) + ' ' + f(7) + cr;
}

// The hourglass is already on when this runs, so it must restore the arrow itself.
void failurePath(Hauptmaske& hm) {
    MsgBox(QStringLiteral("Kein Eintrag ist aktiv."), vbOKOnly);
    hm.AdresseAendern.setWidth(1932);
    EditState::ShowBrowseToolImages();
    hm.AdresseLoeschen.setMousePointer(vbArrow);
}

} // namespace

void EntryDelete::AdresseLoeschenClick() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (EntryCommon::privacyShown() || s.isReadOnly())
        return;
    // The writable check stands last because it can wait or show a notice; with no entry to delete
    // it is not reached.
    if (!s.AddressRs.isOpen() || s.AddressRs.recordCount() == 0 || !EntryCommon::addressFileWritable())
        return;
    hm.AdresseLoeschen.setMousePointer(vbHourglass);
    // The question names the entry shown as the file holds it now; one that cannot be read
    // is not deleted.
    if (!ShownEntryNow()) {
        hm.AdresseLoeschen.setMousePointer(vbArrow);
        return;
    }
    ShowRecordPosition();
    if (s.AddressRs.bookmark().isEmpty())
        return failurePath(hm);
    EntryCommon::markLettersStale();
    const bool yesDefault = EntryCommon::option("SSCheck5");
    // With the option ticked, Yes is the default button. Otherwise the second button, No, is the
    // default, so pressing Enter deletes nothing.
    const int style = vbYesNo + (yesDefault ? vbExclamation : vbCritical + vbDefaultButton2);
    if (MsgBox(question(hm), style, QStringLiteral("Eintrag löschen")) == vbYes) {
        // The entry goes only when it can be restored from its file, or the user
        // confirms that it may go without one.
        const DeletedEntryFileResult saved = SaveDeletedEntryFile();
        if (ConfirmDeleteWithoutFile(saved)) {
            // The file has to be written before this call, as the row's values cannot be read from
            // the set afterwards. A failure is reported and the mask stays as it is.
            if (const auto st = s.AddressRs.deleteRecord(); !st) {
                EntryCommon::report(QStringLiteral("Der Eintrag konnte nicht gelöscht werden."), st);
            } else {
                // With entries 5, 8 and 12, deleting 8 moves on to 12; deleting 12 runs off the
                // end, and moveLast goes back to 8.
                s.AddressRs.moveNext();
                if (s.AddressRs.eof())
                    s.AddressRs.moveLast();
                // Needed again despite the call before the question: a visible list was refilled
                // then, while the row still existed.
                EntryCommon::markLettersStale();
                ClearMask();
                RecordToMask();
                ShowRecordPosition();
                // With the last entry gone there is no row to show, so the mask is left empty.
                if (s.AddressRs.recordCount() == 0)
                    ClearMask();
            }
        }
    }
    hm.AdresseLoeschen.setMousePointer(vbArrow);
}

void EntryDelete::AdresseLoeschenMouseMove() {
    EntryCommon::setStatus(QStringLiteral("Aktuellen Eintrag löschen"));
}

void EntryDelete::menuapagarClick() {
    if (MainWindowMode::editOpen(EntryCommon::main()))
        ClearMask();
}

} // namespace velmora

/*
 * Moves the shared address set and then lets RecordToMask display the row it landed on. The entry
 * being left is remembered in the dataold caption, which dataoldClick uses to jump back. A failed
 * move has to leave set and mask on the same entry, so the moves check their status before the
 * mask is refilled. The rest opens the table view and writes status hints.
 */
#include "velmora/entry/EntryBrowse.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/SettingsItems.h"

#include <cstring>

namespace velmora {

using namespace plat::forms;

namespace {

const char* buttonOf(EntryBrowse::Move m) {
    switch (m) {
    case EntryBrowse::Move::First:
        return "Command3D16";
    case EntryBrowse::Move::Last:
        return "Command3D15";
    case EntryBrowse::Move::Previous:
        return "EinzNachvorne";
    case EntryBrowse::Move::Next:
        return "EinznachHinten";
    }
    return "";
}

void pointer(EntryBrowse::Move m, int p) {
    if (Control* c = EntryCommon::control(QString::fromLatin1(buttonOf(m))))
        c->setMousePointer(p);
}

} // namespace

// First and Last jump directly, while Previous and Next need extra handling for the ends and for
// rows deleted meanwhile. Once the hourglass is set, every way out has to put the arrow back: the
// failing moves do it in stayed, the others on the last line.
void EntryBrowse::moveClick(Move move) {
    auto& hm = EntryCommon::main();
    auto& rs = vm().AddressRs;
    if (EntryCommon::privacyShown())
        return;
    pointer(move, vbHourglass);
    hm.Label9.setCaption(QStringLiteral("REPLAY ON"));
    // A move that cannot read its entry leaves the set on the entry shown, and says why.
    const auto stayed = [&](const plat::db::Status& st) {
        if (EntryMoved(st))
            return false;
        // Blanks overwrite the REPLAY ON text, since no new entry will be shown.
        hm.Label9.setCaption(QString(22, QLatin1Char(' ')));
        pointer(move, vbArrow);
        return true;
    };
    if (move == Move::First || move == Move::Last) {
        if (rs.isOpen()) {
            // Read before the move, so that dataold changes only when another entry was reached.
            // With 12 shown and 5 first in the set, First puts 12 into dataold; a second click
            // finds 5 again and leaves the 12 there.
            const QString shown = hm.LaufendeNummer.caption();
            if (stayed(move == Move::First ? rs.moveFirst() : rs.moveLast()))
                return;
            if (rs.text(QStringLiteral("Laufendenummer")) != shown)
                hm.dataold.setCaption(shown);
        }
        RecordToMask();
    } else if (rs.isOpen() && rs.recordCount() > 0) {
        // The bookmark marks the row to return to if a step runs off an end and the end row cannot
        // be read either.
        const QString back = rs.bookmark();
        plat::db::Status st = move == Move::Next ? rs.moveNext() : rs.movePrevious();
        // Off an end, or already past it: back onto the last or first entry.
        const bool offTheEnd = st || st.code() == plat::db::ErrorCode::NoCurrentRecord;
        // An entry another program deleted is a step too: the show says so and shows the list
        // without it.
        const bool gone = st.code() == plat::db::ErrorCode::Gone;
        // Next on the last entry reaches eof, and moveLast brings the set back onto that entry.
        // This branch replaces st, so the check below judges the corrective move, and it leaves
        // dataold alone because no other entry was reached. In the last branch the caption still
        // holds the number of the entry being left, as the mask is refilled only later.
        if (offTheEnd && rs.eof())
            st = rs.moveLast();
        else if (offTheEnd && rs.bof())
            st = rs.moveFirst();
        else if (st || gone)
            hm.dataold.setCaption(hm.LaufendeNummer.caption());
        if (!st && !gone && !back.isEmpty() && rs.bookmark() != back)
            rs.setBookmark(back); // off the end, and the last row could not be read again
        if (stayed(st))
            return;
        RecordToMask();
    }
    pointer(move, vbArrow);
}

void EntryBrowse::moveMouseMove(Move move) {
    auto& hm = EntryCommon::main();
    static const char* const texts[] = {
        "Zum ersten Eintrag wechseln - Sortierung: ", "Zum letzten Eintrag wechseln - Sortierung: ",
        "Zum vorherigen Eintrag wechseln - Sortierung: ", "Zum nächsten Eintrag wechseln - Sortierung: "};
    // The setting is compared as text: only exactly "False" reads as ascending, and an empty or
    // different value shows Z-A.
    const QString direction = vm().Settings[settings::item::SortDescending] == QLatin1String("False")
                                  ? QStringLiteral(" A-Z")
                                  : QStringLiteral(" Z-A");
    // The enum value is the index into texts, so both must keep the same order: Previous is 2 and
    // picks the third text.
    EntryCommon::setStatus(QString::fromUtf8(texts[int(move)]) +
                           hm.ctl<Label>(QStringLiteral("SortiertNach")).caption() + direction);
}

// Works as a toggle: the find goes to the number in dataold, and dataold then takes the caption of
// datalabel, so another click can lead back.
void EntryBrowse::dataoldClick() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (MainWindowMode::editOpen(hm) || !s.AddressRs.isOpen() || s.AddressRs.recordCount() == 0)
        return;
    hm.Label9.setCaption(QStringLiteral("REPLAY ON"));
    // A find that misses leaves the set where it was; commands go back to the entry shown.
    const Found found =
        FindAddress(s.AddressRs, EditState::EntryNumberCriterion(hm.dataold.caption().toUpper()));
    // A read failure is kept apart from a miss: dataold keeps its number, and the click can be
    // repeated.
    if (found == Found::Unread)
        return;
    if (found == Found::No) {
        // The entry shown before may have been deleted by another program since.
        if (ShowEntryShownBefore(hm.dataold.caption()))
            hm.dataold.setCaption(hm.datalabel.caption());
        return;
    }
    // Taken over before RecordToMask, while datalabel still has the caption it had for the entry
    // being left.
    hm.dataold.setCaption(hm.datalabel.caption());
    RecordToMask();
    ShowRecordPosition();
}

void EntryBrowse::DBGitterListeClick() {
    auto& hm = EntryCommon::main();
    Velmora& s = vm();
    if (!s.AddressRs.isOpen() || s.AddressRs.recordCount() == 0 || MainWindowMode::editOpen(hm))
        return;
    auto& app = Application::current();
    Form* grid = app.byName(QStringLiteral("dbgridfrm"));
    if (!grid)
        return;
    // The number is handed over through properties set by name before the form is shown; a control
    // the form lacks is skipped.
    if (Control* c = grid->control(QStringLiteral("Text2")))
        c->set(QStringLiteral("Text"), hm.LaufendeNummer.caption());
    if (Control* c = grid->control(QStringLiteral("Label1")))
        c->set(QStringLiteral("Caption"), hm.LaufendeNummer.caption());
    grid->move(0, 0, app.screen().width(), app.screen().height());
    grid->show();
}

// The names are compared by content, as equal literals need not share an address. A label without
// a table row leaves the status text as it was.
void EntryBrowse::labelMouseMove(const char* label) {
    static const struct {
        const char* label;
        const char* hint;
    } hints[] = {{"currentindex", "Ordem - valor numérico"},
                 {"datalabel", "Atueller Eintrag"},
                 {"dataold", "Vorherigen Eintrag aufrufen"},
                 {"Datum", "Datum der letzten änderung"}};
    for (const auto& h : hints)
        if (std::strcmp(h.label, label) == 0)
            EntryCommon::setStatus(QString::fromUtf8(h.hint));
}

} // namespace velmora

/*
 * Connects named controls of the main window to the static handlers of the entry classes. The
 * plain buttons go through one helper, the four move buttons and the hint labels through loops
 * that bind their own argument. The field boxes, captions and types then hook themselves up
 * through their install functions. Each handler is assigned to a control's single callback slot,
 * so a second assignment to the same control would replace the first.
 */
#include "velmora/entry/EntryHandlers.h"

#include "velmora/entry/EntryBrowse.h"
#include "velmora/entry/EntryCopy.h"
#include "velmora/entry/EntryDelete.h"
#include "velmora/entry/EntryEdit.h"
#include "velmora/entry/EntryState.h"
#include "velmora/entry/EntryTypes.h"
#include "velmora/entry/FieldBoxes.h"
#include "velmora/entry/FieldCaptions.h"
#include "velmora/entry/NewEntry.h"
#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

using namespace plat::forms;

namespace {

using Hint = void (*)();

// A name the window lacks is skipped silently, so a mistyped name shows up as a dead button and
// not as an error. Without a hint the control's mouse-move callback stays as it was.
void onClick(Hauptmaske& hm, const char* name, void (*click)(), void (*hint)() = nullptr) {
    Control* c = hm.control(QString::fromLatin1(name));
    if (!c)
        return;
    c->onClick = click;
    if (hint)
        c->onMouseMove = [hint](int, int, double, double) { hint(); };
}

} // namespace

void installEntryHandlers(Hauptmaske& hm) {
    // The returned reference is dropped on purpose: the call makes the state object before a
    // handler can ask for it.
    EntryState::of(hm);
    onClick(hm, "AdresseAendern", &EntryEdit::AdresseAendernClick, &EntryEdit::AdresseAendernMouseMove);
    onClick(hm, "AdresseAendernAbbruch", &EntryEdit::AdresseAendernAbbruchClick,
            &EntryEdit::AdresseAendernAbbruchMouseMove);
    onClick(hm, "NeueAdresse", &NewEntry::NeueAdresseClick, &NewEntry::NeueAdresseMouseMove);
    onClick(hm, "NeueAdresseAbbruch", &NewEntry::NeueAdresseAbbruchClick,
            &NewEntry::NeueAdresseAbbruchMouseMove);
    onClick(hm, "AdresseLoeschen", &EntryDelete::AdresseLoeschenClick,
            &EntryDelete::AdresseLoeschenMouseMove);
    onClick(hm, "menuapagar", &EntryDelete::menuapagarClick);
    onClick(hm, "menucopy", &EntryCopy::menucopyClick);
    onClick(hm, "Menucolar", &EntryCopy::MenucolarClick);
    onClick(hm, "dataold", &EntryBrowse::dataoldClick);
    onClick(hm, "DBGitterListe", &EntryBrowse::DBGitterListeClick);

    using Move = EntryBrowse::Move;
    const struct {
        const char* name;
        Move move;
    } moves[] = {{"Command3D16", Move::First},
                 {"Command3D15", Move::Last},
                 {"EinzNachvorne", Move::Previous},
                 {"EinznachHinten", Move::Next}};
    for (const auto& m : moves)
        if (Control* c = hm.control(QString::fromLatin1(m.name))) {
            // Copied by value because the moves array is gone once this function returns, while
            // the callbacks live on with the control.
            const Move move = m.move;
            c->onClick = [move] { EntryBrowse::moveClick(move); };
            c->onMouseMove = [move](int, int, double, double) { EntryBrowse::moveMouseMove(move); };
        }
    for (const char* label : {"currentindex", "datalabel", "dataold", "Datum"})
        if (Control* c = hm.control(QString::fromLatin1(label)))
            c->onMouseMove = [label](int, int, double, double) { EntryBrowse::labelMouseMove(label); };

    FieldBoxes::install(hm);
    FieldCaptions::install(hm);
    EntryTypes::install(hm);
}

} // namespace velmora

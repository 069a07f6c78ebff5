#pragma once

#include "velmora/databases/CopyTarget.h"

#include <span>

namespace velmora {

class Hauptmaske;

// "Auf andere Datenbank kopieren" (the shown entry) and "Alle Einträge auf andere
// Datenbank kopieren" (every entry of the current list) into the address table of another
// database the user picks.
class CopyToDatabase {
public:
    static void copiardbClick(Hauptmaske& hm);
    static void MulticopyClick(Hauptmaske& hm);

    // The columns the mask gives for the entry it shows: notes as rich text (as a copy of
    // all entries stores each entry) or as plain text (the shown entry).
    static CopyTarget::Values MaskeInDatenMulti(bool plainNotes = false);
    // The columns the shown entry takes from its stored row, read whole.
    static CopyTarget::Values storedColumns(const plat::db::RowValues& row);
    // The columns MaskeInDatenMulti writes, in their order.
    static std::span<const char* const> maskColumns();
    // Progress step of the bar for n entries.
    static int progressStep(int n);
};

} // namespace velmora

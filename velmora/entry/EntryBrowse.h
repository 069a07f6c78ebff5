#pragma once

namespace velmora {

// Moving through the entries, jumping back to the entry shown before, the table view.
class EntryBrowse {
public:
    enum class Move { First, Last, Previous, Next };
    static void moveClick(Move move);
    static void moveMouseMove(Move move);
    static void dataoldClick();
    static void DBGitterListeClick();
    // Hints of dataold, datalabel, currentindex and Datum.
    static void labelMouseMove(const char* label);
};

} // namespace velmora

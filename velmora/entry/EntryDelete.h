#pragma once

namespace velmora {

// Deleting the shown entry after a question, its content kept in a deleted-entry file;
// and the menu item that empties the mask during input.
class EntryDelete {
public:
    static void AdresseLoeschenClick();
    static void AdresseLoeschenMouseMove();
    static void menuapagarClick();
};

} // namespace velmora

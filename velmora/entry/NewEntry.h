#pragma once

namespace velmora {

// Starting a new entry with its presets, storing it with the duplicate check, abandoning it.
class NewEntry {
public:
    static void NeueAdresseClick();
    static void NeueAdresseAbbruchClick();
    static void NeueAdresseMouseMove();
    static void NeueAdresseAbbruchMouseMove();
    // The duplicate check; its answer goes into the window's DuplicateCheckAnswer.
    static void verseexiste();

private:
    static void open();
    static void store();
};

} // namespace velmora

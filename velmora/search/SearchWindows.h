#pragma once

namespace plat::forms {
class Application;
class Form;
} // namespace plat::forms

namespace velmora {

class Hauptmaske;

// The search windows as the rest of the program meets them: their names, the main
// window's commands that open them, and the steps they share.
class SearchWindows {
public:
    // Wires the main window's search commands: "Suchen" (Command5) and the quick-search box
    // Text1, the one-field search "S" (NachAdresseSuchen, also F6) and their hints.
    static void install(Hauptmaske& hm);

    static Hauptmaske& main();
    // The one-field search button's pointer back to the arrow.
    static void searchButtonIdle();
    // A window's place from four settings items (top, left, width, height); an item that is
    // no number keeps the designed value.
    static void placeFromSettings(plat::forms::Form& f, int top, int left, int width, int height);
    static void keepPlaceInSettings(const plat::forms::Form& f, int top, int left, int width, int height);
    // Shows the entry with this running number (a hit the user chose) in the main window:
    // the number shown until now goes into dataold when it is another entry. An entry that
    // cannot be read or is gone leaves the window and AddressRs on the entry shown.
    static void showChosenEntry(int number);
};

} // namespace velmora

#pragma once

namespace velmora {

class Hauptmaske;

// The main window's picture commands: choosing and removing the entry picture during an
// edit, enlarging it in the preview, opening it with its registered program; the personal
// picture (Image2), chosen or removed outside an edit, and its right click that shows the
// standard entry; their status-line hints.
class PictureCommands {
public:
    static void install(Hauptmaske& hm);

    static void ChooseEntryPicture(Hauptmaske& hm);
    static void RemoveEntryPicture(Hauptmaske& hm);
    // fit: fitted to the screen, else at the picture's own size.
    static void EnlargeEntryPicture(Hauptmaske& hm, bool fit);
    static void EditEntryPicture(Hauptmaske& hm, bool ask);
    static void ChoosePersonalPicture(Hauptmaske& hm);
    static void RemovePersonalPicture(Hauptmaske& hm);
    static void ShowStandardEntry(Hauptmaske& hm);
};

} // namespace velmora

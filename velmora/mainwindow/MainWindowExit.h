#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// Leaving the address book: the exit button that leads into the backup window, the
// close box, the window's Activate and Unload, and the history file lastuser.dat.
class MainWindowExit {
public:
    static void install(Hauptmaske& hm);

    // The one question every way out of the open file passes first (an end, another file,
    // a compaction or close of this one): an entry open for input is cancelled on Yes. False
    // on No, and nothing has changed. title names the way out.
    static bool leaveOpenEntry(Hauptmaske& hm, const QString& title);
    static inline const QString kEndTitle = QStringLiteral("Programm beenden ?");

    // Click of Command3D1 (also Esc in browse mode and the menu item saidapr).
    static void exitButton(Hauptmaske& hm);
    // Writes the history list of the window replay into WorkDir/lastuser.dat; false with
    // the reason in *error when the file cannot be written (the old file then stays).
    static bool WriteLastUserFile(QString* error = nullptr);
    // For the exits: a failure is told to the user and the exit goes on.
    static void WriteLastUserFileOrReport();
};

} // namespace velmora

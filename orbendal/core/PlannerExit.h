#pragma once

namespace orbendal {

class Hauptmaske;

// The two ways out of the planner.
class PlannerExit {
public:
    // "Scherheitskopie und Programm beenden": asks before abandoning an open edit, keeps
    // today's date for the settings file and goes to the backup window (until that window
    // exists, on to the immediate exit).
    static void exitClicked(Hauptmaske& w);
    // Asks before an open edit is abandoned and cancels it on Yes; false when the user
    // keeps it. True at once without an open edit.
    static bool cancelOpenEdit(Hauptmaske& w);
    // "Programm sofort beenden": closes the database, writes Plenvo.CFG and ends, without
    // a question; a settings file that cannot be written is reported and the old one kept.
    static void immediateExit(Hauptmaske& w);
};

} // namespace orbendal

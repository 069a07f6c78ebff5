#pragma once

#include <QString>
#include <functional>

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
    static bool cancelOpenEdit(Hauptmaske& w, const QString& title = QStringLiteral("Programm beenden ?"));
    // The door every way out of the open file the user takes passes first (the close box,
    // both ends, the chooser's choice, another file taken up, a compaction of the open
    // file, the backup copy): an open edit is never dropped unasked. False when the user
    // keeps it, and the way out then changes nothing.
    static bool mayLeaveFile(const QString& title = QStringLiteral("Programm beenden ?"));
    // mayLeaveFile for a way that asks only once it knows it goes on (its file picked and
    // found good): empty when there is nothing to ask about.
    static std::function<bool()> leaveQuestion(const QString& title);
    // "Programm sofort beenden": closes the database, writes Plenvo.CFG and ends, asking
    // only about an open edit; a settings file that cannot be written is reported and the
    // old one kept.
    static void immediateExit(Hauptmaske& w);
};

} // namespace orbendal

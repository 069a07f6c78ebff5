#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace orbendal {

class Styles;

// "MDB Öffnen": another planner database chosen in the file dialog. The chosen file is
// opened and checked first (a day table with the planner's columns); only then is an open
// edit asked about, and the old database closed, the choice written to Plenvo.INI and the day list rebuilt. A
// cancel, or a file that is damaged, foreign or unreadable, changes nothing.
class DatabaseChoice {
public:
    static void choose(Styles& w);

    // Switches to the database at path; the old one stays open on failure. A day open for
    // editing is asked about (PlannerExit::leaveQuestion, titled way) once the file was
    // found good; kept by the user, the status is Cancelled without words.
    static plat::db::Status switchTo(const QString& path, const QString& way);
    // The chosen name with ".mdb" added when it has another ending.
    static QString withExtension(const QString& chosen);
};

} // namespace orbendal

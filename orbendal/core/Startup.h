#pragma once

#include <QString>

namespace orbendal {

enum class StartupResult {
    Running, // the main window is shown
    Ended,   // wrong password or the short-date check: the program ends
};

// Value of key in section "Databases" of Plenvo.INI in the Windows folder, or def when the
// file or the key is missing; cut to 2047 characters as the old buffer did.
QString GetINIString(const QString& key, const QString& def);

// The planner's start-up: INI file, password, settings file, splash, database and day
// table, main window. A database or day table that cannot be opened is named in a German
// message, and the main window opens with its entry commands off.
StartupResult Main();

// Makes the default Plenvo.mdb in the program folder when it is missing; false with a
// German sentence in error when it cannot be made.
bool PrepareProgramFolder(QString* error = nullptr);

} // namespace orbendal

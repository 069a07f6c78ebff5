#pragma once

namespace velmora {

class config;

enum class RestoreResult {
    ReadOnly,  // the database is read-only: nothing happens
    Refused,   // an edit is open or no address recordset exists: said so, nothing changed
    Busy,      // the new-entry button is in neither of its two states
    Cancelled, // the file dialog was cancelled: nothing changed
    Restored,  // the main window holds a new entry with the file's values
};

// The settings window's "Gelöschte Einträge wiederherstellen": picks a deleted-entry file
// and brings its 94 values back into the main window as a new, not yet stored entry.
RestoreResult RestoreDeletedEntry();
// The settings window's restore button.
void installDeletedEntryRestore(config& w);

} // namespace velmora

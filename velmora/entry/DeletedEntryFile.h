#pragma once

#include <QString>

#include <array>

namespace velmora {

// What became of the deleted-entry file.
enum class DeletedEntryFileResult {
    Written,  // the entry is saved in <number>.dat in the working folder
    Declined, // a file of that name exists and the user kept it
    Failed,   // the file could not be written (or no entry is shown)
};

// Saves the entry shown in the main window (the boxes, not the row) to the file named
// after its running number in WorkDir, 94 values, before the entry is deleted. Asks
// before it replaces an existing file.
DeletedEntryFileResult SaveDeletedEntryFile();

// After a result other than Written, the delete must ask once more before the entry goes
// without a file to restore it from (default No). True when the user still wants it gone.
bool ConfirmDeleteWithoutFile(DeletedEntryFileResult result);

// The columns of a deleted-entry file in file order (writer and restore); "Typ" stands for
// the seven type boxes, one value each, so a file holds 94 values.
extern const std::array<const char*, 88> DeletedEntryFileOrder;

// The path SaveDeletedEntryFile writes for the entry shown.
QString DeletedEntryFilePath();

} // namespace velmora

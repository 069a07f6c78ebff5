#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The small procedures every path into and out of an open entry uses.
class EditState {
public:
    // Which labels, type boxes and filter controls take input; keeps EditMode in step.
    static void SetEditMode(bool flag);
    // True when a type box is ticked; otherwise shows why the entry cannot be stored.
    static bool CheckEntryType();
    static void ShowEditToolImages();
    static void ShowBrowseToolImages();
    // Reminds the user to open the entry before typing into it.
    static void playsomeditar();
    // Shows the entry whose number Label36 holds; false when there is none or it cannot be
    // shown.
    static bool ReturnToLastEntry();
    // The criterion that finds an entry by its running number; empty when the text is no
    // whole number.
    static QString EntryNumberCriterion(const QString& numberText);
};

} // namespace velmora

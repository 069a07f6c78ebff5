#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;

// The window's mode as its handlers read it: from the captions of the edit and new-entry
// buttons, afresh each time; and the two indicators most handlers test first.
class MainWindowMode {
public:
    static bool changeOpen(const Hauptmaske& hm); // AdresseAendern reads "OK"
    static bool newOpen(const Hauptmaske& hm);    // NeueAdresse reads "Speichern"
    static bool editOpen(const Hauptmaske& hm) { return changeOpen(hm) || newOpen(hm); }
    // The privacy picture covers the entry: the action buttons do nothing.
    static bool privacyShown(const Hauptmaske& hm);
    // The status line's text (hover hints, progress of other windows).
    static void setStatus(const Hauptmaske& hm, const QString& text);
    static QString status(const Hauptmaske& hm);
    // The edit button's hint: to save the open edit, or to edit the entry shown.
    static QString editHint(bool changeOpen);
    // No entry is shown any more: a hint to edit or save one leaves the status line.
    static void dropEditHint(const Hauptmaske& hm);
};

} // namespace velmora

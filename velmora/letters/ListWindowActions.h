#pragma once

#include <QString>
#include <span>

namespace plat::forms {
class Form;
class ListBox;
class Label;
} // namespace plat::forms

namespace velmora {

// What the serial-letter and birthday list windows do alike with their lines: the range
// marking for the print window, and bringing a clicked entry into the main window.
class ListWindowActions {
public:
    // A line was clicked: the part count (range mode, not during a run), the position
    // label, then the entry by its exact running number: its fields for the print run
    // while printMarker reads "DRUCK", else into the main window. A number that is not in
    // the main record set leaves the main window as it was.
    static void lineClicked(plat::forms::ListBox& list, plat::forms::Label& position,
                            const plat::forms::Label& printMarker);
    // Double-click in range mode: the range start, then the message.
    static void lineDoubleClicked(plat::forms::ListBox& list, const QString& message);
    static void mouseOverList();
    static void positionClicked(const plat::forms::Label& position);
    // Makes the entry with this running number the current row of the main record set;
    // false (and the position kept) when it is not there.
    static bool findEntry(qint64 number);
    // Before the print window opens: the bank panel and the navigator go.
    static void HideBankPanelAndNavigator();
    // The print marker "DRUCK", the main window hidden, the print window shown.
    static void openPrintWindow(plat::forms::Label& printMarker);
    // Activation of a list window: a window restored too small gets its usual size, a list
    // whose colours are equal becomes white on black.
    static void activationGuard(plat::forms::Form& window, plat::forms::ListBox& list);
    // The lines of a key list, each ended by a carriage return, in a message box.
    static void showKeyList(std::span<const char* const> lines);
    // A stop request for the running label run.
    static void requestStop();
    // Shows the entry the main window showed last again, so AddressRs and the window agree.
    static void showMainEntryAgain();
};

} // namespace velmora

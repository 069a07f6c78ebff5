#pragma once

#include <QString>
#include <functional>

namespace velmora {

// What start-up needs of the windows of the start-up dialogs and of the main window.
// The program passes the real windows; tests pass a recorder.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // Shows the password window modally in check mode. False when the program must end
    // (wrong password, "Programm beenden").
    virtual bool askPassword() = 0;
    // Loads and shows the splash with the database's file name (red when readOnly is
    // "1"), the working folder and the table name.
    virtual void showSplash(const QString& fileName, const QString& workDir, const QString& table,
                            bool red) = 0;
    // Sets the splash's progress bar width (twips) and, when not empty, its status text
    // (repainted at once: start-up does not yield to the event queue).
    virtual void splashProgress(int barWidth, const QString& status) = 0;
    // Shows the main window modeless (its load applies the settings and shows the first
    // entry); entryCommands is false when no address table could be opened.
    virtual void showMainWindow(bool entryCommands) = 0;
    // What the main window does when the whole-file check, run after it showed, finds the
    // file damaged (start-up has said so and closed the address sets): the entry commands
    // go off and the window shows no entry, as after a damaged start; an entry open for
    // input stays open with what was typed, only its saving is refused. It runs later, from
    // the event loop, so it must not refer to this object, which may be gone by then.
    virtual std::function<void()> damagedAfterStart() const = 0;
    // What the windows do at every change of the file's check (FileCheck::observe), a leave
    // of the file included: the writing commands and the status line of every window
    // follow it, and the position line follows a file left. Runs from the event loop, like
    // damagedAfterStart.
    virtual std::function<void()> checkChanged() const { return {}; }
};

// How start-up ended.
enum class StartupResult {
    Running, // the main window is shown; the program runs on its events
    Ended,   // the program ends (wrong password, or the password window's end button)
};

// The whole-file check of the open address database, after its first look read only part
// of it (a large file): runs on a thread of its own while the user works; a fault it finds
// is reported as at the start, unless another database is open by then.
void CheckWholeAddressFileLater();

// After the main window showed the entries of a file just opened: keys another program's
// write kept from being read make the file in use, said so as at the start, its entries
// closed and the entry commands off, never an empty file. False then.
bool CheckAddressesRead();

// The address book's start-up: INI file, fallbacks, password, splash, databases, main
// window. Messages go through the dialog seam.
StartupResult Main(StartupWindows& windows);

} // namespace velmora

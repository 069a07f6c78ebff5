#pragma once

#include "platform/db/Status.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

#include "platform/db/Recordset.h"
#include "velmora/selection/RecordToMask.h"

namespace plat::forms {
class Control;
}

namespace velmora {

class Hauptmaske;

// Small steps the handlers of the entry editing share.
class EntryCommon {
public:
    static Hauptmaske& main();
    // A control of the main window by name ("menuauto", "Selector(3)"); nullptr when missing.
    static plat::forms::Control* control(const QString& name);
    static void enable(std::initializer_list<const char*> names, bool on);
    static void show(std::initializer_list<const char*> names, bool on);
    // An option box of the settings window is ticked.
    static bool option(const char* box);
    // A property of a control of the settings window; invalid when there is none.
    static QVariant configValue(const char* control, const char* property);
    static bool privacyShown();
    static void setStatus(const QString& text);
    // The red timed notice (two seconds).
    static void notice(const QString& text);
    // Marks the serial-letter list for refilling.
    static void markLettersStale();
    static void enableLettersList(bool on);
    // Today and now as the window writes them.
    static QString dateText();
    static QString timeText();
    static QString dateSeparator();
    // The whole number a text holds ("12", " 7 "); nothing for any other text.
    static std::optional<qint64> wholeNumber(const QString& text);
    // Moves rs to the entry with this running number; false (position kept) when the
    // text is no whole number or no row has it.
    static bool findEntry(plat::db::Recordset& rs, const QString& numberText);
    // The same, telling a find the file could not read (said already) from no hit.
    static Found findEntryRead(plat::db::Recordset& rs, const QString& numberText);
    // Opens a new dynaset on the address table of the open database handle with this
    // filter and sort; the current one stays when that fails (the status says why).
    static plat::db::Status rebuildAddressRs(const QString& filter, const QString& sortField);
    // Whether a write into the open address file may go ahead: while its whole-file check
    // runs this waits for the verdict (a notice says so); a damaged file refuses with the
    // damage notice, shown once.
    static bool addressFileWritable();
    // After an entry open at the damage verdict was cancelled: the window as after a
    // damaged start.
    static void afterEditOfDamagedFile();
    // Reports a failure of the database in a message box.
    static void report(const QString& what, const plat::db::Status& st);
    // The second handle of the navigator sees the rows stored since.
    static void reopenSecondAddressDb();
};

} // namespace velmora

#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QString>

namespace velmora {

class Hauptmaske;

// Small steps the windows of the selection, sort order, navigator, history and export
// share.
class SelectionCommon {
public:
    static Hauptmaske& main();
    // An entry is open for input: the edit button reads "OK" or the new button "Speichern".
    static bool editOpen();
    // The privacy screen covers the main window.
    static bool privacyShown();
    // The hint line of the main window.
    static void setStatus(const QString& text);
    // The blue timed notice, shown modally for the given time.
    static void notice(const QString& text, int milliseconds);
    // The type filter in force as a criterion ("" when all types are shown).
    static QString typeFilter();
    // The main list is sorted descending ("Z - A").
    static bool descending();
    // [field] or [field] DESC.
    static QString sortText(const QString& field, bool descending);
    // Builds a new main list aside, over the whole table, with the type filter ANDed with
    // the selection filter, in the given order; it takes the place of AddressRs only when
    // it could be built, standing on its first row.
    static plat::db::Result<plat::db::Recordset> buildAddressRs(const QString& selectionFilter,
                                                                const QString& sortField, bool descending);
    // With keepShown the new list stands on the entry the main window shows when it holds
    // it; an entry that cannot be read then refuses the list whole.
    static plat::db::Status rebuildAddressRs(const QString& selectionFilter, const QString& sortField,
                                             bool descending, bool keepShown = false);
    // Moves rs to the row whose running number is exactly this whole number; false (position
    // kept) when the text is no whole number or no row has it.
    static bool findEntry(plat::db::Recordset& rs, const QString& numberText);
    // The whole number a text holds (digits only, blanks around allowed).
    static bool wholeNumber(const QString& text, qint64& out);
};

} // namespace velmora

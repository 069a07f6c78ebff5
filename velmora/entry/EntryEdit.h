#pragma once

#include <QString>

namespace velmora {

// Opening the shown entry for input, storing it and throwing the input away.
class EntryEdit {
public:
    static void AdresseAendernClick();
    static void AdresseAendernAbbruchClick();
    static void AdresseAendernMouseMove();
    static void AdresseAendernAbbruchMouseMove();

    // The filter of the selection on the main list, as the selection window chose it; ""
    // for none in force.
    static QString selectionFilter();
    // Stores the open row; on a failure the user has been told and false comes back.
    // Datum and Zeit are given back their text when the store fails.
    static bool storeRow(bool newEntry);

private:
    static void start();
    static void save();
    // Another program deleted the entry: says so and shows the list without it.
    static void entryGone();
};

} // namespace velmora

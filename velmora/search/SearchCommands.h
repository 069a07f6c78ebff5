#pragma once

#include <QString>

namespace velmora {

class Hauptmaske;
struct QuickSearchField;

// The main window's search commands: the search in all fields ("Suchen", also Enter in
// the quick-search box) and the search in one field ("S", F6), with their hints.
class SearchCommands {
public:
    static void install(Hauptmaske& hm);

    // Click of Command5.
    static void allFieldSearch();
    // Click of NachAdresseSuchen: the quick search window, then the result list; a search
    // without a hit says so and opens the quick search window again until it is left
    // without a field.
    static void oneFieldSearch();

    static QString notFoundText(const QuickSearchField& field, const QString& term);
    static QString allFieldHint(bool gridSearch, const QString& text);
};

} // namespace velmora

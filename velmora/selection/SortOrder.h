#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace velmora {

// The sort columns the sort order window offers and the rebuild of the main list in an
// order, keeping the type filter and an active selection.
class SortOrder {
public:
    struct Option {
        int index;           // of the option button
        const char* caption; // on the button
        const char* column;  // the sort column
        const char* shown;   // what the main window's label shows
    };
    // The option with this index; nullptr when there is none (18, 19, out of range).
    static const Option* option(int index);
    static const Option* byColumn(const QString& column);
    static int optionCount();
    static const Option& optionAt(int i);

    // Rebuilds AddressRs in this order, the type filter and an active selection applied;
    // AddressRs stays as it was when that fails.
    static plat::db::Status ApplySortOrder(const QString& sortField, bool descending);
    // "A - Z" or "Z - A".
    static QString directionText(bool descending);
};

} // namespace velmora

#pragma once

#include "velmora/search/SearchFields.h"

#include <QString>

namespace plat::db {
class Recordset;
}

namespace velmora {

// The lines of the one-field search's result list: the found text, then the entry's other
// columns cut to the widths of the settings window, tab-separated.
class FieldResultLines {
public:
    struct Options {
        bool withNumber = false; // lines and header begin with the running number
        int w1 = 0, w2 = 0, w3 = 0;
        QString spacer; // appended to a value that was cut
        // "Registiernummer bei Suchergebnissen anzeigen", "1. Spalte:" .. "Leerraum:".
        static Options fromSettingsWindow();
    };

    // x cut to w characters followed by the spacer; x alone when it fits, when it is
    // empty or when w is negative.
    static QString cut(const QString& x, int w, const QString& spacer);
    // The number a width box begins with ("20 Zeichen" gives 20); 0 when there is none.
    static int widthOf(const QString& boxText);
    // The line of the current row for the field searched; number receives its running
    // number (0 when the row has none).
    static QString line(const QuickSearchField& field, const plat::db::Recordset& rs, const Options& o,
                        qint64* number);
    static QString header(ResultLayout layout, bool withNumber);
};

} // namespace velmora

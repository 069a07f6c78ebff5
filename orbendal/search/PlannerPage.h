#pragma once

#include <QString>

namespace plat::db {
class Recordset;
}
namespace plat::print {
class Surface;
}

namespace orbendal {

class Hauptmaske;

// The page of the shown day as the page window shows and prints it, and the steps of its
// margin buttons.
class PlannerPage {
public:
    // An empty line; date, weekday at column 20 and last change at column 50; an empty
    // line; the title; an empty line; the note's plain text with its own line breaks.
    static void writeLines(plat::print::Surface& s, Hauptmaske& w);
    // One stored day as the drawing of all days writes it: the date line and the free
    // fields are left out of a short page; the note in its stored form.
    static void writeEntry(plat::print::Surface& s, const plat::db::Recordset& day, bool shortPage);
    // The page outline of the printer's paper in red, (0, 0) at the top left.
    static void outline(plat::print::Surface& s, double width, double height);
    // Tenths of a centimetre a margin button moves by at the step selector's value; 0 when
    // the buttons do nothing.
    static int marginStep(double selector);
};

} // namespace orbendal

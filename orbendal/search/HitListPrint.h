#pragma once

#include <QString>

namespace plat::print {
class Surface;
}

namespace orbendal {

class search;

// The printed list of the search window's hits: the whole day set walked again with the
// window's text and column, each place found one printer line in the window's print
// colour and font, tabs to stops of eight average character widths.
class HitListPrint {
public:
    static void PrintSearchHits(search& w);
    // One line with its tabs; starts the document when none is open. False when the
    // printer could not take it.
    static bool printLine(plat::print::Surface& printer, const QString& line);
};

} // namespace orbendal

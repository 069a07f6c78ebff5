#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace plat::forms {
class ListBox;
}
namespace plat::print {
class Surface;
}

namespace velmora {

// Prints a result list line by line on the printer after a yes/no question: the font and,
// when the serial-letter window asks for it, the colour of that window's list; tabs go to
// fixed stops; the printer breaks the pages. Nothing is printed without a usable printer,
// and one message says so.
class ResultListPrinter {
public:
    struct Texts {
        QString question; // before the number of lines
        QString after;    // after it
        QString title;
        QString docName; // the printer queue's name of the list
    };
    // select is run for each line before it is printed (the list's own click steps).
    static void print(plat::forms::ListBox& list, const Texts& texts, const std::function<void(int)>& select);
    // The lines on the surface, one printer line each, the parts between tabs in columns
    // (columnStarts); the surface starts new pages. before runs ahead of each line. False
    // when the surface failed.
    static bool printLines(plat::print::Surface& surface, int count, const std::function<QString(int)>& line,
                           const std::function<void(int)>& before = {});
    // Where each column of the lines starts, in twips from the line's start, in the surface's
    // font: after the widest text of the column before it and a gap, so the columns line up.
    static std::vector<double> columnStarts(const plat::print::Surface& surface, int count,
                                            const std::function<QString(int)>& line);
    // Space between two columns, in twips.
    static constexpr double kColumnGap = 240;
};

} // namespace velmora

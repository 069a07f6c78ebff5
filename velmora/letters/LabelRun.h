#pragma once

#include <QString>

namespace plat::forms {
class Form;
}
namespace plat::print {
class Surface;
}

namespace velmora {

class malaview;

// The label runs of the list print window: each listed entry of the range becomes one
// label in the layout of the label window, placed column by column and page by page,
// printed on the printer or drawn at real size on the print window, each label drawn by
// the label engine. A run reads its range and the layout once, loads every line's entry by
// its running number, and ends at the end of the range, of the list, or at a stop request.
// A print that a way out cuts short (a window of the run closed, the file left, the program's
// end) is not delivered, and the cut is said.
class LabelRun {
public:
    enum class Output { Printer, Preview };
    enum class List { SerialLetters, Birthdays };
    // Runs on the list of mala or malasp; false when it could not start (no printer, an
    // unusable layout) or a way out cut the print, after one message.
    static bool run(malaview& view, List list, Output output);
};

} // namespace velmora

#pragma once

#include "platform/print/Surface.h"

namespace orbendal {

class Hauptmaske;
class malaview;

// One page per listed day, for the month list, the overall list and the overall list's
// preview: each line's day is opened in the main window and its boxes and note are drawn
// with the font, colour, margins and option of the page-print window Form6 (its designed
// values while that window is not there).
class ListPrint {
public:
    enum class Mode { MonthList, OverallList, Preview };

    // What Form6 holds for a page.
    struct PageSettings {
        plat::print::FontSpec font;
        qint64 color = 0;
        double leftCm = 0; // margins in centimetres
        double topCm = 0;
        bool short_ = false; // Check1 ticked: no extra fields (month list: no date line)
    };
    static PageSettings pageSettings();
    // The number at the start of a text, "." as the only decimal sign; 0 when there is none.
    static double leadingNumber(const QString& text);

    // Draws the shown day as one page: the area begins at the margins.
    static void page(plat::print::Surface& s, Hauptmaske& w, const PageSettings& p, Mode mode);

    // "Sollen N Einträge gedruckt werden ?": true on Yes.
    static bool confirm(const QString& count);
    // The print of a list window; false when the printer refused the job, or the file was
    // left before its last page and the job dropped (said once).
    static bool print(Mode mode);
    // The preview run over the overall list on the preview window's surface.
    static void preview(malaview& v);
};

} // namespace orbendal

#pragma once

#include "velmora/labels/LabelLayout.h"
#include "velmora/labels/LabelLines.h"

#include <QString>

#include <optional>

namespace plat::print {
class Surface;
}

namespace velmora {

// What one label shows of an entry: the field slots of the line contents, the notes as
// plain text (slot 18) and the picture file.
struct LabelEntry {
    LabelLines::Fields fields;
    QString picture;
};

// The layout's lengths in twips, converted once before a run.
struct LabelMetrics {
    int W = 0, H = 0, L = 0, T = 0, TX = 0, TY = 0, LS = 0;
    double HG = 0, VG = 0; // gaps: fractional on a sheet, whole in the list run
};

// The label engine: converts a layout, draws one label and whole sheets on any surface
// (the printer, a PDF, the preview window, the recording surface of the tests).
class LabelEngine {
public:
    // How a caller's labels differ.
    struct Style {
        bool longBottomEdge = true; // "Horizontale Linie" lengthens the frame's bottom edge
        bool longLineAlone = false; // ... or is drawn on its own, frame or not
        bool restore = true;        // black and the text font again after each label
    };
    static constexpr Style SheetStyle{true, false, true};
    static constexpr Style ListStyle{false, true, false};
    static constexpr Style PreviewStyle{false, true, true};
    // The serial-letter label runs: the long line on its own, black and the font again after
    // each label, as the preview.
    static constexpr Style LetterListStyle = PreviewStyle;

    // The lengths of a layout in twips; none, with a German sentence in *error, when a
    // value gives no usable number of twips.
    static std::optional<LabelMetrics> metrics(const LabelLayout& layout, bool wholeGaps, QString* error);

    // One label with its top left corner at (x, y).
    static void DrawLabel(plat::print::Surface& s, double x, double y, const LabelLayout& layout,
                          const LabelMetrics& m, const LabelEntry& entry, const Style& style,
                          const QString& decimalSign);

    // `paginas` sheets of the entry, one page each, all in one print job. False when the
    // surface could not take a sheet (its lastError() says why); nothing is then sent.
    static bool PrintLabelSheet(plat::print::Surface& s, const LabelLayout& layout, const LabelMetrics& m,
                                const LabelEntry& entry, const QString& decimalSign);
    // The sheet as the preview shows it: the labels with the printer page's outline in red
    // (its printable height and width in cm, as the layout window shows them), rows down to
    // the first one that starts below screenHeight (twips).
    static void DrawLabelSheet(plat::print::Surface& s, const LabelLayout& layout, const LabelMetrics& m,
                               const LabelEntry& entry, double pageHeightCm, double pageWidthCm,
                               double screenHeight, const QString& decimalSign);

    // The printer page's outline in red (twips): the left edge, the right edge and the top
    // edge inside the right margin, the bottom edge over the whole width.
    static void DrawPageOutline(plat::print::Surface& s, double height, double width, double rightMargin);
    // The picture file an entry's "telex" column names; a relative name lies in the
    // working folder. Empty when the column is.
    static QString pictureFile(const QString& name, const QString& workDir);

    // A count text as a loop bound (regional conversion, rounded); 0 when it is none.
    static int count(const QString& text, const QString& decimalSign);
    static constexpr double FrameExtension = 10829.7; // the long line: 19.1 cm past the label
};

} // namespace velmora

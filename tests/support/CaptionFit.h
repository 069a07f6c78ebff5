#pragma once

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace plat::forms {
class Form;
} // namespace plat::forms

namespace suite::test {

// A caption that does not fit its control as the window draws it, or that something else cuts.
struct CaptionOverflow {
    QString control; // "Label3", "feld(5)"
    QString text;
    int needed = 0; // pixels the text takes (of height when a wrapping label runs short of lines)
    int room = 0;   // pixels the control gives it
    QString cutBy;  // "" when the control is too small, else what cuts the text: a control
                    // shown over it or "its container"
};

// Measures every caption of a loaded window (labels, buttons, check and option boxes,
// frames and panels) with the control's own font: a label that wraps must hold its lines
// in its height, anything else its text in one line of its width.
class CaptionFit {
public:
    static std::vector<CaptionOverflow> overflows(const plat::forms::Form& form);
    // The shown captions that fit their controls but are cut all the same: by the edge of the
    // control's container, or by a control shown over part of them (stacked later in the
    // same container; a transparent label with its text only). A caption wholly outside its
    // container or wholly under another control is not seen, and so not cut. Hidden
    // controls cut nothing; measure with the window as shown.
    static std::vector<CaptionOverflow> cuts(const plat::forms::Form& form);
    // The texts the window's shown one-line boxes hold now that do not fit: each against the
    // room the box leaves inside its frame and margins.
    static std::vector<CaptionOverflow> textOverflows(const plat::forms::Form& form);
    // The shown labels, panels and one-line boxes whose text holds Ä, Ö or Ü and that do not
    // draw the marks of those capitals: the text's ink, as the control draws it, is less high
    // than the same text drawn alone in the same font (needed and room: those heights). A
    // caption broken into several lines is measured whole, so only a one-line text is judged.
    static std::vector<CaptionOverflow> marksCut(const plat::forms::Form& form);
    // As marksCut, for every shown one-line text: its letters cut above or below (needed and
    // room: the heights of its ink alone and as drawn).
    static std::vector<CaptionOverflow> inkCut(const plat::forms::Form& form);
    // A shown top-level window's title that its title bar cannot hold at the window's width
    // (control "title"); none when it shows whole.
    static std::optional<CaptionOverflow> titleCut(const QWidget& window);
};

} // namespace suite::test

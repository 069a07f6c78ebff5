#pragma once

#include <QString>
#include <functional>

namespace plat::forms {
class Form;
}

namespace plat::shared {

// What the two page preview windows (the address book's record page and the planner's
// page preview) do alike. The window carries controls of the same names:
//   HScroll1, shown in the caption of Label3 (the picture factor, 0 to 20),
//   HScroll2 and HScroll3, shown in the text boxes Text2 and Text3 (left and top margin),
//   HScroll4, hidden, shown in the caption of Label4 (the picture zoom),
//   CMDialog1, the common dialog of the colour and font commands;
// and redraws its page with the routine it passes in.
class PagePreviewCommands {
public:
    // A bar's value divided by 10 as its display shows it: "." as the decimal sign whatever
    // the regional sign is, so the page's number reading takes it (15 gives "1.5").
    static QString scaleText(int value, const QString& decimalSign);

    // Places the window at the screen's top left at the screen's full size.
    static void place(plat::forms::Form& window);
    // Each bar's change writes its display text and redraws.
    static void installScrollBars(plat::forms::Form& window, std::function<QString()> decimalSign,
                                  std::function<void()> redraw);
    // The colour dialog: OK makes the chosen colour the window's text colour. Redraws.
    static void chooseColour(plat::forms::Form& window, const std::function<void()>& redraw);
    // The font dialog with the window's font: OK makes the chosen font the window's. Redraws.
    static void chooseFont(plat::forms::Form& window, const std::function<void()>& redraw);
};

} // namespace plat::shared

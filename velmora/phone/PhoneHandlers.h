#pragma once

namespace velmora {

class Hauptmaske;

// What the telephone side adds to the main window: the dial button (also F7), the
// telephone boxes that hand their number to the dialer, the extra phone boxes' focus and
// hints, the two e-mail buttons and the home-page button.
class PhoneHandlers {
public:
    static void install(Hauptmaske& hm);

    // The dial button: the entry's numbers without the own area code to the dialer.
    static void dialButton(Hauptmaske& hm);
    // A click on feld(14), (15) or (17), or on tel1..tel4 (box 3..6 of the seven numbers).
    static void fieldClick(Hauptmaske& hm, int index);
    static void telClick(Hauptmaske& hm, int tel);
};

} // namespace velmora

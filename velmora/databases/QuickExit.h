#pragma once

namespace velmora {

class Hauptmaske;

// "Einstellungen speichern und Programm sofort beenden": settings, captions and history
// into the working folder, the session counted, the program ended without a backup.
class QuickExit {
public:
    static void SSCommand1Click(Hauptmaske& hm);
};

} // namespace velmora

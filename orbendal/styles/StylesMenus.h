#pragma once

namespace orbendal {

class Hauptmaske;

// What the settings subsystem adds to the main window: the password button.
class StylesMenus {
public:
    static void install(Hauptmaske& w);
};

} // namespace orbendal

#pragma once

#include <QString>

namespace plat::forms {
class Control;
}

namespace velmora {

class Hauptmaske;

// The three toolbar buttons of the main window: while an entry is open for input they cut,
// copy and paste on the entry box that had the focus last (named by the hidden key label
// Label10); otherwise they open the selection, the sort order and the export.
class ToolbarButtons {
public:
    enum class Button { Selection, Sort, Export };

    static void install(Hauptmaske& hm);
    // The Click of a button: privacy test, hourglass, the role, arrow.
    static void click(Button which);
    static void cut();
    static void copy();
    static void paste();
    // The box named by a field key ("0".."22", "Bank 0".."Bank 2", "Bemerkung"); nullptr for
    // any other key.
    static plat::forms::Control* boxForKey(const QString& key);
};

} // namespace velmora

#pragma once

#include <QString>

namespace plat::forms {
class ControlAccess;
}

namespace velmora {

class Hauptmaske;

// The load of the main window: regional values from win.ini, velmora.cfg into Settings
// and onto the windows that hold the options, the sort order, the first entry, the
// title, the field captions and the history window, with progress on the splash.
// Every step after the change into the working folder that fails is passed over.
class MainWindowLoad {
public:
    static void run(Hauptmaske& hm, plat::forms::ControlAccess& access);

    // Field name of a sort position (settings item 65); empty for no position.
    static QString sortFieldFor(const QString& item);
    // "C  -  folder  -  file  -  table" from the working folder, database and table.
    static QString windowTitle(const QString& workDir, const QString& dbFile, const QString& table);

    struct Phase {
        int width;
        const char* text;
    };
    static const Phase kPhases[10];
};

} // namespace velmora

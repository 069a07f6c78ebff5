#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace velmora {

class Hauptmaske;

// Opening another address database from the main window ("Öffnen" and the open picture
// button), and the database list in its managing mode (right button on that picture).
class DatabaseOpen {
public:
    static void abrirdmbClick(Hauptmaske& hm);
    static void SSCommand12MouseDown(Hauptmaske& hm, int button);

    // The controls that need an open database; switched on by an open, off by a close
    // (the close command itself stays on).
    static void enableDatabaseControls(Hauptmaske& hm, bool on);
    // What follows a successful switch: INI keys, splash, the new folder's settings and
    // captions, the last entry, the session row and the personal picture.
    static void afterSwitch(Hauptmaske& hm, plat::db::Database::ReadHold* reads = nullptr);
};

} // namespace velmora

#pragma once

namespace velmora {

class Hauptmaske;

// The "Datei" menu's database commands besides opening: a new database from the
// template, closing the open one, and compacting a database file.
class DatabaseCommands {
public:
    static void newdbClick(Hauptmaske& hm);
    static void fechardbClick(Hauptmaske& hm);
    static void compactarClick(Hauptmaske& hm);
};

} // namespace velmora

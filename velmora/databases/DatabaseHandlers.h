#pragma once

namespace velmora {

class Hauptmaske;

// Hooks the database files and backup into the main window: the "Datei" commands, the
// open picture button, both copy commands and the quick exit button.
void installDatabaseHandlers(Hauptmaske& hm);

} // namespace velmora

#pragma once

namespace velmora {

class Hauptmaske;

// The sound (Text9) and video (Text10) file of an entry: played with the program win.ini
// registers for their type, chosen during an edit or by a double click, removed with
// "Entf", and the sound played by itself when an entry is shown (option "Sound des
// Eintrags abspielen").
class EntryMedia {
public:
    static void install(Hauptmaske& hm);
};

} // namespace velmora

#pragma once

namespace velmora {

class Hauptmaske;

// What the record pages, pictures, linked documents and media add to the main window.
class PageHandlers {
public:
    static void install(Hauptmaske& hm);
};

} // namespace velmora

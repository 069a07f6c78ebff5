#pragma once

namespace velmora {

// Copying the shown entry into the window's buffer and pasting it into an open entry.
class EntryCopy {
public:
    static void menucopyClick();
    static void MenucolarClick();
};

} // namespace velmora

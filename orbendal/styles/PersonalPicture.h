#pragma once

namespace orbendal {

class Styles;

// The personal picture of the start-up splash: chosen in the settings window and shown
// at once in the about box for five seconds, or removed. Its path is the main window's
// Text8 (settings item 9).
class PersonalPicture {
public:
    static void choose(Styles& w);
    static void remove();

    static constexpr int PreviewMs = 5000;
};

} // namespace orbendal

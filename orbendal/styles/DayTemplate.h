#pragma once

namespace orbendal {

class Styles;

// The template of a new day in the settings window: taken from the day shown ("Copy"),
// put into it ("Paste"), or set to one of the three standard schemes with its hour table.
class DayTemplate {
public:
    static void install(Styles& w);

    static void Copy(Styles& w);
    static void Paste(Styles& w);
    // The hour tables the standard schemes load into TemplateText.
    static void tabelah(Styles& w);
    static void tabelah2(Styles& w);
    static void tabelah3(Styles& w);
    // Index of a scheme: 0 white, 1 grey, 2 black.
    static void applyScheme(Styles& w, int scheme);
};

} // namespace orbendal

#pragma once

#include <QString>

namespace plat::forms {

// The designed windows name the fonts of the old desktop ("MS Sans Serif", "Arial", ...)
// and were laid out for their metrics. Those names stay what the program reads and stores;
// Qt draws them with installed fonts of close metrics, and the old system font is the
// default font of every window. docs/fonts.md says which font stands for which.
class FontSubstitutes {
public:
    // Once per process, with a QGuiApplication running (the Application does it).
    static void install();
    // The installed family that draws an old font name; the name itself when it is no
    // old name or none of its stand-ins is installed.
    static QString drawnWith(const QString& family);

    static constexpr const char* kSystemFont = "MS Sans Serif";
    static constexpr double kSystemFontSize = 8;
};

} // namespace plat::forms

#include "platform/forms/Units.h"

#include "platform/print/Surface.h"

#include <QGuiApplication>
#include <iterator>

namespace plat::forms {

namespace {

// The old system colour indexes and the palette role each one stands for here.
constexpr QPalette::ColorRole kRoles[] = {
    QPalette::Mid,             // 0 scroll bars
    QPalette::Window,          // 1 desktop
    QPalette::Highlight,       // 2 active title bar
    QPalette::Mid,             // 3 inactive title bar
    QPalette::Window,          // 4 menu bar
    QPalette::Base,            // 5 window background
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 title bar text
    QPalette::Mid,             // 10 active border
    QPalette::Mid,             // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlight text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 gray text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive title bar text
    QPalette::Light,           // 20 3-D highlight
    QPalette::Shadow,          // 21 3-D dark shadow
    QPalette::Midlight,        // 22 3-D light
    QPalette::ToolTipText,     // 23 tool tip text
    QPalette::ToolTipBase,     // 24 tool tip background
};

constexpr OleColor kQBColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

} // namespace

OleColor QBColor(int n) {
    // The table is written as 0xBBGGRR the way the old numbers read.
    return n >= 0 && n < 16 ? kQBColors[n] : 0;
}

bool isSystemColor(OleColor c) {
    return (quint32(c) & 0x80000000u) != 0;
}

QPalette::ColorRole systemColorRole(OleColor c) {
    unsigned index = quint32(c) & 0xFFu;
    return index < std::size(kRoles) ? kRoles[index] : QPalette::Window;
}

QColor toQColor(OleColor c) {
    if (isSystemColor(c) && qGuiApp)
        return QGuiApplication::palette().color(systemColorRole(c));
    return plat::print::colorFromNumber(c);
}

OleColor fromQColor(const QColor& c) {
    return plat::print::numberFromColor(c);
}

} // namespace plat::forms

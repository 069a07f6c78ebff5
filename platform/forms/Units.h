#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace plat::forms {

// Old colour number: red + 256 green + 65536 blue; 0x80000000 | n (or the same value read
// as a negative 32-bit number) names system colour n.
using OleColor = qint64;

constexpr int kTwipsPerPixel = 15;

inline int toPixels(double twips) {
    return qRound(twips / kTwipsPerPixel);
}
inline double toTwips(int pixels) {
    return double(pixels) * kTwipsPerPixel;
}

constexpr OleColor RGB(int r, int g, int b) {
    return OleColor(r) + 256 * OleColor(g) + 65536 * OleColor(b);
}
// QBColor(0..15): the sixteen colours of the old console palette.
OleColor QBColor(int n);

bool isSystemColor(OleColor c);
// The palette role a system colour stands for (button face, window text ...).
QPalette::ColorRole systemColorRole(OleColor c);
// The colour to draw with: system colours come from the application palette.
QColor toQColor(OleColor c);
OleColor fromQColor(const QColor& c);

// Common system colours, as the old platform numbered them.
constexpr OleColor vbScrollBars = 0x80000000;
constexpr OleColor vbDesktop = 0x80000001;
constexpr OleColor vbActiveTitleBar = 0x80000002;
constexpr OleColor vbMenuBar = 0x80000004;
constexpr OleColor vbWindowBackground = 0x80000005;
constexpr OleColor vbWindowFrame = 0x80000006;
constexpr OleColor vbMenuText = 0x80000007;
constexpr OleColor vbWindowText = 0x80000008;
constexpr OleColor vbTitleBarText = 0x80000009;
constexpr OleColor vbHighlight = 0x8000000D;
constexpr OleColor vbHighlightText = 0x8000000E;
constexpr OleColor vbButtonFace = 0x8000000F;
constexpr OleColor vbButtonShadow = 0x80000010;
constexpr OleColor vbGrayText = 0x80000011;
constexpr OleColor vbButtonText = 0x80000012;

constexpr OleColor vbBlack = 0x000000;
constexpr OleColor vbRed = 0x0000FF;
constexpr OleColor vbGreen = 0x00FF00;
constexpr OleColor vbYellow = 0x00FFFF;
constexpr OleColor vbBlue = 0xFF0000;
constexpr OleColor vbMagenta = 0xFF00FF;
constexpr OleColor vbCyan = 0xFFFF00;
constexpr OleColor vbWhite = 0xFFFFFF;

} // namespace plat::forms

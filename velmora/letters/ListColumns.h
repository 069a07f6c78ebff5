#pragma once

#include <QChar>
#include <QString>

namespace velmora {

// The three fixed-width columns of the serial-letter and birthday lists: their widths
// and fill character from the settings window, and the fitting of a text to a width.
struct ListColumns {
    int w1 = 20, w2 = 20, w3 = 20;
    QString fill = QStringLiteral(" "); // empty: shorter texts stay unpadded

    // The widths ("1. Spalte:" ..) and the fill character ("Leerraum:") as the settings
    // window holds them; 0, empty or letters mean 20.
    static ListColumns fromSettingsWindow();
    static int widthOf(const QString& box);
    // A text of w characters or more is cut to w; a shorter one is padded with the fill
    // character. A negative width leaves the text as it is.
    QString fit(const QString& text, int w) const;
    // C1 TAB C2 TAB C3, each fitted to its width.
    QString line(const QString& c1, const QString& c2, const QString& c3) const;
};

} // namespace velmora

/*
 * Builds the hour lists of a new day's note as RTF text. Each table starts with a header that
 * already holds 00:00, then a loop appends the other hours and changes colour at 6 and 19. A
 * colour stays in force until the next change, so the hours between need no colour code.
 */
#include "orbendal/styles/HourTables.h"

namespace orbendal {

namespace {

QString hour(int h) {
    return QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
}

} // namespace

QString HourTables::LightHourTable() {
    const QString cr = QStringLiteral("\r");
    QString t =
        QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                       "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss MS Sans Serif;}}"
                       "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue255;"
                       "\\red255\\green128\\blue255;}"
                       "\\deflang1033\\pard\\plain\\f2\\fs16\\cf0\\b 00:00 ") +
        cr;
    // The colour table has no empty first entry, so \cf0 is black and \cf2 blue. \plain resets the
    // character format, which is why font, size and bold are repeated with each colour.
    for (int h = 1; h <= 23; ++h) {
        if (h == 6)
            t += QStringLiteral("\\par \\plain\\f2\\fs16\\cf2\\b ");
        else if (h == 19)
            t += QStringLiteral("\\par \\plain\\f2\\fs16\\cf0\\b ");
        else
            t += QStringLiteral("\\par ");
        t += hour(h) + QLatin1Char(' ') + cr;
    }
    return t + QStringLiteral("\\par }");
}

QString HourTables::DarkHourTable() {
    QString t = QStringLiteral("{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
                               "{\\colortbl ;\\red192\\green192\\blue192;\\red255\\green128\\blue255;"
                               "\\red0\\green255\\blue255;}"
                               "\\viewkind4\\uc1\\pard\\cf1\\b\\f0\\fs16 00:00");
    // The leading semicolon makes entry 0 the default colour, so \cf1 is grey and \cf3 cyan. The
    // blank after \par ends the control word; without it the digits of 07:00 would be read as its
    // parameter.
    for (int h = 1; h <= 23; ++h) {
        if (h == 6)
            t += QStringLiteral("\\par \\cf3 06:00");
        else if (h == 19)
            t += QStringLiteral("\\par \\cf1 19:00");
        else if (h == 5 || h == 23)
            t += QStringLiteral("\\par ") + hour(h) + QStringLiteral(" \\cf2");
        else
            t += QStringLiteral("\\par ") + hour(h);
    }
    return t + QStringLiteral("\\par }");
}

} // namespace orbendal

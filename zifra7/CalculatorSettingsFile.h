#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace zifra7 {

// What zifra7.cfg keeps between runs: the window's place, the display's colours and the
// display text.
struct CalculatorSettings {
    // Twips; none when the file lacks the item or it is no number (the designed place stays).
    std::optional<double> left;
    std::optional<double> top;
    // Colour numbers; black and white when the file has none or no usable one.
    qint64 backColor = 0x000000;
    qint64 foreColor = 0xFFFFFF;
    QString display;
};

// "zifra7.cfg" in the program folder: five print lines (left, top, background colour,
// text colour, display text), numbers with a blank in front, no quotes.
class CalculatorSettingsFile {
public:
    static constexpr const char* FileName = "zifra7.cfg";

    // The file in the program folder.
    static QString path();
    // Reads what the file has; a missing, short or spoilt file gives the defaults for the
    // items it lacks.
    static CalculatorSettings read(const QString& path);
    // Writes the file afresh; false when it cannot be written (the old file then stays).
    static bool write(const QString& path, const CalculatorSettings& settings);
};

} // namespace zifra7

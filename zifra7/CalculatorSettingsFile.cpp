/*
 * Keeps five values between runs in a text file, one per line and known by position alone. read
 * starts from the defaults and replaces an item when its line is there and usable; write puts out
 * the same five in the same order, so the two must change together.
 */
#include "zifra7/CalculatorSettingsFile.h"

#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/SettingsConversion.h"
#include "platform/system/Texts.h"
#include "zifra7/NumberText.h"

#include <algorithm>
#include <cmath>

namespace zifra7 {

namespace {

// NumberText::value gives 0 for a text without a number; checking first keeps "abc" apart from a
// real 0.
std::optional<double> numberItem(const QString& item) {
    if (!NumberText::beginsWithNumber(item))
        return std::nullopt;
    return NumberText::value(item);
}

// A colour must be a whole 32-bit number (negative ones name system colours).
std::optional<qint64> colourItem(const QString& item) {
    // The range spans signed and unsigned 32-bit values, and a fraction is rounded: 1.5 becomes 2.
    const std::optional<double> v = numberItem(item);
    if (!v || *v < -2147483648.0 || *v > 4294967295.0)
        return std::nullopt;
    return qint64(std::llround(*v));
}

} // namespace

QString CalculatorSettingsFile::path() {
    return plat::sys::Folders::findCaseInsensitive(plat::sys::Folders::programDir(),
                                                   QString::fromLatin1(FileName));
}

CalculatorSettings CalculatorSettingsFile::read(const QString& path) {
    CalculatorSettings s;
    plat::sys::SeqFileReader reader;
    if (!reader.open(path))
        return s;
    QString item;
    // A place of many screens is held to what a window takes; the start fits it.
    const auto place = [](std::optional<double> v) -> std::optional<double> {
        constexpr auto kRange = plat::sys::SettingsConversion::WindowTwips;
        // A missing number stays missing here, so the caller can tell it from 0.
        return v ? std::optional<double>(std::clamp(*v, kRange.low, kRange.high)) : std::nullopt;
    };
    if (reader.readValue(item))
        s.left = place(numberItem(item));
    if (reader.readValue(item))
        s.top = place(numberItem(item));
    if (reader.readValue(item))
        s.backColor = colourItem(item).value_or(0x000000);
    if (reader.readValue(item))
        s.foreColor = colourItem(item).value_or(0xFFFFFF);
    if (reader.readValue(item))
        s.display = item;
    return s;
}

bool CalculatorSettingsFile::write(const QString& path, const CalculatorSettings& s) {
    using plat::sys::Texts;
    plat::sys::SeqFileWriter writer(path);
    // An unset place is written as 0, and rounding drops fractions of a twip.
    writer.printLine(Texts::printNumber(std::llround(s.left.value_or(0))));
    writer.printLine(Texts::printNumber(std::llround(s.top.value_or(0))));
    writer.printLine(Texts::printNumber(s.backColor));
    writer.printLine(Texts::printNumber(s.foreColor));
    writer.printLine(s.display);
    return writer.commit();
}

} // namespace zifra7

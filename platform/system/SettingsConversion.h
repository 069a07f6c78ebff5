#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace plat::sys {

// The conversions that turn a settings item (always a text) into a property value, as
// the old run-time converted them. Each says by an empty result that it failed.
class SettingsConversion {
public:
    // Locale-aware number, rounded half to even, -32768..32767.
    static std::optional<int> toInteger(const QString& text);
    // The same for 32-bit numbers (colours); an unsigned 32-bit number is taken as the
    // signed number of the same bits.
    static std::optional<qint32> toLong(const QString& text);
    // A colour as the file holds it: the signed 32-bit number (system colours negative).
    static qint32 signedLong(qint64 value);
    // Locale-aware single-precision number.
    static std::optional<double> toSingle(const QString& text);
    // "True"/"False" (any case) or a number (0 is false); empty and other text fail.
    static std::optional<bool> toBoolean(const QString& text);
    // The number at the start of the text ("." as decimal point, blanks skipped); 0 when
    // there is none. Never fails.
    static double leadingNumber(const QString& text);

    // A control property read back for writing: a check box state, a colour, a flag.
    static bool variantToBool(const QVariant& v);

    // What a control can take from a settings or layout file, before a value drives a loop
    // or a size: each file's reader holds every value to it.
    struct Range {
        double low;
        double high;
    };
    // As much text as the old text boxes held.
    static constexpr qsizetype MaxTextLength = 65535;
    // Window places and sizes in twips: a few screens wide, far short of what would make the
    // window system allocate gigabytes.
    static constexpr Range WindowTwips{-150000, 150000};
    static constexpr Range FontSize{-2048, 2048};
    // The range of a window's or control's property by its name (Top, Left, Width, Height,
    // FontSize); none for other properties.
    static std::optional<Range> rangeOf(const QString& property);
    // A value held to `range` (a number beyond it becomes the nearer end, written with "."
    // as the file writes it) and cut at `maxLength`. An empty value or a text that is no
    // number stays as it was.
    static QString bounded(const QString& text, std::optional<Range> range = std::nullopt,
                           qsizetype maxLength = MaxTextLength);
};

} // namespace plat::sys

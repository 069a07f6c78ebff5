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
};

} // namespace plat::sys

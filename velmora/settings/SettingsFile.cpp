/*
 * Turns the item table into a run of 196 values whose only key is their position, and turns such a
 * run back into the Settings array. Writing goes through the table once and takes each value from
 * a live control, from Settings, from a fixed text or as empty text. Reading works the same for a
 * file and for bytes held in memory: values are taken in order and held to the range of their
 * item. No control is set here.
 */
#include "velmora/settings/SettingsFile.h"

#include "platform/system/SettingsConversion.h"

#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"

namespace velmora::settings {

using plat::forms::ControlAccess;

namespace {

void writeEncoded(plat::sys::SeqFileWriter& out, Encoding encoding, const QVariant& value) {
    switch (encoding) {
    case Encoding::Text:
        out.writeText(value.toString());
        break;
    case Encoding::Boolean:
        out.writeBool(plat::sys::SettingsConversion::variantToBool(value));
        break;
    case Encoding::Integer:
        // Text arrives here when WriteSettings falls back to Settings for a control that does not
        // exist; text that is no number goes out as 0.
        if (value.typeId() == QMetaType::QString)
            out.writeInt(plat::sys::SettingsConversion::toLong(value.toString()).value_or(0));
        else
            out.writeInt(value.toLongLong());
        break;
    case Encoding::Long:
        if (value.typeId() == QMetaType::QString)
            out.writeInt(plat::sys::SettingsConversion::toLong(value.toString()).value_or(0));
        else
            out.writeInt(plat::sys::SettingsConversion::signedLong(value.toLongLong()));
        break;
    case Encoding::Single:
        if (value.typeId() == QMetaType::QString)
            out.writeSingle(plat::sys::SettingsConversion::toSingle(value.toString()).value_or(0.0));
        else
            out.writeSingle(double(float(value.toDouble())));
        break;
    }
}

// Reads values into Settings(1..) until 196 are read or the values end, each held to what
// its control can take.
void readInto(plat::sys::SeqFileReader& in, SettingsArray& settings) {
    QString value;
    // The count is tested before the read, so a 197th value stays unread and elements 197 to 200
    // of the array are left alone.
    for (int n = 1; n <= SettingsItemCount && in.readValue(value); ++n)
        settings[n] = plat::sys::SettingsConversion::bounded(value, itemRange(n));
}

} // namespace

void SettingsFile::WriteSettings(plat::sys::SeqFileWriter& out, ControlAccess& access,
                                 const SettingsArray& settings, QStringList* missing) {
    const auto& items = settingsItems();
    for (int n = 1; n <= SettingsItemCount; ++n) {
        const SettingsItem& item = items[n];
        switch (item.source) {
        case Source::Carried:
            out.writeText(settings[n]);
            break;
        case Source::Literal:
            out.writeText(item.literal);
            break;
        case Source::Empty:
            out.writeText(QString());
            break;
        case Source::Control: {
            const auto value = access.get(item.control, item.property);
            if (value) {
                writeEncoded(out, item.encoding, *value);
            } else {
                if (missing)
                    *missing << QStringLiteral("%1 %2.%3").arg(n).arg(item.control.path(), item.property);
                // Something has to go out for each item: one value left out would shift the later
                // ones, so item 13 would be read back as item 12.
                writeEncoded(out, item.encoding, settings[n]);
            }
            break;
        }
        }
    }
}

SettingsFile::WriteResult SettingsFile::write(const QString& path, ControlAccess& access,
                                              const SettingsArray& settings) {
    WriteResult result;
    plat::sys::SeqFileWriter out(path);
    WriteSettings(out, access, settings, &result.missing);
    result.ok = out.commit();
    if (!result.ok)
        result.error = out.errorString();
    return result;
}

void SettingsFile::takeFromWindows(ControlAccess& access, SettingsArray& settings) {
    // Nothing is committed, so no settings file is written; the round trip through bytes gives
    // Settings the same text and limits a saved file would give.
    plat::sys::SeqFileWriter out{QString()};
    WriteSettings(out, access, settings);
    plat::sys::SeqFileReader in(out.bytes());
    readInto(in, settings);
}

bool SettingsFile::read(const QString& path, SettingsArray& settings) {
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return false;
    readInto(in, settings);
    return true;
}

} // namespace velmora::settings

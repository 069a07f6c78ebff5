/*
 * Maps a layout to the numbered places of its file and back. The table's place numbers drive both
 * directions: rowOf finds the row for a place, write and values walk the places in order, and read
 * returns the texts in that same order for the caller to apply. A value with place 0, such as
 * Check7, is not in the file.
 */
#include "velmora/labels/LabelLayoutFile.h"

#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/SettingsConversion.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

// The place must be 1 or more: 0 marks an absent place in the table and would match row 0. Places
// 20 and 31 both lead to Check5.
int LabelLayoutFile::rowOf(int place) {
    const auto table = LabelLayout::table();
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].filePlace == place || table[i].fileSecondPlace == place)
            return i;
    return -1;
}

const QList<int>& LabelLayoutFile::applyOrder() {
    static const QList<int> order = [] {
        // These are Text7, Text8, InfoFontname and InfoFontsize. The rest keep file order, so 31
        // still follows 20 and its value wins.
        QList<int> o{8, 9, 22, 23};
        for (int p = 1; p <= Places; ++p)
            if (!o.contains(p))
                o << p;
        return o;
    }();
    return order;
}

bool LabelLayoutFile::read(const QString& path, QStringList& values, QString* error) {
    values.clear();
    plat::sys::SeqFileReader reader;
    if (!reader.open(path)) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    // Each value held to what its control takes, as velmora.cfg holds the same controls.
    const auto table = LabelLayout::table();
    for (int p = 1; p <= Places; ++p) {
        QString v;
        reader.readValue(v);
        std::optional<plat::sys::SettingsConversion::Range> range;
        if (const int row = rowOf(p); row >= 0) {
            const LabelValue& value = table[size_t(row)];
            // The rows without a settings item are the two scroll bars and "paginas"; they share
            // one count range.
            if (value.settingsItem > 0)
                range = settings::itemRange(value.settingsItem);
            else if (value.kind == LabelValueKind::Scroll || QLatin1String(value.control) == "paginas")
                range = settings::LabelCountRange;
        }
        values << plat::sys::SettingsConversion::bounded(v, range);
    }
    return true;
}

QStringList LabelLayoutFile::values(const LabelLayout& layout) {
    QStringList out;
    for (int p = 1; p <= Places; ++p)
        out << layout.at(rowOf(p));
    return out;
}

bool LabelLayoutFile::write(const QString& path, const LabelLayout& layout, QString* error) {
    plat::sys::SeqFileWriter w(path);
    const auto table = LabelLayout::table();
    for (int p = 1; p <= Places; ++p) {
        const int row = rowOf(p);
        const QString v = layout.at(row);
        switch (table[row].kind) {
        case LabelValueKind::Check:
        case LabelValueKind::Colour:
        case LabelValueKind::Scroll:
            // A text that is no whole number is written as 0.
            w.writeInt(v.trimmed().toLongLong());
            break;
        default:
            w.writeText(v);
        }
    }
    if (!w.commit()) {
        if (error)
            *error = w.errorString();
        return false;
    }
    return true;
}

} // namespace velmora

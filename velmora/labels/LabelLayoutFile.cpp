#include "velmora/labels/LabelLayoutFile.h"

#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"

namespace velmora {

int LabelLayoutFile::rowOf(int place) {
    const auto table = LabelLayout::table();
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].filePlace == place || table[i].fileSecondPlace == place)
            return i;
    return -1;
}

const QList<int>& LabelLayoutFile::applyOrder() {
    static const QList<int> order = [] {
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
    for (int i = 0; i < Places; ++i) {
        QString v;
        reader.readValue(v);
        values << v;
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

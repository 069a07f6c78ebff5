/*
 * Reads, writes and counts the pick list of a field. read splits a file into three parts, and
 * write takes the same parts back around the newly typed value, so a caller must hand on
 * beyondLimit and afterEnd or their lines are lost. count works on the database view alone.
 */
#include "velmora/selection/PickListFile.h"

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"

#include <QHash>

namespace velmora {

QString PickListFile::fieldName(const QString& caption) {
    // The last character goes whatever it is: "Stadt:" gives "Stadt".
    return caption.left(caption.size() - 1);
}

QString PickListFile::filePath(const QString& workDir, const QString& fieldName) {
    // A caption may hold anything; the file stays a plain name in the working folder, and no
    // control character (a NUL above all, which would cut the name short) reaches it.
    QString name;
    for (QChar c : fieldName)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            name += c;
    // Separators go first, because removing them can join dots: "a/.\.b" becomes "a..b" and then
    // "ab".
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\')).remove(QStringLiteral(".."));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return plat::sys::Folders::join(workDir, name + QStringLiteral(".txt"));
}

PickListFile::Contents PickListFile::read(const QString& path, int limit) {
    Contents c;
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return c;
    QString v;
    // Tells an empty value (true) from the end of the file (false); only after the former is there
    // a rest to read. With limit 2, the values a, b, c, empty, d give a and b, then c, then d.
    bool more = false;
    while ((more = in.readValue(v)) && !v.isEmpty())
        (c.values.size() < limit ? c.values : c.beyondLimit) << v;
    while (more && in.readValue(v))
        c.afterEnd << v;
    while (!c.afterEnd.isEmpty() && c.afterEnd.last().isEmpty())
        c.afterEnd.removeLast();
    return c;
}

bool PickListFile::write(const QString& path, const QStringList& values, const QStringList& beyondLimit,
                         const QString& typed, const QStringList& afterEnd, QString* error) {
    plat::sys::SeqFileWriter out(path);
    for (const QString& v : values)
        out.writeText(v);
    for (const QString& v : beyondLimit)
        out.writeText(v);
    out.writeText(typed);
    // An empty typed value already ends the list; only a non-empty one needs a separate empty
    // value before the rest.
    if (!afterEnd.isEmpty() && !typed.isEmpty())
        out.writeText(QString());
    for (const QString& v : afterEnd)
        out.writeText(v);
    if (out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

QVector<int> PickListFile::count(const plat::db::Recordset& view, const QString& column,
                                 const QStringList& values) {
    QVector<int> counts(values.size(), 0);
    if (values.isEmpty() || !view.isOpen() || view.fieldIndex(column) < 0)
        return counts;
    // The pass moves the clone's position and leaves the view on its row.
    auto rs = view.clone();
    if (!rs)
        return counts;
    QHash<QString, int> byValue;
    const int field = rs->fieldIndex(column);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant v = rs->value(field);
        if (!v.isNull())
            ++byValue[v.toString()];
    }
    for (int i = 0; i < values.size(); ++i)
        counts[i] = byValue.value(values[i]);
    return counts;
}

} // namespace velmora

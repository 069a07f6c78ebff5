#include "velmora/selection/ExportTextFile.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/TemporaryNames.h"
#include "platform/system/Texts.h"

#include <QFileInfo>

namespace velmora {

bool ExportTextFile::write(const QString& path, plat::db::Recordset& rs, const QStringList& fields,
                           bool horizontal, const std::function<void(const QString&)>& progress,
                           QString* error) {
    // An export killed while it wrote left its marked temporary file here, where no start
    // looks: this run removes it.
    plat::sys::TemporaryNames::removeStaleIn(QFileInfo(path).absolutePath());
    plat::sys::AtomicFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray separator = horizontal ? QByteArray() : QByteArray("\r\n");
    auto token = [](const QString& text) { return ' ' + plat::sys::Texts::toWindows1252(text) + ' '; };
    QByteArray chunk;
    for (int i = 0; i < fields.size(); ++i) {
        chunk += token(fields[i]);
        if (i + 1 < fields.size())
            chunk += separator;
    }
    chunk += "\r\r";
    bool written = file.write(chunk);
    QList<int> ordinals;
    for (const QString& f : fields)
        ordinals << rs.fieldIndex(f);
    // The walk goes on a clone of its own: the set the window shows stays where it is. A move
    // reads its row whole first; one the file cannot give now ends the export unwritten.
    if (written && rs.isOpen() && rs.recordCount() > 0) {
        auto walk = rs.clone();
        plat::db::Status moved = walk ? walk->moveFirst() : walk.status();
        for (; written && moved && !walk->eof(); moved = walk->moveNext()) {
            if (progress && !walk->value(2).isNull())
                progress(walk->text(2));
            chunk.clear();
            for (int i = 0; i < fields.size(); ++i) {
                const QVariant v = walk->value(ordinals[i]);
                chunk += token(v.isNull() ? QStringLiteral("*") : walk->text(ordinals[i]));
                if (i + 1 < fields.size())
                    chunk += separator;
            }
            chunk += "\r\n";
            written = file.write(chunk);
        }
        if (written && !moved && moved.code() != plat::db::ErrorCode::NoCurrentRecord) {
            if (error)
                *error = moved.message();
            return false;
        }
    }
    // A failed write has already dropped the temporary file; the old export stays.
    if (!written || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace velmora

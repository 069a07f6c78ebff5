#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace velmora {

// The pick list of one field: a file "<field name>.txt" in the working folder, one quoted
// value per line (Windows-1252, CR LF), ended by the first empty value.
class PickListFile {
public:
    // The values a reader with this limit lists, those after the limit, and what follows the
    // first empty value: a save keeps both, so no reader loses what it never showed.
    struct Contents {
        QStringList values;
        QStringList beyondLimit;
        QStringList afterEnd; // as read, empty values included, up to the last one that is not
    };

    // The field name of a caption: the caption without its last character.
    static QString fieldName(const QString& caption);
    // The file of a field name: always a plain name inside the working folder.
    static QString filePath(const QString& workDir, const QString& fieldName);
    // Reads at most `limit` values; a missing, short or damaged file gives what can be read.
    static Contents read(const QString& path, int limit);
    // Writes the listed values, the kept values beyond the limit and the typed value (also
    // when empty), then behind an empty value what followed the old end; through a temporary
    // file: the old file stays when it fails.
    static bool write(const QString& path, const QStringList& values, const QStringList& beyondLimit,
                      const QString& typed, const QStringList& afterEnd = {}, QString* error = nullptr);
    // How many rows of the view hold each value exactly (case counts, Null never counts),
    // in one pass over a clone of the view.
    static QVector<int> count(const plat::db::Recordset& view, const QString& column,
                              const QStringList& values);
};

} // namespace velmora

#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The pick list of a field: a file of values named after the field's caption.
class PickList {
public:
    // The field name of a caption: the caption without its last character.
    static QString fieldName(const QString& caption);
    // The file of a field name in the working folder: a plain name, so a caption can
    // never name a file elsewhere ("../x" and "a/b" lose their separators and dots).
    static QString filePath(const QString& workDir, const QString& fieldName);
    // The values of the file up to the first empty one, at most 10000; none when the file
    // cannot be read.
    static QStringList read(const QString& path);
    // How many rows of the view hold exactly this value in the column (case counts).
    static int count(const plat::db::Recordset& view, const QString& column, const QString& value);
    // Reads the field's file, counts the values in the view and opens the value picker.
    static void open(int feldIndex);
};

} // namespace velmora

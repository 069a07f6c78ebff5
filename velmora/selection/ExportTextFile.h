#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace velmora {

// The export file: the chosen field names, then every row of the list, each value as a
// blank, its text and a blank (Null as "*"), Windows-1252. Horizontal puts a header or a
// row on one line; otherwise each value stands on its own line.
class ExportTextFile {
public:
    // Writes rs from its first row to its end, row by row, through a temporary file that
    // replaces `path` only when everything was written. progress gets the third column's
    // value of each row that has one. False (and error) when the file cannot be written.
    static bool write(const QString& path, plat::db::Recordset& rs, const QStringList& fields,
                      bool horizontal, const std::function<void(const QString&)>& progress = {},
                      QString* error = nullptr);
};

} // namespace velmora

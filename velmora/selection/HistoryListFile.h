#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// A history list file (lastuser.dat or a user-named *.dat): one running number per line,
// the marker "D", then the time of writing as "MM-dd-yyyy hh:mm:ss"; Windows-1252, CR LF.
class HistoryListFile {
public:
    static constexpr int kReadLimit = 100;

    // The values before the marker, at most 100; a missing, short or damaged file gives
    // what can be read.
    static QStringList read(const QString& path);
    // Writes every number, the marker and the time through a temporary file; the old file
    // stays when that fails.
    static bool write(const QString& path, const QList<qint64>& numbers, const QDateTime& now,
                      QString* error = nullptr);
    // The numbers of the history window's list (none when it is not loaded).
    static QList<qint64> listedNumbers();
    // lastuser.dat in the working folder, from the history window's list.
    static bool writeLastUser(QString* error = nullptr);
};

} // namespace velmora

/*
 * Stores the numbers of the history list in a text file and reads them back as text, with the
 * marker "D" separating them from the time of writing.
 */
#include "velmora/selection/HistoryListFile.h"

#include "platform/forms/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/replay.h"

namespace velmora {

QStringList HistoryListFile::read(const QString& path) {
    QStringList values;
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return values;
    QString v;
    // The limit is tested first, so no value past the hundredth is read. The marker itself is
    // consumed but not returned.
    while (values.size() < kReadLimit && in.readValue(v) && v != QLatin1String("D"))
        values << v;
    return values;
}

bool HistoryListFile::write(const QString& path, const QList<qint64>& numbers, const QDateTime& now,
                            QString* error) {
    plat::sys::SeqFileWriter out(path);
    for (qint64 n : numbers)
        out.writeInt(n);
    out.writeText(QStringLiteral("D"));
    out.writeText(now.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")));
    // Until commit succeeds the old file stays in place, so its result decides the return value.
    if (out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

QList<qint64> HistoryListFile::listedNumbers() {
    QList<qint64> numbers;
    // peek gives null when the window is not loaded, and the list then stays empty.
    if (auto* w = plat::forms::Application::current().peek<replay>())
        for (int i = 0; i < w->Schnelleauswahlliste.listCount(); ++i)
            numbers << w->Schnelleauswahlliste.itemData(i);
    return numbers;
}

bool HistoryListFile::writeLastUser(QString* error) {
    return write(plat::sys::Folders::join(vm().WorkDir, QStringLiteral("lastuser.dat")), listedNumbers(),
                 plat::sys::Clock::now(), error);
}

} // namespace velmora

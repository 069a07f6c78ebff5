/*
 * Turns requests to start a program or open something into one program name with arguments, and
 * hands them to launch. That function starts a detached process or, while recording is on, only
 * notes the request. The recorder is one object for the whole process, so recording switched on
 * anywhere affects every caller. Blank input is refused before launch is reached.
 */
#include "ProgramStarter.h"

#include "platform/system/Folders.h"
#include "platform/system/WinIni.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace plat::sys {

namespace {
struct Recorder {
    bool on = false;
    bool succeed = true;
    QList<ProgramStarter::Start> starts;
};
// Built on first use and shared by launch and the recording methods.
Recorder& recorder() {
    static Recorder r;
    return r;
}

bool launch(const QString& program, const QStringList& arguments, const QString& workingDir) {
    if (program.isEmpty())
        return false;
    // The test for an empty program comes first, so such a start is not recorded either. The
    // working folder is not part of a record.
    if (recorder().on) {
        recorder().starts.append({program, arguments});
        return recorder().succeed;
    }
    // Never through a shell: the program and each argument stay apart.
    return QProcess::startDetached(program, arguments, workingDir);
}
} // namespace

bool ProgramStarter::startProgram(const QString& program, const QStringList& arguments,
                                  const QString& workingDir) {
    const QString path = Folders::normalize(program).trimmed();
    if (path.isEmpty())
        return false;
    return launch(path, arguments, workingDir);
}

bool ProgramStarter::openDocument(const QString& path) {
    const QString doc = Folders::normalize(path);
    if (doc.trimmed().isEmpty())
        return false;
    // The registered program comes first; a blank registration falls through to the desktop
    // opener.
    const QString program = WinIni::registeredProgram(WinIni::extensionKey(doc));
    if (!program.trimmed().isEmpty())
        return launch(Folders::normalize(program).trimmed(), {doc}, {});
    return launch(desktopOpener(), {doc}, {});
}

bool ProgramStarter::openUrl(const QString& url) {
    if (url.trimmed().isEmpty())
        return false;
    return launch(desktopOpener(), {url.trimmed()}, {});
}

bool ProgramStarter::openFolder(const QString& folder) {
    const QString dir = Folders::normalize(folder);
    if (dir.trimmed().isEmpty())
        return false;
    return launch(desktopOpener(), {dir}, {});
}

QString ProgramStarter::desktopOpener() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // When the search finds nothing the bare name is returned, so launch still gets a program to
    // try or record.
    return found.isEmpty() ? QStringLiteral("xdg-open") : found;
}

void ProgramStarter::startRecording(bool succeed) {
    recorder().on = true;
    recorder().succeed = succeed;
    recorder().starts.clear();
}

void ProgramStarter::stopRecording() {
    recorder().on = false;
    // The records go too, so recorded() has to be read before this call.
    recorder().starts.clear();
}

bool ProgramStarter::isRecording() {
    return recorder().on;
}

QList<ProgramStarter::Start> ProgramStarter::recorded() {
    return recorder().starts;
}

void ProgramStarter::clearRecorded() {
    recorder().starts.clear();
}

} // namespace plat::sys

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plat::sys {

// Starts outside programs: by path with the arguments apart (never through a shell),
// documents with the program registered in win.ini or the desktop default, URLs and folders
// with the desktop default. Tests switch on recording: starts are then only recorded.
class ProgramStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
        bool operator==(const Start&) const = default;
    };

    // Starts program (a path; backslashes allowed) with arguments, not waiting for it.
    static bool startProgram(const QString& program, const QStringList& arguments = {},
                             const QString& workingDir = {});
    // Opens a document with the program registered for its extension in win.ini
    // [Extensions], else with the desktop default (xdg-open).
    static bool openDocument(const QString& path);
    // Opens a web address or mailto: with the desktop default.
    static bool openUrl(const QString& url);
    // Opens a folder in the desktop's file manager.
    static bool openFolder(const QString& folder);

    // The desktop default opener (xdg-open).
    static QString desktopOpener();

    // Tests: record starts instead of running them; each start then reports succeed.
    static void startRecording(bool succeed = true);
    static void stopRecording();
    static bool isRecording();
    static QList<Start> recorded();
    static void clearRecorded();
};

} // namespace plat::sys

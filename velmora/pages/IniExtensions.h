#pragma once

#include <QString>

namespace plat::forms {
class Label;
}

namespace velmora {

class Hauptmaske;

// The programs registered per file type in win.ini [Extensions] ("txt=/usr/bin/gedit ^.txt"),
// as the documents, sounds, videos and the entry picture of an entry are opened with them.
class IniExtensions {
public:
    // The key of a path: its last three characters as they stand.
    static QString typeOf(const QString& path);
    // The program registered for a three-character type, "" when none.
    static QString FindRegisteredProgram(const QString& type);
    // Starts path with its registered program, the path one argument and never through a
    // shell; with nothing registered the desktop's opener gets it, so a document is never
    // run as a program. The labels (when given) show the program and the command line as
    // "program path". Returns the command line.
    static QString StartWithRegisteredProgram(const QString& path, plat::forms::Label* programLabel,
                                              plat::forms::Label* commandLabel);
    // Lets the user pick a program and registers it for the type of path; a cancelled
    // choice, or a path without a type, writes nothing. The chosen program shows in the
    // main window's progname.
    static bool RegisterProgramForExtension(Hauptmaske& hm, const QString& path, const QString& dialogTitle);

    // Where the program choice opens: the system's program folder.
    static QString programFolder();
};

} // namespace velmora

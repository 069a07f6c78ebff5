#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace plat::sys {

// Every temporary file or folder the programs make carries one marker in its name:
// "<name>.~tmp~XXXXXX", XXXXXX six random letters or digits, beside the file it stands in
// for or, for a working folder, in the user's cache folder. Clean-up at start removes such
// names only, so a user's "velmora.mdb.sicher" or "Brief.letter" beside "Brief" is never
// touched.
class TemporaryNames {
public:
    // ".~tmp~", the part every temporary name has before its random end.
    static QString marker();
    // A fresh name for a temporary file beside path (the name is not reserved).
    static QString beside(const QString& path);
    // True when a file name (without its folder) is one the programs make.
    static bool isOwn(const QString& fileName);
    // Creates a new empty file beside path under a fresh marked name that no other file
    // had (O_EXCL), open for reading and writing. Returns the descriptor and sets *made,
    // or -1 with errno set.
    static int createBeside(const QString& path, QString* made);

    // Removes the marked files in dir that nobody wrote for a minute: what an interrupted
    // save, copy, export or compaction left (the copy's journal with it). A save running
    // now in another program keeps its file. Returns how many went.
    static int removeStaleIn(const QString& dir);
    // Removes the marked folders in the working folders' place (TemporaryFolder) whose
    // program has ended, with what of their content is the user's own; a folder without
    // its owner file, a link and what is not the user's stay, and no link is followed.
    // Returns how many went.
    static int removeAbandonedFolders();
    // What runs cut off by a crash left, at a program's start: the marked files in each of
    // dirs, the files of saves and compactions beside the files they replace (removeStaleIn),
    // and the working folders of ended runs, a print's for a printer among them
    // (removeAbandonedFolders).
    static void removeLeftovers(const QStringList& dirs);
};

// A working folder of the program's own, named with the marker and removed with its
// content when the object goes. It is made in the user's cache folder (Folders::cacheDir),
// which only its user may enter: made with mode 0700 when missing, and not used when it is
// someone else's or others may enter it (then isValid() is false). Not in the shared
// temporary folder, where another user could swap a folder for a link while it is removed.
// An owner file inside says the folder is the programs' own, and while the object lives a
// lock on that file tells the clean-up of another program's start that its program still
// runs; a killed program's folder is left unlocked and goes at the next start.
class TemporaryFolder {
public:
    // base: the program's name, the start of the folder's name.
    explicit TemporaryFolder(const QString& base);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    QString path() const { return path_; }

    // Why the user's cache folder took no working folder: it could not be made or opened,
    // it is another user's, or others may enter it. None when the folder is valid, or when
    // the place was sound but the folder in it could not be made.
    enum class Refusal { None, NotMade, SomeoneElses, OpenToOthers };
    Refusal refusal() const { return refusal_; }

private:
    QString path_;
    std::string name_; // inside the opened place
    int place_ = -1;
    int fd_ = -1; // the locked owner file
    Refusal refusal_ = Refusal::None;
};

} // namespace plat::sys

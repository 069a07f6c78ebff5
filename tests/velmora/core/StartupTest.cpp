/*
 * Runs the program start against prepared INI entries, databases and settings files, and checks
 * which database ends up open, what the user is asked and shown, and what remains on disk. Some
 * tests hand Main a recorder in place of the windows and compare its calls; others use the real
 * windows and look at the main window. Files, INI entries and dialog answers must be in place
 * before Main is called, because it uses them while it runs. With a large database Main returns
 * before the whole-file check has ended, so those tests go on processing events until the verdict
 * is in.
 */
#include "tests/support/DamagedDatabase.h"
#include "tests/support/Leftovers.h"
#include "tests/support/UserActions.h"
#include "tests/velmora/core/CoreFixture.h"

#include "platform/db/FileCheck.h"
#include "platform/db/GermanText.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/SeqFileWriter.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/IniFile.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <numeric>
#include <sys/time.h>

using namespace velmora;
using namespace velmora::test;
using plat::sys::ProfileFile;

namespace {

// Records what start-up asks of its windows, in order.
class RecordingWindows : public StartupWindows {
public:
    // One entry per call, in call order. A progress entry carries its width and status, as in "bar
    // 250 Programm start...", so a test can compare the whole sequence at once.
    QStringList calls;
    bool passwordOk = true;
    struct Splash {
        QString file, dir, table;
        bool red = false;
    } splash;
    // Stays false until the main window is asked for, then holds what start-up passed for it.
    bool entryCommands = false;

    bool askPassword() override {
        calls << "password";
        return passwordOk;
    }
    void showSplash(const QString& f, const QString& d, const QString& t, bool red) override {
        calls << "splash";
        splash = {f, d, t, red};
    }
    void splashProgress(int width, const QString& status) override {
        calls << QStringLiteral("bar %1 %2").arg(width).arg(status);
    }
    void showMainWindow(bool entry) override {
        calls << "main";
        entryCommands = entry;
    }
    // The returned std::function is empty, so a caller has to test it first: calling an empty one
    // throws std::bad_function_call.
    std::function<void()> damagedAfterStart() const override { return {}; }
};

class StartupTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(ProgramFolder::prepare(QString()));
    }
    // Adds or replaces one entry in the section "Databases". A failed ASSERT in a helper leaves
    // only the helper: the test is marked as failed but its body goes on.
    static void ini(const char* key, const QString& value) {
        ASSERT_TRUE(ProfileFile::writeString("VELMORA.INI", "Databases", QString::fromLatin1(key), value));
    }
    QString iniPath() const { return ProfileFile::resolve("VELMORA.INI"); }
    // Leaves a file that exists but cannot be opened as a database, which start-up treats
    // differently from a missing one.
    static void garbage(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dies ist keine Datenbank");
    }
    // The presence of this file in the database's folder is what makes start-up ask for a
    // password; without it the question does not come.
    static void password(const QString& dir) {
        QFile f(dir + "/lumet.pwd");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"geheim\"\r\n");
    }
    RecordingWindows w;
};

TEST_F(StartupTest, FirstStartOpensTheDefaultDatabaseWithoutAQuestion) {
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_TRUE(dialogs().asked().empty());
    // The last progress entry ends in a blank because its status text is empty.
    EXPECT_EQ(w.calls, QStringList({"splash", "bar 250 Programm start...", "bar 250 Öffne Datenbank...",
                                    "bar 500 ", "main"}));
    EXPECT_EQ(w.splash.file, "velmora.mdb");
    EXPECT_EQ(w.splash.dir, programDir());
    EXPECT_EQ(w.splash.table, "Adressenstamm");
    EXPECT_FALSE(w.splash.red);
    EXPECT_TRUE(w.entryCommands);
    const Velmora& s = vm();
    EXPECT_EQ(s.ReadOnlyFlag, "0");
    EXPECT_TRUE(s.AddressRs.isOpen());
    EXPECT_EQ(s.AddressRs.recordCount(), 1); // a new default database starts with one entry
    EXPECT_TRUE(s.AddressRs2.isOpen());
    // The second address database must be an object of its own, not another reference to the
    // first.
    EXPECT_FALSE(s.AddressDb.sameAs(s.AddressDb2));
    EXPECT_FALSE(s.AddressDb.isReadOnly());
    EXPECT_TRUE(s.GlobalViewRs.isOpen());
    EXPECT_TRUE(s.PhoneRs.isOpen());
    EXPECT_EQ(QDir::current().absolutePath(), QDir(programDir()).absolutePath());
    EXPECT_FALSE(QFile::exists(iniPath())); // start-up never writes it
}

TEST_F(StartupTest, TheProgramsStartUpPutsTheSettingsFileIntoTheSettingsWindow) {
    // As a user starts it: the main window not loaded yet, velmora.cfg in the working folder.
    ASSERT_TRUE(app().unload<Hauptmaske>());
    app().doEvents();
    {
        plat::sys::SeqFileWriter out(programDir() + "/velmora.cfg");
        // The settings file is read by position: 196 lines, of which only the 69th is filled. The
        // test expects that line to arrive in Check3D6, so a shift by one line would show.
        for (int i = 1; i <= 196; ++i)
            out.writeText(i == 69 ? QStringLiteral("1") : QString());
        ASSERT_TRUE(out.commit());
    }
    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    EXPECT_TRUE(hm().isShown());
    plat::forms::Control* option = app().find("config.Check3D6");
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->get("Value").toInt(), 1);
}

// A start in name order (saved in the settings file) shows the names as the German rules
// order them: case and accents after the letters, equal names in the order they were
// entered, an entry without a name first. Paging down goes through them one by one.
TEST_F(StartupTest, AStartInNameOrderPagesThroughTheNamesInGermanOrder) {
    const char* const names[] = {"Zander", "müller", "Muller", "Müller ", "Mueller", "ÄRMEL",
                                 "Armel",  "armel",  "Straße", "Strasse", "STRASSE", "Øst",
                                 "Ost",    "Émile",  "emile",  nullptr,   "Ähre",    "Ǆemal",
                                 "Ærø",    "€uro",   "Ölberg", "Oz",      "Müller"};
    QList<Row> rows;
    for (size_t i = 0; i < std::size(names); ++i) {
        // The first name holds the number of the entry, 1 to 23, so that even entries with equal
        // surnames can be told apart. The entry without a surname is number 16.
        Row row{{"Vorname", QString::number(i + 1)}};
        if (names[i])
            row["Nachname"] = QString::fromUtf8(names[i]);
        rows << row;
    }
    ASSERT_TRUE(makeAddressDb(work("velmora.mdb"), rows));
    {
        plat::sys::SeqFileWriter out(work("velmora.cfg"));
        for (int i = 1; i <= 196; ++i)
            out.writeText(i == 65 ? QStringLiteral("5") : QString());
        ASSERT_TRUE(out.commit());
    }
    ini("Workdir", workDir());
    // The order the general comparison of the texts gives, equal names by entry.
    QStringList expected;
    std::vector<size_t> order(std::size(names));
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so that names comparing equal stay in the order of entry. A missing name is less
    // than any present one, and two missing names count as equal, which keeps the comparison a
    // valid strict ordering.
    std::stable_sort(order.begin(), order.end(), [&names](size_t a, size_t b) {
        if (!names[a] || !names[b])
            return !names[a] && names[b];
        return plat::db::GermanText::compare(QString::fromUtf8(names[a]), QString::fromUtf8(names[b])) < 0;
    });
    for (size_t i : order)
        expected << QString::number(i + 1);

    ASSERT_TRUE(app().unload<Hauptmaske>());
    app().doEvents();
    ProgramWindows windows;
    ASSERT_EQ(Main(windows), StartupResult::Running);
    ASSERT_TRUE(hm().isShown());
    // This field shows the first name, here the entry's number. The first entry is read before any
    // key is pressed, so 22 key presses cover the 23 entries.
    QStringList shown{hm().feld(5).text()};
    for (size_t i = 1; i < std::size(names); ++i) {
        suite::test::typeKey(hm(), Qt::Key_PageDown);
        shown << hm().feld(5).text();
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(dialogs().asked().empty());
    QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
}

TEST_F(StartupTest, AnInvalidWorkingFolderFallsBackToTheWritableDefault) {
    ini("Workdir", "/gibt/es/nicht");
    ini("ReadOnly", "1");
    dialogs().answerMsgBox(plat::forms::vbOK, "Das verzeichniss ist üngültig !");
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_EQ(dialogs().asked().size(), 1u);
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(vm().WorkDir, programDir());
    // ReadOnly=1 was set above but is given up together with the INI file. The next test shows the
    // other case: with a valid folder and a missing database the flag survives.
    EXPECT_EQ(vm().ReadOnlyFlag, "0");
    EXPECT_FALSE(vm().AddressDb.isReadOnly());
    EXPECT_TRUE(w.entryCommands);
}

TEST_F(StartupTest, AMissingDatabaseFallsBackButKeepsTheReadOnlyFlag) {
    ini("Workdir", workDir());
    ini("Filename", "weg.mdb");
    ini("ReadOnly", "1");
    dialogs().answerMsgBox(plat::forms::vbOK, "Die Ursprüngliche Datenbank konnte nicht gefunden werden");
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(vm().WorkDir, programDir());
    // The fallback changes folder and file name only, so the default database is opened read-only
    // and the splash is red.
    EXPECT_TRUE(vm().AddressDb.isReadOnly());
    EXPECT_TRUE(w.splash.red);
}

TEST_F(StartupTest, AnyReadOnlyValueButNoughtOpensReadOnlyButOnlyOneTurnsRed) {
    ASSERT_TRUE(makeAddressDb(work("adressen.mdb"), {{{"Nachname", "x"}}}));
    ini("Workdir", workDir());
    ini("Filename", "adressen.mdb");
    ini("ReadOnly", "2");
    ASSERT_EQ(Main(w), StartupResult::Running);
    // Taken together with the other tests: "0" opens for writing, "1" opens read-only with a red
    // splash, and "2" opens read-only without the red.
    EXPECT_TRUE(vm().isReadOnly());
    EXPECT_TRUE(vm().AddressDb.isReadOnly());
    EXPECT_FALSE(w.splash.red);
    EXPECT_EQ(vm().AddressRs.recordCount(), 1);
    EXPECT_EQ(w.splash.dir, workDir());
    EXPECT_EQ(QDir::current().absolutePath(), QDir(workDir()).absolutePath());
}

TEST_F(StartupTest, ThePasswordComesBeforeTheSplashAndAWrongOneEndsTheProgram) {
    password(programDir());
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_EQ(w.calls.value(0), "password");
    EXPECT_EQ(w.calls.value(1), "splash");

    // Clears the state the first start left in memory. The password file stays on disk, so the
    // second start asks again.
    Velmora::reset();
    RecordingWindows wrong;
    wrong.passwordOk = false;
    EXPECT_EQ(Main(wrong), StartupResult::Ended);
    // After a refused password nothing else is called, neither the splash nor the main window.
    EXPECT_EQ(wrong.calls, QStringList({"password"}));
}

// Start-up goes through its opening steps twice here: first for the unreadable file in the working
// folder, then for the default database in the program folder. The next test uses the same kind of
// file without a password file or a ReadOnly entry, and there start-up reports the failure and
// does not fall back.
TEST_F(StartupTest, AFailedExclusiveOpenFallsBackAndAsksForThePasswordAgain) {
    garbage(work("kaputt.mdb"));
    password(workDir());
    password(programDir());
    ini("Workdir", workDir());
    ini("Filename", "kaputt.mdb");
    ini("ReadOnly", "1");
    dialogs().answerMsgBox(plat::forms::vbOK, "Das verzeichniss ist üngültig !");
    ASSERT_EQ(Main(w), StartupResult::Running);
    // Each folder has its own password file, so the password given for the first does not cover
    // the second.
    EXPECT_EQ(w.calls.count("password"), 2);
    EXPECT_EQ(w.calls.count("splash"), 2);
    EXPECT_EQ(vm().ReadOnlyFlag, "0");
    EXPECT_EQ(vm().WorkDir, programDir());
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(StartupTest, ADatabaseOrTableThatCannotBeOpenedIsReportedAndLeavesEntryCommandsOff) {
    garbage(work("kaputt.mdb"));
    ini("Workdir", workDir());
    ini("Filename", "kaputt.mdb");
    dialogs().answerMsgBox(plat::forms::vbOK, "konnte nicht geöffnet werden");
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_FALSE(w.entryCommands);
    EXPECT_FALSE(vm().AddressRs.isOpen());
    // The failure does not end the program: the main window still comes, only without the entry
    // commands.
    EXPECT_EQ(w.calls.last(), "main");

    Velmora::reset();
    RecordingWindows w2;
    // The INI file of the first half is still there. These entries point it back to the intact
    // default database, so that the table name is the only thing wrong in the second start.
    ini("Filename", "velmora.mdb");
    ini("Workdir", programDir());
    ini("Dbvelmora", "Fehlt");
    dialogs().answerMsgBox(plat::forms::vbOK, "Fehlt");
    ASSERT_EQ(Main(w2), StartupResult::Running);
    EXPECT_FALSE(w2.entryCommands);
    EXPECT_EQ(w2.splash.table, "Fehlt");
}

TEST_F(StartupTest, AnEmptyWorkingFolderLooksInTheRootFolder) {
    ini("Workdir", "");
    ini("Filename", "velmora-gibt-es-nicht.mdb");
    // This is the message for a missing database, not the one for an invalid folder: an empty
    // Workdir is accepted and joined with the file name, giving "/velmora-gibt-es-nicht.mdb".
    dialogs().answerMsgBox(plat::forms::vbOK, "Die Ursprüngliche Datenbank konnte nicht gefunden werden");
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_EQ(vm().WorkDir, programDir());
    EXPECT_TRUE(w.entryCommands);
}

TEST_F(StartupTest, IniValuesPresentButEmptyAreNotReplacedByTheDefault) {
    ini("Filename", "");
    // GetINIString takes section and file from the module state. Main does not run in this test,
    // so both are set by hand.
    vm().IniSection = "Databases";
    vm().IniFileName = "VELMORA.INI";
    EXPECT_EQ(GetINIString("Filename", "velmora.mdb"), "");
    // The key is found whatever its case. The default counts only if the key is absent, as for
    // Workdir in the next check.
    EXPECT_EQ(GetINIString("filename", "velmora.mdb"), "");
    EXPECT_EQ(GetINIString("Workdir", "default"), "default");
    ini("Dbvelmora", QString(3000, QLatin1Char('x')));
    // Of the 3000 characters stored, reading returns no more than 2047.
    EXPECT_EQ(GetINIString("Dbvelmora", "").size(), 2047);
}

TEST_F(StartupTest, TheProgramFolderIsFilledOnceAndKeepsWhatIsThere) {
    for (const char* f : {"GlobalView.mdb", "velmora.mdb", "Telephone.mdb"})
        EXPECT_TRUE(QFile::exists(programDir() + "/" + f)) << f;
    QDir().mkpath(work("data/sounds"));
    QFile snd(work("data/sounds/gota.wav"));
    ASSERT_TRUE(snd.open(QIODevice::WriteOnly));
    snd.write("RIFF");
    snd.close();
    // Built under another name and then swapped in, so that a database with known content stands
    // where the fixture's default one was.
    ASSERT_TRUE(makeAddressDb(programDir() + "/velmora.mdb.neu", {{{"Nachname", "bleibt"}}}));
    QFile::remove(programDir() + "/velmora.mdb");
    QFile::rename(programDir() + "/velmora.mdb.neu", programDir() + "/velmora.mdb");

    // The fixture has already prepared the folder once. This second call has to add the new sound
    // file and yet leave the existing database alone.
    ASSERT_TRUE(ProgramFolder::prepare(work("data")));
    EXPECT_TRUE(QFile::exists(programDir() + "/sounds/gota.wav"));
    auto db = plat::db::Database::open(programDir() + "/velmora.mdb");
    ASSERT_TRUE(db);
    auto rs = db->openRecordset("Adressenstamm");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 1);
}

} // namespace

// Only names with the programs' temporary marker go, and only when nobody wrote them for
// a minute; the user's own files beside the databases and settings stay whatever their
// names look like.
TEST_F(StartupTest, OnlyTheProgramsOwnIdleTemporaryFilesAreRemovedAtStart) {
    ini("Workdir", workDir());
    ASSERT_TRUE(makeAddressDb(work("velmora.mdb"), {{{"Nachname", "x"}}}));
    // The first flag says whether the start must remove the file, the second marks a file being
    // written at that moment. A name qualifies if it ends in ".~tmp~" and exactly six characters,
    // with or without "-journal": "a1b2c" is one short, ".txt" adds an ending, and
    // "velmora.cfg~tmp~" lacks the dot. The Lauf12 journal is not itself marked as busy, but it
    // has to stay because the compaction it belongs to is still running.
    const QList<suite::test::Leftover> cases = {
        {work("velmora.cfg.~tmp~k3Xq9Z"), true},           // an interrupted save
        {windowsDir() + "/VELMORA.INI.~tmp~a1b2c3", true}, // in the Windows folder
        {programDir() + "/GlobalView.mdb.~tmp~Zz0099", true},
        {programDir() + "/GlobalView.mdb.~tmp~Zz0099-journal", true}, // of a compaction cut off
        {work("velmora.mdb.~tmp~Lauf12"), false, true},               // a compaction running
        {work("velmora.mdb.~tmp~Lauf12-journal"), false},             // ... and its journal
        {work("lumet.pwd.~tmp~Qw12Er"), true},                        // its file gone meanwhile: still ours
        {work("velmora.cfg.~tmp~Neu123"), false, true},               // a save running right now
        {work("velmora.mdb.backup"), false},
        {work("velmora.mdb.sicher"), false},
        {work("velmora.cfg.k3Xq9Z"), false},
        {work("Brief"), false},
        {work("Brief.letter"), false},
        {programDir() + "/velmora.mdb.~tmp~", false},
        {windowsDir() + "/VELMORA.INI.~tmp~a1b2c", false},
        {work("velmora.cfg.~tmp~k3Xq9Z.txt"), false},
        {work("velmora.cfg~tmp~k3Xq9Z"), false},
    };
    suite::test::placeLeftovers(cases);
    ASSERT_EQ(Main(w), StartupResult::Running);
    suite::test::expectLeftoversCleaned(cases);
}

// A print for a printer whose program was killed in the middle of the job leaves the job's
// working folder with the half-written pages; the next start removes it.
TEST_F(StartupTest, APrintCutByACrashIsRemovedAtTheNextStart) {
    ini("Workdir", workDir());
    ASSERT_TRUE(makeAddressDb(work("velmora.mdb"), {{{"Nachname", "x"}}}));
    // Lists the folders anew at each call, so the same lambda serves before and after the start.
    // Hidden folders are included.
    const auto jobFolders = [this] {
        return QDir(cacheDir()).entryList({"*druck*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    // The print runs in a process of its own, so that it can be killed without any clean-up and
    // without taking the test down.
    QProcess printing;
    printing.start(SUITE_HELD_PRINT, {cacheDir()});
    ASSERT_TRUE(printing.waitForStarted());
    // Waits for a complete line, since output may arrive in pieces. The loop also ends if the
    // process stops or sends nothing for 60 seconds; the check below then fails and shows its
    // error output.
    while (!printing.canReadLine() && printing.waitForReadyRead(60000)) {
    }
    ASSERT_EQ(printing.readLine().trimmed(), "drawing") << printing.readAllStandardError().toStdString();
    ::kill(pid_t(printing.processId()), SIGKILL);
    // Waits until the killed process is really gone, so nothing can still write into the folder
    // that is examined next.
    ASSERT_TRUE(printing.waitForFinished());
    const QStringList left = jobFolders();
    ASSERT_EQ(left.size(), 1) << "the job is not in a working folder of its own";
    EXPECT_FALSE(QDir(cacheDir() + "/" + left[0]).entryList({"druck.pdf*"}, QDir::Files).isEmpty());
    // Left by a run long past.
    const QByteArray folder = QFile::encodeName(cacheDir() + "/" + left[0]);
    // The first value is the access time, the second the modification time. Both go back 3600
    // seconds, so that the folder is not taken for that of a job still running.
    const timeval past[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(folder.constData(), past), 0);

    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_EQ(jobFolders(), QStringList());
}

TEST_F(StartupTest, ADamagedDatabaseIsReportedAndLeavesEntryCommandsOff) {
    ASSERT_TRUE(suite::test::makeDamagedAddressDb(work("velmora.mdb")));
    ini("Workdir", workDir());
    dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    // Damage found during the start counts as reported, not as a reason to stop: the result is
    // still Running and the main window is shown.
    ASSERT_EQ(Main(w), StartupResult::Running);
    EXPECT_EQ(dialogs().asked().size(), 1u);
    EXPECT_EQ(w.calls.last(), "main");
    EXPECT_FALSE(w.entryCommands);
}

namespace {

// A file above the size the first look reads whole, started as a user starts it. The
// whole-file check then runs after the main window showed; this waits for its verdict.
class LargeFileStartTest : public StartupTest {
protected:
    // Must give a file larger than kSmallFileBytes, otherwise the check would take place during
    // the start and these tests would miss the later one. start() asserts the size.
    static constexpr int kRows = 12000;
    QString shownAtStart; // the surname the main window showed when it came up
    // The database has to be in the working folder before this is called.
    void start() {
        ASSERT_GT(QFileInfo(work("velmora.mdb")).size(), plat::db::FileCheck::kSmallFileBytes);
        startAsAUser([this] {
            shownAtStart = hm().feld(4).text();
            EXPECT_TRUE(dialogs().asked().empty()) << "the start itself reads only what it shows";
        });
    }
    // Starts the program on the file, then waits for the whole-file check's verdict;
    // atFirstShow looks at the main window as it came up.
    void startAsAUser(const std::function<void()>& atFirstShow = {}) {
        ini("Workdir", workDir());
        // As a user starts it: the main window not loaded yet.
        ASSERT_TRUE(app().unload<Hauptmaske>());
        app().doEvents();
        // Declared outside the wait below, so the windows outlive the loop in which the verdict
        // arrives.
        ProgramWindows windows;
        ASSERT_EQ(Main(windows), StartupResult::Running);
        EXPECT_TRUE(hm().isShown());
        // Called before any further events are processed, so it sees the window before a late
        // verdict can change it.
        if (atFirstShow)
            atFirstShow();
        QDeadlineTimer deadline(60000);
        // Events have to be processed here, or the verdict could not reach the windows. The limit
        // of 60 seconds keeps a check that hangs from blocking the test run; the assertion after
        // the loop reports that case.
        while (vm().AddressFileCheck.running() && !deadline.hasExpired())
            app().doEvents();
        ASSERT_FALSE(vm().AddressFileCheck.running());
    }
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        StartupTest::TearDown();
    }
};

} // namespace

TEST_F(LargeFileStartTest, AFaultTheLateCheckFindsIsReportedAndTheEntryCommandsGoOff) {
    ASSERT_TRUE(suite::test::makeDamagedAddressDb(work("velmora.mdb"), kRows));
    // Queued before the start although the message comes only after the main window is up, because
    // start() returns only when the check has ended.
    dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    start();
    ASSERT_EQ(dialogs().asked().size(), 1u);
    EXPECT_TRUE(dialogs().last().prompt.contains(QDir::toNativeSeparators(work("velmora.mdb"))));
    EXPECT_FALSE(vm().AddressRs.isOpen());
    EXPECT_TRUE(hm().feld(4).text().isEmpty()) << "no entry of the damaged file stays shown";
    // A new entry cannot be begun in the damaged file.
    clickOn(hm().NeueAdresse);
    // The button turns into "Speichern" once a new entry is begun, so an unchanged caption and
    // mode 0 show that the click had no effect.
    EXPECT_NE(hm().NeueAdresse.caption(), "Speichern");
    EXPECT_EQ(vm().NewEntryMode, 0);
}

TEST_F(LargeFileStartTest, AnIntactLargeFileGivesNoWordAndStaysUsable) {
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(work("velmora.mdb"), kRows));
    start();
    // Taken when the window came up, while the same field is read again below after the check: the
    // verdict on an intact file must not disturb the entry shown.
    EXPECT_EQ(shownAtStart, "Name 1");
    EXPECT_TRUE(dialogs().asked().empty());
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_EQ(hm().feld(4).text(), "Name 1");
    EXPECT_TRUE(hm().NeueAdresse.enabled());
}

namespace {

struct DamagedFile {
    const char* name;
    int rows;
    // Damages the finished file in place and returns false if that fails, which stops the test
    // before the program is started.
    bool (*damage)(const QString& path);
    bool sorted = false; // the settings file sorts the list: the load reads every key in that order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* os) {
    *os << file.name;
}

class DamageNoticeTest : public LargeFileStartTest, public testing::WithParamInterface<DamagedFile> {
public:
    // kRows is protected in the base class. This public copy makes the value available to the
    // parameter list at the end, which stands outside the class.
    static constexpr int kLargeRows = kRows;
};

} // namespace

// What the user reads of a damaged file, found at the start or by the check after it: the
// file named and the backup asked for once, in plain German. What the storage found is no
// word for the user.
TEST_P(DamageNoticeTest, NamesTheFileAndAsksForTheBackupOnceInPlainWords) {
    const QString path = work("velmora.mdb");
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, GetParam().rows));
    // The file is generated intact first and damaged afterwards, so the damage is the only
    // difference from a good one.
    ASSERT_TRUE(GetParam().damage(path));
    if (GetParam().sorted) {
        plat::sys::SeqFileWriter out(work("velmora.cfg"));
        for (int i = 1; i <= 196; ++i)
            out.writeText(i == 65 ? QStringLiteral("5") : QString());
        ASSERT_TRUE(out.commit());
    }
    dialogs().answerMsgBox(plat::forms::vbOK, "ist beschädigt");
    startAsAUser();
    // Exactly one message, even where the sorted load and the check of the whole file could both
    // come upon the same damage.
    ASSERT_EQ(dialogs().asked().size(), 1u);
    QString said = dialogs().last().prompt;
    const QString shown = QDir::toNativeSeparators(path);
    EXPECT_TRUE(said.contains(shown)) << said.toStdString();
    EXPECT_EQ(said.count("Sicherung"), 1) << said.toStdString();
    // The path is cut out before the search for technical words, since a folder name could contain
    // one of them, such as "page". The "()" in the list catches brackets left with nothing between
    // them.
    said.remove(shown);
    for (const char* word : {"***", "database", "page", "tree", "cell", "error", "malformed", "sqlite", "()"})
        EXPECT_FALSE(said.contains(QLatin1String(word), Qt::CaseInsensitive))
            << word << " in: " << said.toStdString();
}

// Crosses two sizes with two orders: 600 rows are checked during the start, 12000 after it, each
// with and without the sorted list. The names become part of the test names, so they must be
// unique and consist of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    , DamageNoticeTest,
    testing::Values(DamagedFile{"SmallFileReadAtTheStart", 600, &suite::test::damageMiddlePages},
                    DamagedFile{"LargeFileCheckedAfterTheStart", DamageNoticeTest::kLargeRows,
                                &suite::test::damageMiddlePages},
                    DamagedFile{"SmallFileSortedAtTheStart", 600, &suite::test::damageMiddlePages, true},
                    DamagedFile{"LargeFileSortedAtTheStart", DamageNoticeTest::kLargeRows,
                                &suite::test::damageMiddlePages, true}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/Compaction.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/Leftovers.h"
#include "tests/support/SeenWhileCompacting.h"

#include "platform/db/DatabaseCompaction.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseFiles.h"
#include "velmora/mainwindow/MainWindowMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <map>
#include <optional>

namespace velmora::test {

using namespace plat::forms;

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::function<bool(CommonDialogState&)> answer(const QString& path) {
    return [path](CommonDialogState& st) {
        st.fileName = path;
        return true;
    };
}

} // namespace

TEST_F(DatabasesTest, NewDatabaseComesFromTheTemplateAndBecomesTheOpenOne) {
    start();
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {{"neu", "neu.mdb"}, {"Zweite.Mdb", "Zweite.Mdb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs().answerCommon(CommonDialogKind::Save, [&](CommonDialogState& st) {
            EXPECT_EQ(st.dialogTitle, "Bitte den Namen der neuen Datenbank eingeben");
            EXPECT_EQ(st.fileName, "Leer.mdb");
            EXPECT_EQ(st.flags, 4);
            st.fileName = other(QString::fromLatin1(c.typed));
            return true;
        });
        menu("newdb");
        EXPECT_TRUE(QFileInfo::exists(other(QString::fromLatin1(c.file))));
        EXPECT_EQ(vm().DbFileName, c.file);
        EXPECT_EQ(vm().WorkDir, other({}));
        EXPECT_EQ(vm().AddressRs.recordCount(), 0);
        EXPECT_EQ(ini("Filename"), c.file);
        EXPECT_EQ(ini("ReadOnly"), "0");
        EXPECT_EQ(ini("DbTelephone"), "0");
        EXPECT_TRUE(hm().caption().contains(QString::fromLatin1(c.file)));
    }
}

TEST_F(DatabasesTest, NewDatabaseNeverOverwritesTheOpenOneAndAsksBeforeAnother) {
    start();
    // The open database itself: refused, its rows stay.
    dialogs().answerCommon(CommonDialogKind::Save, answer(work("velmora.mdb")));
    dialogs().answerMsgBox(vbOK, "geöffnete Datenbank");
    menu("newdb");
    EXPECT_EQ(rowsOf(work("velmora.mdb"), {"Nachname"}).size(), 2);

    // Another existing file: No keeps it.
    makeAddressDb(other("alt.mdb"), {Row{{"Nachname", "Alt"}}});
    dialogs().answerCommon(CommonDialogKind::Save, answer(other("alt.mdb")));
    dialogs().answerMsgBox(vbNo, "Exsitierende Datei überschreiben ?");
    menu("newdb");
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(rowsOf(other("alt.mdb"), {"Nachname"}).size(), 1);
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");

    // A missing template: told, nothing changes.
    QFile::remove(DatabaseFiles::templatePath());
    dialogs().answerCommon(CommonDialogKind::Save, answer(other("leer.mdb")));
    dialogs().answerMsgBox(vbOK, "Vorlage");
    menu("newdb");
    EXPECT_FALSE(QFileInfo::exists(other("leer.mdb")));
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(ini("Filename"), "velmora.mdb");
    EXPECT_TRUE(vm().AddressRs.isOpen());
}

TEST_F(DatabasesTest, ClosingDisablesTheDatabaseControlsAndOpeningEnablesThem) {
    start();
    for (int i = 0; i < 2; ++i) {
        menu("fechardb");
        EXPECT_FALSE(vm().AddressRs.isOpen());
        EXPECT_FALSE(vm().AddressDb2.isOpen());
        EXPECT_EQ(hm().feld(4).text(), "");
        for (const char* name : {"NeueAdresse", "AdresseLoeschen", "Command3D15", "Text1", "menusilabas"})
            EXPECT_FALSE(ctl(name).enabled()) << name;
        EXPECT_TRUE(ctl("fechardb").enabled());
    }
    dialogs().answerCommon(CommonDialogKind::Open, answer(work("velmora.mdb")));
    menu("abrirdmb");
    EXPECT_TRUE(vm().AddressRs.isOpen());
    for (const char* name : {"NeueAdresse", "AdresseLoeschen", "Command3D15", "Text1", "menusilabas"})
        EXPECT_TRUE(ctl(name).enabled()) << name;
}

// "Öffnen" and "Datenbank Compactieren" of a file another program or a disk fault left so:
// each says what it found (a damaged file is damaged, never "not valid"), and a file another
// program keeps open in WAL mode or left with the journal of a write cut off opens as any
// file, the write cut off taken back.
TEST_F(DatabasesTest, OpenAndCompactionNameWhatTheyFind) {
    start();
    const struct {
        const char* name;
        const char* opened;    // the first entry shown, "" when refused
        const char* openSays;  // part of the refusal
        const char* compacted; // part of what the compaction says
    } cases[] = {
        {"damaged first page", "", "beschädigt", "beschädigt"},
        {"held in WAL mode", "Abel", "", "WAL-Modus"},
        {"journal of a write cut off", "Abel", "", "wurde compaktiert."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = other(QStringLiteral("gefunden%1.mdb").arg(++n));
        makeAddressDb(path, {Row{{"Nachname", "Abel"}}, Row{{"Nachname", "Berger"}}});
        std::optional<suite::test::PlainSqlProgram> plain;
        if (n == 1) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(100));
            ASSERT_EQ(f.write(QByteArray(12, '\xA5')), 12);
        } else {
            plain.emplace(path);
            ASSERT_TRUE(plain->ready());
            if (n == 2) {
                ASSERT_EQ(plain->run("PRAGMA journal_mode=WAL"), "ok");
                ASSERT_EQ(plain->run("UPDATE Adressenstamm SET Vorname = 'Im Protokoll'"), "ok");
            } else {
                ASSERT_EQ(plain->run("PRAGMA cache_size=1"), "ok");
                ASSERT_EQ(plain->run("BEGIN"), "ok");
                ASSERT_EQ(plain->run("UPDATE Adressenstamm SET Nachname = 'Halb' || printf('%.900c', 'x')"),
                          "ok");
                plain->cutOff();
                ASSERT_TRUE(QFileInfo::exists(path + "-journal"));
            }
        }
        // The list of databases comes up once a file was open: passed by its close button.
        const auto passList = [this] {
            if (vm().GlobalViewRs.isOpen() && vm().GlobalViewRs.recordCount() > 0)
                dialogs().onModal("malaglobalview", [this](Form&) { click("malaglobalview", "Command3D1"); });
        };
        passList();
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        if (*c.openSays)
            dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.openSays));
        menu("abrirdmb");
        EXPECT_EQ(dialogs().pending(), 0);
        if (*c.opened) {
            click(QStringLiteral("Command3D16")); // "|<"
            EXPECT_EQ(hm().feld(4).text(), QString::fromUtf8(c.opened));
        } else {
            EXPECT_FALSE(dialogs().last().prompt.contains("gültige"))
                << dialogs().last().prompt.toStdString();
        }
        // Another file open, so that this one may be compacted.
        passList();
        dialogs().answerCommon(CommonDialogKind::Open, answer(work("velmora.mdb")));
        menu("abrirdmb");
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.compacted));
        menu("compactar");
        EXPECT_EQ(dialogs().pending(), 0);
        const QString told = dialogs().last().prompt;
        for (const char* wrong : {"gültige", "benutzt", "schreibt gerade"})
            EXPECT_FALSE(told.contains(QString::fromLatin1(wrong))) << told.toStdString();
    }
}

// Compaction touches no file beside the chosen one but its backup: neighbours whose names
// look like a temporary copy stay as they are, no temporary file stays, and a file whose
// backup name would be its own name is refused and kept.
TEST_F(DatabasesTest, CompactionTouchesNoFileButTheChosenOneAndItsBackup) {
    start();
    const struct {
        const char* chosen;
        QStringList beside; // other databases in the folder
        const char* backup; // "" when refused
        const char* told;
    } cases[] = {
        {"Adressen2.mdb", {"Adressen1.mdb"}, "Adressen2.bak", "wurde compaktiert."},
        {"kunden.mdb", {"kunde1.mdb", "kunde$.mdb"}, "kunden.bak", "wurde compaktiert."},
        {"ZWEI.MDB", {"ZWEI.mdb.~tmp~Ab12Cd"}, "ZWEI.bak", "wurde compaktiert."},
        {"sicher.bak", {"sicher.mdb"}, "", "wäre die Datei selbst"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString dir = other(QStringLiteral("fall%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/" + c.chosen;
        makeAddressDb(path, {Row{{"Nachname", "Gewählt"}}});
        QMap<QString, QByteArray> before;
        for (const QString& name : c.beside) {
            makeAddressDb(dir + "/" + name, {Row{{"Nachname", name}}});
            before[name] = bytes(dir + "/" + name);
        }
        if (!*c.backup)
            before[c.chosen] = bytes(path);
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.told));
        menu("compactar");
        for (const auto& [name, content] : before.asKeyValueRange())
            EXPECT_EQ(bytes(dir + "/" + name), content) << name.toStdString();
        QStringList expected = c.beside;
        expected << c.chosen;
        if (*c.backup)
            expected << c.backup;
        expected.sort();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        EXPECT_EQ(rowsOf(path, {"Nachname"}), QList<QStringList>({{"Gewählt"}}));
    }
}

TEST_F(DatabasesTest, CompactionKeepsTheOldFileAsBackupAlsoForTheOpenDatabase) {
    start();
    click("Command3D15"); // the last entry is shown
    ASSERT_EQ(hm().feld(4).text(), "Brandt");
    makeAddressDb(other("x.mdb"), {Row{{"Nachname", "X"}}});
    for (const auto& [path, backup] :
         {std::pair{other("x.mdb"), other("x.bak")}, std::pair{work("velmora.mdb"), work("velmora.bak")}}) {
        SCOPED_TRACE(path.toStdString());
        QFile::remove(backup);
        QFile(backup).open(QIODevice::WriteOnly); // an older backup goes
        const auto before = rowsOf(path, {"Nachname"});
        const int pages = suite::test::pageSize(path);
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
        menu("compactar");
        EXPECT_EQ(rowsOf(path, {"Nachname"}), before);
        EXPECT_EQ(rowsOf(backup, {"Nachname"}), before);
        EXPECT_EQ(suite::test::pageSize(path), pages);
        // Nothing of the copy stays, its journal neither.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({"*~tmp~*"}, QDir::Files), QStringList());
    }
    // The open database is open again on the entry it showed.
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_EQ(hm().feld(4).text(), "Brandt");
    EXPECT_EQ(vm().AddressRs2.recordCount(), 2);
}

// A name that does not end in a dot and three characters keeps all of it in its backup:
// the file an older rule took for the backup stays, and the old backup is replaced.
TEST_F(DatabasesTest, CompactionReplacesNoFileButTheDatabasesOwnBackup) {
    start();
    int n = 0;
    for (const auto& c : suite::test::kBackupNames) {
        SCOPED_TRACE(c.chosen);
        const QString dir = other(QStringLiteral("name%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/" + c.chosen;
        makeAddressDb(path, {Row{{"Nachname", "Gewählt"}}});
        for (const auto& [name, content] :
             {std::pair{c.beside, "fremde Datei"}, {c.backup, "alte Sicherung"}}) {
            QFile f(dir + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
        menu("compactar");
        EXPECT_EQ(QString::fromLatin1(bytes(dir + "/" + c.beside)), "fremde Datei");
        EXPECT_EQ(rowsOf(dir + "/" + c.backup, {"Nachname"}), QList<QStringList>({{"Gewählt"}}));
        EXPECT_EQ(rowsOf(path, {"Nachname"}), QList<QStringList>({{"Gewählt"}}));
        QStringList expected{c.chosen, c.backup, c.beside};
        expected.sort();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }
}

// A database reached through a symbolic link: the linked file is compacted and the link
// stays, so later saves still reach that file; the backup is a file of its own with the
// old content, not one more link to the live file.
TEST_F(DatabasesTest, CompactionThroughALinkCompactsTheLinkedFileAndKeepsTheLink) {
    start();
    ASSERT_TRUE(QDir().mkpath(other("share")));
    const QString target = other("share/Adressen.mdb");
    makeAddressDb(target, {Row{{"Nachname", "Geteilt"}}});
    const QString link = other("Adressen.mdb");
    ASSERT_TRUE(QFile::link(target, link));
    // An earlier compaction there was cut off, in a folder no start cleans.
    suite::test::placeLeftovers({{other("share/Adressen.mdb.~tmp~Ab12Cd"), true},
                                 {other("share/Adressen.mdb.~tmp~Ab12Cd-journal"), true}});
    const QByteArray before = bytes(target);
    dialogs().answerCommon(CommonDialogKind::Open, answer(link));
    dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
    menu("compactar");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo(other("Adressen.bak")).isSymLink());
    EXPECT_EQ(bytes(other("Adressen.bak")), before);
    EXPECT_EQ(rowsOf(target, {"Nachname"}), QList<QStringList>({{"Geteilt"}}));
    EXPECT_EQ(QDir(other("share")).entryList(QDir::Files | QDir::Hidden), QStringList({"Adressen.mdb"}));
}

TEST_F(DatabasesTest, AFailedCompactionLeavesTheFileAndSaysSo) {
    start();
    {
        QFile f(other("kaputt.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keine Datenbank");
    }
    dialogs().answerCommon(CommonDialogKind::Open, answer(other("kaputt.mdb")));
    dialogs().answerMsgBox(vbOK, "wurde nicht compaktiert");
    menu("compactar");
    QFile f(other("kaputt.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keine Datenbank");
    EXPECT_FALSE(QFileInfo::exists(other("kaputt.bak")));
    EXPECT_FALSE(QFileInfo::exists(other("kaput1.mdb")));
}

// Another program saving into the file while the user compacts it, as its own process:
// while that program keeps the file open, compaction refuses and says why; when it opens
// the file for each save only, compactions run between its saves and once it is done.
// Either way every save it was told is done is in the file, and none of its saves fails
// as read-only.
TEST_F(DatabasesTest, CompactionLosesNoSaveOfAnotherProgramAndNeverBreaksIt) {
    start();
    const QString path = other("geteilt.mdb");
    makeAddressDb(path, {Row{{"Nachname", "0"}}});
    auto compact = [&] {
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, "compaktiert");
        menu("compactar");
        return dialogs().last().prompt;
    };
    for (const char* mode : {"hold", "reopen"}) {
        SCOPED_TRACE(mode);
        const bool hold = QLatin1String(mode) == QLatin1String("hold");
        QProcess saver;
        saver.start(QStringLiteral(SUITE_DB_SAVER),
                    {path, "Adressenstamm", "Nachname", QString::fromLatin1(mode), "40", "10"});
        QByteArray said;
        while (!said.contains("ready") && saver.waitForReadyRead(10000))
            said += saver.readAllStandardOutput();
        ASSERT_TRUE(said.contains("ready")) << said.toStdString();
        int compacted = 0, refused = 0;
        auto count = [&](const QString& told) {
            if (told.contains("wurde compaktiert."))
                ++compacted;
            else if (told.contains("in einem anderen Programm geöffnet"))
                ++refused;
            else
                ADD_FAILURE() << told.toStdString();
        };
        // Until the last save is reported.
        while (!said.contains("ok 40\n") && !said.contains("fail 40 ") &&
               saver.state() == QProcess::Running) {
            count(compact());
            saver.waitForReadyRead(15);
            said += saver.readAllStandardOutput();
        }
        if (hold) {
            // It has the file open until it is told to let go.
            const int before = refused;
            count(compact());
            EXPECT_EQ(refused, before + 1);
            saver.write("los\n");
            saver.closeWriteChannel();
        }
        // It may have ended already while a compaction's events ran.
        if (saver.state() != QProcess::NotRunning) {
            ASSERT_TRUE(saver.waitForFinished(30000));
        }
        ASSERT_EQ(saver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(saver.exitCode(), 0);
        said += saver.readAllStandardOutput();
        if (!hold) {
            // Ended, it has the file closed: this one runs.
            const int before = compacted;
            count(compact());
            EXPECT_EQ(compacted, before + 1);
        }
        QSet<QString> stored;
        for (const QStringList& row : rowsOf(path, {"Nachname"}))
            stored << row[0];
        int saved = 0;
        for (const QByteArray& line : said.split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith("ok ")) {
                ++saved;
                EXPECT_TRUE(stored.contains(text.mid(3))) << "lost: " << text.toStdString();
            }
            EXPECT_FALSE(text.contains("schreibgeschützt")) << text.toStdString();
        }
        if (hold) {
            EXPECT_EQ(saved, 40);
            EXPECT_EQ(compacted, 0);
        } else {
            EXPECT_GT(saved, 0);
        }
    }
}

// A program not of the suite keeps the file open (no use mark), with its journal on disk or
// in memory, and commits an edit at each step of the compaction while the user compacts:
// every edit it was told is stored is in the file, or the compaction was refused with words;
// once the file is compacted, that program's next write goes into it, not into the backup.
TEST_F(DatabasesTest, CompactionLosesNoCommitOfAProgramNotOfTheSuite) {
    start();
    using Step = plat::db::DatabaseCompaction::Step;
    const std::map<Step, QString> rowOf = {{Step::Copied, "Eins"},
                                           {Step::Checked, "Zwei"},
                                           {Step::BackupKept, "Drei"},
                                           {Step::WrittenBack, "Vier"}};
    for (const char* journal : {"DELETE", "MEMORY"}) {
        SCOPED_TRACE(journal);
        const QString path = other(QStringLiteral("fremd%1.mdb").arg(QLatin1String(journal)));
        QList<Row> rows;
        for (const auto& [step, name] : rowOf)
            rows << Row{{"Nachname", name}};
        rows << Row{{"Nachname", "Fünf"}};
        // Rows that go make the compaction worth its name.
        for (int n = 0; n < 300; ++n)
            rows << Row{{"Nachname", QStringLiteral("Weg %1").arg(n)}};
        makeAddressDb(path, rows);
        suite::test::PlainSqlProgram plain(path);
        ASSERT_TRUE(plain.ready());
        ASSERT_EQ(plain.run(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(journal))), "ok");
        ASSERT_EQ(plain.run("DELETE FROM Adressenstamm WHERE Nachname LIKE 'Weg %'"), "ok");
        std::map<Step, QString> answers;
        {
            plat::db::DatabaseCompaction::AtStep at([&](Step step) {
                answers[step] = plain.run(
                    QStringLiteral("UPDATE Adressenstamm SET Vorname = 'Bearbeitet' WHERE Nachname = '%1'")
                        .arg(rowOf.at(step)));
            });
            dialogs().answerCommon(CommonDialogKind::Open, answer(path));
            dialogs().answerMsgBox(vbOK, "compaktiert");
            menu("compactar");
        }
        const QString told = dialogs().last().prompt;
        EXPECT_TRUE(told.contains("wurde compaktiert.")) << told.toStdString();
        EXPECT_EQ(answers.size(), rowOf.size());
        const QString later =
            plain.run("UPDATE Adressenstamm SET Vorname = 'Danach' WHERE Nachname = 'Fünf'");
        EXPECT_EQ(later, "ok");
        QMap<QString, QString> stored;
        for (const QStringList& row : rowsOf(path, {"Nachname", "Vorname"}))
            stored[row[0]] = row[1];
        for (const auto& [step, said] : answers) {
            SCOPED_TRACE(said.toStdString());
            EXPECT_EQ(stored.value(rowOf.at(step)), said == "ok" ? "Bearbeitet" : "")
                << rowOf.at(step).toStdString();
        }
        EXPECT_EQ(stored.value("Fünf"), "Danach") << "a commit after the compaction is not in the file";
        for (const QStringList& row : rowsOf(plat::db::DatabaseCompaction::backupName(path), {"Vorname"}))
            EXPECT_NE(row[0], "Danach");
    }
}

// A file size limit met while a database is compacted (a backup stick's 4 GiB): the user is
// told the file may grow no further there, and nothing of the compaction stays beside the file
// (its earlier backup goes once the copy is checked), which keeps every entry.
TEST_F(DatabasesTest, ACompactionStoppedByAFileSizeLimitSaysSoAndLeavesOnlyTheFile) {
    start();
    const QString dir = other("voll");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/Adressen.mdb";
    makeAddressDb(path, {Row{{"Nachname", "Erster"}}, Row{{"Nachname", "Zweiter"}}});
    ASSERT_TRUE(suite::test::loosen(path));
    ASSERT_TRUE(plat::db::Database::compact(path, other("kompakt.mdb")));
    const qint64 whole = QFileInfo(path).size();
    const qint64 compacted = QFileInfo(other("kompakt.mdb")).size();
    ASSERT_LT(compacted * 2, whole);
    const struct {
        const char* step;
        rlim_t limit;
        QStringList left; // the earlier backup goes once the copy is checked
    } cases[] = {
        {"compacted copy", rlim_t(compacted / 2), {"Adressen.bak", "Adressen.mdb"}},
        {"backup", rlim_t((compacted + whole) / 2), {"Adressen.mdb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        QFile old(dir + "/Adressen.bak");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Sicherung");
        old.close();
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, "wurde nicht compaktiert");
        std::optional<suite::test::FileSizeLimit> limit(std::in_place, c.limit);
        menu("compactar");
        limit.reset();
        EXPECT_TRUE(dialogs().last().prompt.endsWith(": die Datei überschreitet die erlaubte Größe."))
            << dialogs().last().prompt.toStdString();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), c.left);
        EXPECT_EQ(rowsOf(path, {"Nachname"}), QList<QStringList>({{"Erster"}, {"Zweiter"}}));
    }
}

// From the closed file dialog to the end of a compaction, of another file or of the open
// one, the window is drawn again, the wait cursor shows and a notice says what is done;
// afterwards both are gone.
TEST_F(DatabasesTest, ACompactionShowsThatItWorks) {
    start();
    makeAddressDb(other("x.mdb"), {Row{{"Nachname", "X"}}});
    for (const QString& path : {other("x.mdb"), work("velmora.mdb")}) {
        SCOPED_TRACE(path.toStdString());
        suite::test::SeenWhileCompacting seen(hm());
        dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
            seen.fromNow();
            st.fileName = path;
            return true;
        });
        dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
        menu("compactar");
        ASSERT_TRUE(seen.taken);
        EXPECT_EQ(seen.cursor, Qt::WaitCursor);
        EXPECT_TRUE(seen.noticeShown);
        EXPECT_EQ(seen.notice,
                  "Die Datenbank " + QDir::toNativeSeparators(path) + "\rwird compaktiert.\rBitte warten...");
        EXPECT_GT(seen.drawn, 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_NE(suite::test::SeenWhileCompacting::noticeNow(), seen.notice);
    }
}

// The edit button's hint goes with the entry: once the database is closed, its edit left,
// the status line no longer offers to edit an entry.
TEST_F(DatabasesTest, TheStatusLineOffersNoEditOnceNoEntryIsOpen) {
    start();
    moveOver(hm().AdresseAendern);
    ASSERT_EQ(MainWindowMode::status(hm()), "Aktuellen Eintrag bearbeiten");
    openEditAndType();
    dialogs().answerMsgBox(vbYes, "Editierung des Eintrags abbrechen ?");
    menu("fechardb");
    ASSERT_FALSE(vm().AddressDb.isOpen());
    EXPECT_FALSE(MainWindowMode::status(hm()).contains("bearbeiten"))
        << MainWindowMode::status(hm()).toStdString();
}

} // namespace velmora::test

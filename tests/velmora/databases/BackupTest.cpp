#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/HeldElsewhere.h"
#include "tests/support/Leftovers.h"

#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Files.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/Form5.h"
#include "velmora/settings/Message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class BackupTest : public DatabasesTest {
protected:
    // The backup window as the exit button shows it, with a target typed and `act` run on
    // it; `then` scripts what follows the window.
    void exitWith(const QString& place, const QString& folder, const std::function<void(Form5&)>& act,
                  const std::function<void()>& then = {}) {
        dialogs().onModal(QStringLiteral("Form5"), [&](Form& f) {
            auto& backup = static_cast<Form5&>(f);
            for (auto [box, text] : {std::pair{&backup.Text3, place}, std::pair{&backup.Text2, folder}}) {
                clickOn(*box); // into the box, then its text replaced
                retype(*box, text);
            }
            act(backup);
        });
        if (then)
            then();
        click(QStringLiteral("Command3D1"));
    }
    void press(Form5&, const char* button) { click(QStringLiteral("Form5"), QString::fromLatin1(button)); }
};

TEST_F(BackupTest, CopiesTheDatabaseAndDataFilesCountsTheRunAndEnds) {
    start();
    QFile::remove(work("session.txt"));
    QFile titles(work("Titel.txt"));
    ASSERT_TRUE(titles.open(QIODevice::WriteOnly));
    titles.write("\"Dr.\"\r\n");
    titles.close();
    if (!QFileInfo::exists(work("Telephone.mdb"))) {
        QFile log(work("Telephone.mdb"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    // A backup killed while it copied left its temporary file on the backup drive.
    ASSERT_TRUE(QDir().mkpath(other("sicherung")));
    const QList<suite::test::Leftover> leftovers = {
        {other("sicherung/velmora.mdb.~tmp~Ab12Cd"), true},
        {other("sicherung/Titel.txt.~tmp~Neu123"), false, true}, // a copy running now
        {other("sicherung/velmora.mdb.alt"), false},
    };
    suite::test::placeLeftovers(leftovers);
    QString heading, notice;
    exitWith(
        other(QString()), QStringLiteral("sicherung"),
        [&](Form5& b) {
            press(b, "Command3D1");
            heading = b.Label5.caption();
        },
        [&] {
            dialogs().onModal(QStringLiteral("Message"), [&](Form& f) {
                notice = static_cast<Message&>(f).Label2.caption();
                f.hide();
            });
        });
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(heading, QStringLiteral("Abgeschlossen !"));
    const QString target = other(QStringLiteral("sicherung/"));
    EXPECT_EQ(notice, QStringLiteral("Zieldatei: ") + target + QStringLiteral("velmora.mdb"));
    EXPECT_EQ(bytes(target + "velmora.mdb"), bytes(work("velmora.mdb")));
    EXPECT_EQ(bytes(target + "Titel.txt"), "\"Dr.\"\r\n");
    EXPECT_EQ(bytes(target + "velmora.cfg"), bytes(work("velmora.cfg")));
    EXPECT_FALSE(QFileInfo::exists(target + "Firma.txt")); // a pick list that is not there is passed over
    EXPECT_EQ(bytes(work("session.txt")), " 2 \r\n");
    suite::test::expectLeftoversCleaned(leftovers);
}

TEST_F(BackupTest, AnExistingCopyIsReplacedOnlyWhenTheUserSaysYes) {
    start();
    QDir().mkpath(other(QStringLiteral("sicherung")));
    QFile old(other(QStringLiteral("sicherung/velmora.mdb")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(3000, 'x'));
    old.close();
    QString heading, title, prompt;
    bool stillShown = false;
    exitWith(
        other(QString()), QStringLiteral("sicherung"),
        [&](Form5& b) {
            press(b, "Command3D1");
            title = dialogs().last().title;
            prompt = dialogs().last().prompt;
            heading = b.Label5.caption();
            stillShown = b.isShown();
            typeKey(b.Text2, Qt::Key_Escape);
        },
        [&] { dialogs().answerMsgBox(vbNo, QStringLiteral("Soll die externe Datei: ")); });
    EXPECT_EQ(title, QStringLiteral("Aktuelle Datenbank kopieren ?"));
    EXPECT_TRUE(prompt.contains(QStringLiteral("(3 kb) ?\r"))) << prompt.toStdString();
    EXPECT_EQ(heading, QStringLiteral("User abbruch !"));
    EXPECT_TRUE(stillShown);
    EXPECT_FALSE(forms().ended());
    EXPECT_EQ(bytes(other(QStringLiteral("sicherung/velmora.mdb"))).size(), 3000);
    EXPECT_TRUE(vm().AddressRs.isOpen()); // nothing was closed
}

TEST_F(BackupTest, CancelKeepsTheTargetForTheNextTimeAndGoesBack) {
    start();
    exitWith(QStringLiteral("/"), QStringLiteral("ablage"), [&](Form5& b) { press(b, "Command3D3"); });
    EXPECT_FALSE(forms().ended());
    EXPECT_EQ(forms().peek<Form5>(), nullptr);
    EXPECT_EQ(vm().Settings[41], QStringLiteral("/"));
    EXPECT_EQ(vm().Settings[42], QStringLiteral("ablage"));
    // The next load brings the stored target back.
    EXPECT_EQ(forms().get<Form5>().Text2.text(), QStringLiteral("ablage"));
}

// A step that fails is reported and never followed by the notice of success: the program
// goes on with its data.
TEST_F(BackupTest, AFailedCopyIsReportedAndTheProgramGoesOnWithItsData) {
    start();
    QFile titles(work("Titel.txt"));
    ASSERT_TRUE(titles.open(QIODevice::WriteOnly));
    titles.write("\"Dr.\"\r\n");
    titles.close();
    if (!QFileInfo::exists(work("Telephone.mdb"))) {
        QFile log(work("Telephone.mdb"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* blocker; // where the copy meets something it cannot replace
        bool folder;
        const char* message;
    } cases[] = {
        // A file where the target folder should be: the folder cannot be made.
        {"sicherung", false, "Die Datenbank kann nicht kopiert werden."},
        // A folder where a pick list should go: that one file cannot be copied.
        {"sicherung/Titel.txt", true, "Titel.txt"},
        // The call log held where its copy should go.
        {"sicherung/Telephone.mdb", true, "Telephone.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocker);
        QDir(other(QStringLiteral("sicherung"))).removeRecursively();
        QFile::remove(other(QStringLiteral("sicherung")));
        const QString blocker = other(QString::fromLatin1(c.blocker));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(blocker));
        } else {
            QFile f(blocker);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QString heading;
        exitWith(
            other(QString()), QStringLiteral("sicherung"),
            [&](Form5& b) {
                press(b, "Command3D1");
                heading = b.Label5.caption();
                press(b, "Command3D3");
            },
            [&] { dialogs().answerMsgBox(vbOK, QString::fromLatin1(c.message)); });
        EXPECT_EQ(heading, QStringLiteral("Kopierfehler !"));
        EXPECT_FALSE(forms().ended());
        EXPECT_TRUE(vm().AddressRs.isOpen()); // the handles closed for the copy are back
    }
}

// A program not of the suite keeps the address file open and rewrites every entry while the
// backup copies the file, after its first piece: the backup is a whole database, of the
// file as it was before that change or after it, never half of each.
TEST_F(BackupTest, AChangeElsewhereDuringTheCopyLeavesAWholeBackup) {
    QList<Row> rows;
    for (int n = 0; n < 2000; ++n)
        rows << Row{{"Nachname", QStringLiteral("Name %1").arg(n)},
                    {"Stadt", QStringLiteral("Stadt %1").arg(n)}};
    setRows(rows);
    start();
    suite::test::PlainSqlProgram plain(work("velmora.mdb"));
    ASSERT_TRUE(plain.ready());
    QString said;
    {
        plat::sys::Files::AfterPiece inside([&](const QString& from) {
            if (said.isEmpty() && QFileInfo(from).fileName() == "velmora.mdb")
                said = plain.run("UPDATE Adressenstamm SET Nachname = Nachname || ' mit einem viel längeren "
                                 "Namen als zuvor', Stadt = NULL");
        });
        exitWith(
            other(QString()), QStringLiteral("sicherung"), [&](Form5& b) { press(b, "Command3D1"); },
            [&] { dialogs().onModal(QStringLiteral("Message"), [](Form& f) { f.hide(); }); });
    }
    ASSERT_FALSE(said.isEmpty()) << "the copy was not reached";
    SCOPED_TRACE(said.toStdString());
    const QString copy = other(QStringLiteral("sicherung/velmora.mdb"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    QString check;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        check = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    int changed = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Adressenstamm WHERE Stadt IS NULL", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        changed = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(check, "ok");
    EXPECT_TRUE(changed == 0 || changed == 2000) << changed;
}

// What the backup finds in the address file, left so by another program or a disk fault while
// the program runs: a damaged first page is copied byte for byte (the notice says the copy is
// of a damaged file), a file another program keeps open in WAL mode as one state of it with its
// log (a copy without a log); the journal of a write cut off is named, never "in use or the
// disk full".
struct FoundCase {
    const char* name;
    const char* says;   // part of the refusal's words; "" for a copy made
    const char* notice; // what the notice of a copy made adds below its size
};

class BackupFinds : public BackupTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(BackupFinds, TheBackupNamesWhatItFoundOrCopiesTheFileByteForByte) {
    const FoundCase c = GetParam();
    start();
    const QString path = work("velmora.mdb");
    std::optional<suite::test::PlainSqlProgram> plain;
    if (QByteArray(c.name) == "damaged first page") {
        // A disk fault in the table list's page; the file's own header stays.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(100));
        ASSERT_EQ(f.write(QByteArray(12, '\xA5')), 12);
    } else {
        plain.emplace(path);
        ASSERT_TRUE(plain->ready());
        if (QByteArray(c.name) == "held in WAL mode") {
            ASSERT_EQ(plain->run("PRAGMA journal_mode=WAL"), "ok");
            ASSERT_EQ(plain->run("UPDATE Adressenstamm SET Vorname = 'Im Protokoll'"), "ok");
        } else {
            ASSERT_EQ(plain->run("PRAGMA cache_size=1"), "ok");
            ASSERT_EQ(plain->run("BEGIN"), "ok");
            ASSERT_EQ(plain->run("UPDATE Adressenstamm SET Nachname = printf('%.900c', 'x')"), "ok");
            // More pages than the engine keeps in memory at the least, however small the cache:
            // the write reaches the file itself, and only its journal can take it back.
            ASSERT_EQ(plain->run("CREATE TABLE Ballast AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                                 "SELECT x + 1 FROM n WHERE x < 100) SELECT randomblob(4000) AS b FROM n"),
                      "ok");
            plain->cutOff();
            ASSERT_TRUE(QFileInfo::exists(path + "-journal"));
        }
    }
    const QByteArray before = bytes(path);
    QString heading, said, notice;
    exitWith(
        other(QString()), QStringLiteral("sicherung"),
        [&](Form5& b) {
            press(b, "Command3D1");
            heading = b.Label5.caption();
            if (heading != QStringLiteral("Abgeschlossen !"))
                press(b, "Command3D3");
        },
        [&] {
            if (*c.says) {
                dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.says));
            } else {
                dialogs().onModal(QStringLiteral("Message"), [&](Form& f) {
                    notice = static_cast<Message&>(f).Label5.caption();
                    f.hide();
                });
            }
        });
    for (const auto& asked : dialogs().asked()) {
        EXPECT_FALSE(asked.prompt.contains("HD ist voll")) << asked.prompt.toStdString();
        said += asked.prompt;
    }
    SCOPED_TRACE(said.toStdString());
    const QString copy = other(QStringLiteral("sicherung/velmora.mdb"));
    if (*c.says) {
        EXPECT_EQ(heading, QStringLiteral("Kopierfehler !"));
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_FALSE(forms().ended());
    } else {
        EXPECT_EQ(heading, QStringLiteral("Abgeschlossen !"));
        EXPECT_EQ(notice, QString::fromUtf8(c.notice));
        if (plain) {
            // A file in WAL mode is copied as one state of it, with what its log holds, into a
            // file that keeps no log.
            EXPECT_EQ(bytes(copy).at(18), 1);
            auto db = plat::db::Database::open(copy);
            ASSERT_TRUE(db) << db.message().toStdString();
            auto rs = db->openRecordset("SELECT * FROM Adressenstamm WHERE Vorname = 'Im Protokoll'");
            EXPECT_TRUE(rs && rs->recordCount() > 0);
            db->close();
        } else {
            EXPECT_EQ(bytes(copy), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Found, BackupFinds,
                         ::testing::Values(FoundCase{"damaged first page", "",
                                                     "Achtung: Die Datenbank ist beschädigt, die Kopie "
                                                     "ist keine intakte Sicherung!"},
                                           FoundCase{"held in WAL mode", "", ""},
                                           FoundCase{"journal of a write cut off", "unterbrochen", ""}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(u' ');
                             return name.toStdString();
                         });

} // namespace velmora::test

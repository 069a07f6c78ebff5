#include "tests/orbendal/views/ViewsFixture.h"

#include "tests/support/AsAnotherUser.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Leftovers.h"
#include "tests/support/SmallFileSystem.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/Message.h"
#include "orbendal/styles/Form5.h"
#include "platform/db/Database.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <unistd.h>

namespace orbendal::test {

using namespace plat::forms;

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class BackupTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
        QDir().mkpath(place());
    }
    QString place() const { return tmpRoot() + QStringLiteral("/ablage"); }
    QString tmpRoot() const { return QFileInfo(workDir()).absolutePath(); }

    // The exit button shows the backup window; the target is typed and the copy pressed;
    // `act` runs on the window after that.
    void backupTo(const QString& folder, const std::function<void(Form5&)>& act = {},
                  const std::function<void()>& then = {}) {
        dialogs().onModal(QStringLiteral("Form5"), [&, folder](Form& f) {
            auto& b = static_cast<Form5&>(f);
            retype(b.Text3, place());
            retype(b.Text2, folder);
            clickOn(b.Command3D1);
            if (act)
                act(b);
            if (b.isShown())
                clickOn(b.Command3D3);
        });
        if (then)
            then();
        clickOn(hm().Command3D1);
    }
    QString notice;
    void copiesAndEnds(bool existing);
    void expectNotice() {
        dialogs().onModal(QStringLiteral("Message"), [this](Form& f) {
            notice = static_cast<Message&>(f).Label4.caption();
            f.hide();
        });
    }
};

// A missing folder is made, an existing one is no error: the database is copied, the
// settings file written, the notice names the size and the program ends.
void BackupTest::copiesAndEnds(bool existing) {
    // In an existing folder a backup killed while it copied left its temporary file.
    QList<suite::test::Leftover> leftovers;
    if (existing) {
        QDir().mkpath(place() + QStringLiteral("/neu"));
        leftovers = {{place() + QStringLiteral("/neu/Plenvo.mdb.~tmp~Ab12Cd"), true},
                     {place() + QStringLiteral("/neu/Plenvo.mdb.~tmp~Neu123"), false, true}};
        suite::test::placeLeftovers(leftovers);
    }
    QFile::remove(work(QStringLiteral("Plenvo.CFG")));
    backupTo(QStringLiteral("neu"), {}, [this] { expectNotice(); });
    suite::test::expectLeftoversCleaned(leftovers);
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(bytes(place() + QStringLiteral("/neu/Plenvo.mdb")), bytes(work(QStringLiteral("Plenvo.mdb"))));
    EXPECT_TRUE(notice.startsWith(QStringLiteral("mit  "))) << notice.toStdString();
    EXPECT_TRUE(notice.endsWith(QStringLiteral(" Kb wurde erfolgreich gespeichert.")));
    // Place and folder are stored as settings items 19 and 10.
    std::array<QString, 201> items;
    ASSERT_TRUE(PlannerSettingsFile::read(work(QStringLiteral("Plenvo.CFG")), items));
    EXPECT_EQ(items[19], place());
    EXPECT_EQ(items[10], QStringLiteral("neu"));
}

TEST_F(BackupTest, CopiesIntoAMissingFolderAndEnds) {
    copiesAndEnds(false);
}

TEST_F(BackupTest, CopiesIntoAnExistingFolderAndEnds) {
    copiesAndEnds(true);
}

// An existing copy is replaced only on Yes; No keeps the program and the database open.
TEST_F(BackupTest, AnExistingCopyIsReplacedOnlyOnYes) {
    QFile old(place() + QStringLiteral("/Plenvo.mdb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(3000, 'x'));
    old.close();
    QString heading;
    backupTo(
        QString(), [&](Form5& b) { heading = b.Label5.caption(); },
        [this] { dialogs().answerMsgBox(vbNo, QStringLiteral("Soll die externe Datei: ")); });
    EXPECT_EQ(heading, QStringLiteral("User abbruch !"));
    EXPECT_TRUE(dialogs().asked().back().prompt.contains(QStringLiteral("( 3 kb) ?\r")));
    EXPECT_FALSE(forms().ended());
    EXPECT_EQ(bytes(place() + QStringLiteral("/Plenvo.mdb")).size(), 3000);
    EXPECT_TRUE(om().DayRs.isOpen());
}

// A target that cannot be written is reported, nothing claims success, and the planner
// goes on with its database open again.
TEST_F(BackupTest, AFailedCopyIsReportedAndThePlannerGoesOn) {
    // A folder where the copy should go: the file cannot be written, whoever runs this.
    QDir().mkpath(place() + QStringLiteral("/zu/Plenvo.mdb"));
    const QString shown = hm().Feld(13).text();
    QString heading;
    backupTo(
        QStringLiteral("zu"), [&](Form5& b) { heading = b.Label5.caption(); },
        [this] { dialogs().answerMsgBox(vbOK, QStringLiteral("Die Datenbank")); });
    EXPECT_EQ(heading, QStringLiteral("Kopierfehler !"));
    EXPECT_FALSE(forms().ended());
    EXPECT_TRUE(QFileInfo(place() + QStringLiteral("/zu/Plenvo.mdb")).isDir());
    EXPECT_TRUE(om().DayRs.isOpen());
    EXPECT_EQ(om().DayRs.recordCount(), 2);
    EXPECT_EQ(hm().Feld(13).text(), shown);
}

// A target that is no folder and a copy stopped by a file size limit (a backup stick's 4 GiB)
// are each reported with their own message, a blank before the error number; nothing is left
// at the target and the planner goes on.
TEST_F(BackupTest, ATargetThatIsAFileOrFullIsReported) {
    QFile file(place() + QStringLiteral("/datei"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const qint64 size = QFileInfo(work(QStringLiteral("Plenvo.mdb"))).size();
    ASSERT_GT(size, 4096);
    const struct {
        const char* folder;
        rlim_t limit; // 0: none
        QString message;
    } cases[] = {
        {"datei", 0, QStringLiteral("Die Datenbank kann nicht kopiert werden. Laufwerk nicht gültig 75")},
        {"voll", rlim_t(size / 2),
         QStringLiteral(
             "Die Datenbank kann nicht kopiert werden. Die Datei überschreitet die erlaubte Größe. 61")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = QString::fromLatin1(c.folder);
        QString heading;
        std::optional<suite::test::FileSizeLimit> limit;
        backupTo(
            folder, [&](Form5& b) { heading = b.Label5.caption(); },
            [&] {
                dialogs().answerMsgBox(vbOK, c.message);
                if (c.limit)
                    limit.emplace(c.limit);
            });
        limit.reset();
        EXPECT_EQ(dialogs().asked().back().prompt, c.message);
        EXPECT_EQ(heading, QStringLiteral("Kopierfehler !"));
        EXPECT_FALSE(forms().ended());
        EXPECT_FALSE(QFileInfo::exists(place() + QLatin1Char('/') + folder + QStringLiteral("/Plenvo.mdb")));
        EXPECT_TRUE(om().DayRs.isOpen());
    }
}

// A backup that meets a full disk, whether its copy is written by the engine (a file in WAL
// mode) or byte for byte, says the disk is full and leaves nothing in the target folder: no
// part of the copy, no temporary file, no journal. The planner goes on with its days.
TEST_F(BackupTest, AFullDiskIsNamedAndNothingOfTheCopyIsLeft) {
    const QString file = work(QStringLiteral("Plenvo.mdb"));
    ASSERT_GE(QFileInfo(file).size(), 16384);
    const QString message =
        QStringLiteral("Die Datenbank kann nicht kopiert werden. Der Datenträger ist voll. 61");
    // In this order: a file stays in WAL mode while the planner holds it.
    for (const bool walMode : {false, true}) {
        SCOPED_TRACE(walMode ? "WAL mode" : "rollback journal");
        if (walMode) {
            elsewhere(QStringLiteral("PRAGMA journal_mode=WAL"));
            ASSERT_EQ(bytes(file).at(18), 2);
        }
        const QString folder = walMode ? QStringLiteral("voll-wal") : QStringLiteral("voll");
        const suite::test::SmallFileSystem disk(place() + QLatin1Char('/') + folder, QStringLiteral("1m"));
        if (!disk.mounted())
            GTEST_SKIP() << "no file system of its own can be mounted here";
        // What the copy finds free: a few pages, far less than the database.
        disk.fill(QStringLiteral("filler"), 8192);
        const auto left = [&] {
            return QDir(place() + QLatin1Char('/') + folder)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        const QStringList before = left();
        QString heading;
        backupTo(
            folder, [&](Form5& b) { heading = b.Label5.caption(); },
            [&] { dialogs().answerMsgBox(vbOK, message); });
        EXPECT_EQ(dialogs().asked().back().prompt, message);
        EXPECT_EQ(heading, QStringLiteral("Kopierfehler !"));
        EXPECT_FALSE(forms().ended());
        EXPECT_EQ(left(), before);
        EXPECT_TRUE(om().DayRs.isOpen());
        EXPECT_EQ(om().DayRs.recordCount(), 2);
    }
}

// Another program overwrote bytes 100 to 200 of the planner's file while it ran: the exit
// backup still copies it byte for byte, and its notice says that the file copied is damaged.
TEST_F(BackupTest, TheBackupOfADamagedFileSaysSo) {
    const QString file = work(QStringLiteral("Plenvo.mdb"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(100));
        ASSERT_EQ(f.write(QByteArray(101, '\xA5')), 101);
    }
    const QByteArray damaged = bytes(file);
    QString saved, warned;
    std::vector<suite::test::CaptionOverflow> overflows;
    backupTo(QStringLiteral("kopie"), {}, [&] {
        dialogs().onModal(QStringLiteral("Message"), [&](Form& f) {
            auto& m = static_cast<Message&>(f);
            saved = m.Label4.caption();
            warned = m.Label5.caption();
            overflows = suite::test::CaptionFit::overflows(m);
            f.hide();
        });
    });
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(bytes(place() + QStringLiteral("/kopie/Plenvo.mdb")), damaged);
    EXPECT_TRUE(saved.endsWith(QStringLiteral(" Kb wurde erfolgreich gespeichert."))) << saved.toStdString();
    EXPECT_EQ(warned, QStringLiteral(
                          "Achtung: Die Datenbank ist beschädigt, die Kopie ist keine intakte Sicherung!"));
    for (const auto& o : overflows)
        ADD_FAILURE() << o.control.toStdString() << ": " << o.text.toStdString();
}

// The planner's file in WAL mode in its working folder on a medium this user cannot write
// (the backup of a file in WAL mode taken along): the start names what it found, never "no
// valid database", and the exit backup copies the file all the same, as a file without a log
// that opens where it lies, also read-only.
class BackupOfAWalFileTest : public ViewsTest {};

TEST_F(BackupOfAWalFileTest, AFolderWithoutWriteRightsIsNamedAndTheBackupOpensThere) {
    makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
    elsewhere(QStringLiteral("PRAGMA journal_mode=WAL"));
    const QString root = QFileInfo(workDir()).absolutePath();
    const QString place = root + QStringLiteral("/ablage");
    ASSERT_TRUE(QDir().mkpath(place));
    const QByteArray original = bytes(work(QStringLiteral("Plenvo.mdb")));
    ASSERT_EQ(original.at(18), 2);
    suite::test::AsAnotherUser user(root);
    ASSERT_TRUE(user.switched() || ::geteuid() != 0);
    ASSERT_TRUE(QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    dialogs().answerMsgBox(vbOK, QStringLiteral("Plenvo.mdb"));
    start();
    ASSERT_EQ(dialogs().asked().size(), 1u);
    const QString said = dialogs().asked().front().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("WAL-Modus")) && said.contains(QStringLiteral("nicht anlegen")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("keine gültige Datenbank"))) << said.toStdString();

    dialogs().onModal(QStringLiteral("Form5"), [&](Form& f) {
        auto& b = static_cast<Form5&>(f);
        retype(b.Text3, place);
        retype(b.Text2, QStringLiteral("kopie"));
        clickOn(b.Command3D1);
        if (b.isShown())
            clickOn(b.Command3D3);
    });
    dialogs().answerMsgBox(vbOK, QStringLiteral("Die Einstellungen konnten nicht gespeichert werden"));
    dialogs().onModal(QStringLiteral("Message"), [](Form& f) { f.hide(); });
    clickOn(hm().Command3D1);
    for (const auto& asked : dialogs().asked())
        EXPECT_FALSE(asked.prompt.contains(QStringLiteral("HD ist voll"))) << asked.prompt.toStdString();
    EXPECT_TRUE(forms().ended());

    // The same days, the header saying so without a log.
    const QString copy = place + QStringLiteral("/kopie/Plenvo.mdb");
    QByteArray expected = original;
    expected[18] = 1;
    expected[19] = 1;
    EXPECT_EQ(bytes(copy), expected);
    ASSERT_TRUE(QFile::setPermissions(place + QStringLiteral("/kopie"), QFile::ReadOwner | QFile::ExeOwner |
                                                                            QFile::ReadOther |
                                                                            QFile::ExeOther));
    for (const auto mode : {plat::db::OpenMode::Shared, plat::db::OpenMode::ExclusiveReadOnly}) {
        auto db = plat::db::Database::open(copy, mode);
        ASSERT_TRUE(db) << db.message().toStdString();
        auto rs = db->openRecordset(QStringLiteral("Plenvo"));
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->recordCount(), 1);
        db->close();
    }
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
}

} // namespace orbendal::test

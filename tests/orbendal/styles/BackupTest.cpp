#include "tests/orbendal/views/ViewsFixture.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/Leftovers.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/Message.h"
#include "orbendal/styles/Form5.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <optional>
#include <sys/resource.h>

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

using suite::test::FileSizeLimit;

// A target that is no folder and a target that fills up are each reported with their
// own message, a blank before the error number; nothing is left at the target and the
// planner goes on.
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
         QStringLiteral("Die Datenbank wird von einem anderen Programm benutzt \roder die HD ist voll. 55")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = QString::fromLatin1(c.folder);
        QString heading;
        std::optional<FileSizeLimit> limit;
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

} // namespace orbendal::test

#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/FileCheck.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/WriteGuard.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace velmora::test {

using namespace plat::forms;
using plat::db::BeforeRead;

namespace {

enum class When { Start, Open };

QString lastNameOfFirstEntry(const QString& path) {
    const auto rows = suite::test::readRows(path, QStringLiteral("Adressenstamm"));
    return rows.isEmpty() ? QStringLiteral("<none>")
                          : rows.first().value(QStringLiteral("Nachname")).toString();
}

// The file open before a refused "Öffnen" stays open: an edit of its first entry is saved.
class OpenFileTest : public DatabasesTest {
protected:
    void expectTheOpenFileTakesASave() {
        openEditAndType();
        click(QStringLiteral("AdresseAendern"));
        EXPECT_EQ(dialogs().pending(), 0);
        EXPECT_EQ(lastNameOfFirstEntry(work(QStringLiteral("velmora.mdb"))), "Neu")
            << "the open file takes saves";
    }
};

enum class Act { Step, Save };

struct OwnUpkeepCase {
    const char* name;
    Act act;
};

class OwnUpkeepHeld : public OpenFileTest, public ::testing::WithParamInterface<OwnUpkeepCase> {};

// The address book's own upkeep holds the file for its commit at the start and again at a
// step or a save: each gives it way at once, the window shows and stores what it should,
// and nothing is said.
TEST_P(OwnUpkeepHeld, GivesWayToTheWindow) {
    using plat::db::IndexUpkeep;
    IndexUpkeep::Hold atCommit;
    start();
    EXPECT_EQ(hm().feld(4).text(), "Abel");
    switch (GetParam().act) {
    case Act::Step:
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
        click(QStringLiteral("EinznachHinten"));
        EXPECT_EQ(hm().feld(4).text(), "Brandt");
        break;
    case Act::Save:
        openEditAndType();
        ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
        click(QStringLiteral("AdresseAendern"));
        EXPECT_NE(hm().AdresseAendern.caption(), "OK") << "the edit was not saved";
        break;
    }
    EXPECT_EQ(
        std::ranges::count(dialogs().asked(), QStringLiteral("MsgBox"), &ScriptedDialogs::Question::kind), 0)
        << dialogs().last().prompt.toStdString();
    atCommit.release();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    if (GetParam().act == Act::Save) {
        EXPECT_EQ(lastNameOfFirstEntry(work(QStringLiteral("velmora.mdb"))), "Neu");
    }
}

INSTANTIATE_TEST_SUITE_P(InUseFileTest, OwnUpkeepHeld,
                         ::testing::Values(OwnUpkeepCase{"Step", Act::Step},
                                           OwnUpkeepCase{"Save", Act::Save}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InUseCase {
    const char* name;
    When when;
    // The read over which another program holds the file in a write: the table list right
    // after the file was opened, or the entries' keys when the main window shows them.
    BeforeRead::Read read;
    bool large;         // above the size the first look reads whole, so the first look reads no table
    bool openFileStays; // "Öffnen" refused: the file open before stays, entries and all
};

class InUseFile : public OpenFileTest, public ::testing::WithParamInterface<InUseCase> {};

// A file another program is writing is in use whatever read meets its lock: the program
// says so, and neither shows the file empty nor calls it foreign or damaged.
TEST_P(InUseFile, IsSaidToBeInUseNeverEmptyOrForeign) {
    const InUseCase& c = GetParam();
    const QString target =
        c.when == When::Start ? work(QStringLiteral("velmora.mdb")) : other(QStringLiteral("belegt.mdb"));
    const auto make = [&] {
        if (c.large) {
            QFile::remove(target);
            ASSERT_TRUE(suite::test::makeGeneratedAddressDb(target, 12000));
            ASSERT_GT(QFileInfo(target).size(), plat::db::FileCheck::kSmallFileBytes);
        } else if (c.when == When::Open) {
            makeAddressDb(target, {Row{{"Nachname", "Cramer"}, {"Typ", "1000000"}}});
        }
    };
    suite::test::WriterAtRead writer(target, c.read);
    const QString says = QStringLiteral("nicht geöffnet werden");
    if (c.when == When::Start) {
        dialogs().answerMsgBox(vbOK, says);
        start([&] {
            make();
            writer.arm();
        });
    } else {
        start();
        make();
        writer.arm();
        dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
            st.fileName = target;
            st.flags = 0;
            return true;
        });
        dialogs().answerMsgBox(vbOK, says);
        menu(QStringLiteral("abrirdmb"));
    }
    ASSERT_TRUE(writer.holds()) << "another program began its write at that read";
    writer.release();

    EXPECT_EQ(dialogs().pending(), 0) << "the program said nothing";
    ASSERT_EQ(
        std::ranges::count(dialogs().asked(), QStringLiteral("MsgBox"), &ScriptedDialogs::Question::kind), 1);
    const QString said = dialogs().last().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("von einem anderen Programm benutzt"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Benutzer"))) << said.toStdString();
    EXPECT_EQ(said.count(QDir::toNativeSeparators(target)), 1) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("keine Tabelle")) ||
                 said.contains(QStringLiteral("nicht gefunden")))
        << said.toStdString();
    if (c.openFileStays) {
        // The new file is left whole: no check goes on for it, nothing keeps it shut.
        EXPECT_FALSE(vm().AddressFileCheck.running());
        EXPECT_EQ(plat::db::WriteGuard::state(target), plat::db::WriteGuard::State::Free);
        EXPECT_EQ(vm().DbFileName, "velmora.mdb");
        EXPECT_EQ(hm().feld(4).text(), "Abel");
        EXPECT_TRUE(hm().NeueAdresse.enabled());
        expectTheOpenFileTakesASave();
    } else {
        EXPECT_FALSE(vm().AddressRs.isOpen()) << "the file's entries are left alone, not shown as none";
        EXPECT_TRUE(hm().feld(4).text().isEmpty());
        EXPECT_FALSE(hm().NeueAdresse.enabled());
        EXPECT_FALSE(hm().AdresseAendern.enabled());
    }
    if (c.when != When::Start)
        return;
    // The empty window after a busy start says why, and how to load the file: no user
    // takes it for a file without addresses.
    EXPECT_TRUE(said.contains(QStringLiteral("Öffnen"))) << said.toStdString();
    const auto status = [&] { return hm().ctl<Frame>(QStringLiteral("Panel3D3")).caption(); };
    click(QStringLiteral("Command3D16")); // "|<"
    moveOver(hm().NeueAdresse);
    EXPECT_TRUE(status().contains(QStringLiteral("velmora.mdb")) &&
                status().contains(QStringLiteral("anderen Programm")) &&
                status().contains(QStringLiteral("Öffnen")))
        << status().toStdString();
    // As the window says: "Öffnen" offers the file again, and now it loads.
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
        EXPECT_EQ(st.fileName, QStringLiteral("velmora.mdb"));
        return true;
    });
    menu(QStringLiteral("abrirdmb"));
    EXPECT_EQ(dialogs().pending(), 0);
    click(QStringLiteral("Command3D16"));
    EXPECT_EQ(hm().feld(4).text(), c.large ? "Name 1" : "Abel");
    EXPECT_TRUE(hm().NeueAdresse.enabled() || vm().AddressFileCheck.running());
    EXPECT_FALSE(status().contains(QStringLiteral("anderen Programm"))) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DatabasesTest, InUseFile,
    ::testing::Values(InUseCase{"StartKeys", When::Start, BeforeRead::Read::Keys, false, false},
                      InUseCase{"StartTableList", When::Start, BeforeRead::Read::TableList, true, false},
                      InUseCase{"OpenTableList", When::Open, BeforeRead::Read::TableList, true, true},
                      InUseCase{"OpenKeys", When::Open, BeforeRead::Read::Keys, false, true},
                      InUseCase{"OpenKeysOfALargeFile", When::Open, BeforeRead::Read::Keys, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file found damaged stays known as damaged when it is chosen again while another program
// holds it: the open gives up, and the storage goes on refusing writes into the file.
TEST_F(DatabasesTest, ADamagedFileChosenAgainWhileHeldStaysDamaged) {
    start();
    const QString broken = other(QStringLiteral("kaputt.mdb"));
    ASSERT_TRUE(suite::test::makeDamagedAddressDb(broken));
    const auto choose = [&] {
        dialogs().answerCommon(CommonDialogKind::Open, [broken](CommonDialogState& st) {
            st.fileName = broken;
            st.flags = 0;
            return true;
        });
        dialogs().answerMsgBox(vbOK, QDir::toNativeSeparators(broken));
        menu(QStringLiteral("abrirdmb"));
        EXPECT_EQ(dialogs().pending(), 0);
        return dialogs().last().prompt;
    };
    ASSERT_TRUE(choose().contains(QStringLiteral("beschädigt")));
    {
        suite::test::HeldElsewhere holder(broken, suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(holder.holds()) << holder.said().toStdString();
        const QString said = choose();
        EXPECT_FALSE(said.contains(QStringLiteral("beschädigt"))) << "in use: " << said.toStdString();
    }
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(plat::db::WriteGuard::refusal(broken).code(), plat::db::ErrorCode::Damaged)
        << "the storage would take writes into the damaged file";
}

// Started while another program held its file, the address book says it is not loaded and
// how to load it; "Datenbank Schliessen" with no file open leaves nothing, and says so on.
TEST_F(DatabasesTest, TheNoticeOfAFileNotLoadedStaysWhenNoFileIsClosed) {
    std::optional<suite::test::HeldElsewhere> holder;
    dialogs().answerMsgBox(vbOK, QStringLiteral("velmora.mdb"));
    start([&] {
        holder.emplace(work(QStringLiteral("velmora.mdb")), suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(holder->holds()) << holder->said().toStdString();
    });
    EXPECT_EQ(dialogs().pending(), 0);
    ASSERT_FALSE(vm().AddressRs.isOpen());
    const auto status = [&] { return hm().ctl<Frame>(QStringLiteral("Panel3D3")).caption(); };
    const QString notLoaded = status();
    ASSERT_TRUE(notLoaded.contains(QStringLiteral("velmora.mdb")) &&
                notLoaded.contains(QStringLiteral("Öffnen")))
        << notLoaded.toStdString();
    menu(QStringLiteral("fechardb"));
    EXPECT_EQ(status(), notLoaded);
    EXPECT_EQ(dialogs().pending(), 0);
    holder.reset();
}

struct HeldCase {
    const char* name;
    suite::test::HeldElsewhere::How how;
};

class HeldElsewhereOpen : public OpenFileTest, public ::testing::WithParamInterface<HeldCase> {};

// "Öffnen" of a file another program writes or compacts waits for it once, a moment, and
// says the file is in use, naming it once; the file open before stays open and takes a save.
TEST_P(HeldElsewhereOpen, WaitsOnceAndSaysTheFileIsInUse) {
    start();
    const QString busy = other(QStringLiteral("belegt.mdb"));
    makeAddressDb(busy, {Row{{"Nachname", "Cramer"}, {"Typ", "1000000"}}});
    suite::test::HeldElsewhere holder(busy, GetParam().how);
    ASSERT_TRUE(holder.holds()) << holder.said().toStdString();
    dialogs().answerCommon(CommonDialogKind::Open, [busy](CommonDialogState& st) {
        st.fileName = busy;
        st.flags = 0;
        return true;
    });
    dialogs().answerMsgBox(vbOK, QStringLiteral("nicht geöffnet werden"));
    EXPECT_LT(suite::test::stallOf([this] { menu(QStringLiteral("abrirdmb")); }),
              suite::test::kLongestStallMs);
    EXPECT_EQ(dialogs().pending(), 0);
    const QString said = dialogs().last().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("von einem anderen Programm benutzt"))) << said.toStdString();
    EXPECT_EQ(said.count(QDir::toNativeSeparators(busy)), 1) << said.toStdString();

    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(hm().feld(4).text(), "Abel");
    expectTheOpenFileTakesASave();
}

INSTANTIATE_TEST_SUITE_P(DatabasesTest, HeldElsewhereOpen,
                         ::testing::Values(HeldCase{"Writing", suite::test::HeldElsewhere::How::Writing},
                                           HeldCase{"Compacting",
                                                    suite::test::HeldElsewhere::How::Compacting}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TakenCase {
    const char* name;
    bool compactedFirst;      // the other program compacts the file as the user chooses it
    bool dialogsLoop = false; // the file dialog runs an event loop of its own, as a real one does
};

class TakenAtEachRead : public OpenFileTest, public ::testing::WithParamInterface<TakenCase> {};

// Another program takes the file over each read of "Öffnen" and lets it go again a while
// later, each hold shorter than a wait: the window waits for it about a second in all, not
// a second for each read or hold, and the open says the file is in use; the file open
// before stays open and takes a save. So also when the file dialog's own event loop has
// waited for the user: the work after the answer is one stretch with one wait.
TEST_P(TakenAtEachRead, OpenWaitsForAnotherProgramOnceInAll) {
    start();
    dialogs().answerInEventLoop(GetParam().dialogsLoop);
    const QString busy = other(QStringLiteral("belegt.mdb"));
    makeAddressDb(busy, {Row{{"Nachname", "Cramer"}, {"Typ", "1000000"}}});
    suite::test::TakesAndLetsGo holder(busy);
    holder.takeAtEachRead(suite::test::HeldElsewhere::How::Writing, 800);
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
        st.fileName = busy;
        st.flags = 0;
        if (GetParam().compactedFirst) {
            EXPECT_TRUE(holder.take(suite::test::HeldElsewhere::How::Compacting, 700))
                << holder.said().toStdString();
        }
        return true;
    });
    dialogs().answerMsgBox(vbOK, QStringLiteral("nicht geöffnet werden"));
    EXPECT_LT(suite::test::stallOf([this] { menu(QStringLiteral("abrirdmb")); }),
              suite::test::kLongestStallMs);
    EXPECT_GE(holder.takes(), 2) << "a read after the first wait met the other program again";
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(dialogs().last().prompt.contains(QStringLiteral("von einem anderen Programm benutzt")))
        << dialogs().last().prompt.toStdString();
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(hm().feld(4).text(), "Abel");
    expectTheOpenFileTakesASave();
}

INSTANTIATE_TEST_SUITE_P(DatabasesTest, TakenAtEachRead,
                         ::testing::Values(TakenCase{"WritingAtEachRead", false},
                                           TakenCase{"CompactingThenWritingAtEachRead", true},
                                           TakenCase{"WritingAtEachReadAfterTheDialogsLoop", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class HeldElsewhereStart : public OpenFileTest, public ::testing::WithParamInterface<HeldCase> {};

// A start on a file another program writes or compacts says the file is in use in the words
// every other message uses for it, naming the file once, and how to load it later.
TEST_P(HeldElsewhereStart, SaysTheFileIsInUseNamingItOnce) {
    const QString busy = work(QStringLiteral("velmora.mdb"));
    std::optional<suite::test::HeldElsewhere> holder;
    dialogs().answerMsgBox(vbOK, QStringLiteral("nicht geöffnet werden"));
    start([&] {
        holder.emplace(busy, GetParam().how);
        ASSERT_TRUE(holder->holds()) << holder->said().toStdString();
    });
    EXPECT_EQ(dialogs().pending(), 0);
    ASSERT_EQ(
        std::ranges::count(dialogs().asked(), QStringLiteral("MsgBox"), &ScriptedDialogs::Question::kind), 1);
    const QString said = dialogs().last().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("von einem anderen Programm benutzt"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Benutzer"))) << said.toStdString();
    EXPECT_EQ(said.count(QDir::toNativeSeparators(busy)), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Datei > Öffnen"))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DatabasesTest, HeldElsewhereStart,
                         ::testing::Values(HeldCase{"Writing", suite::test::HeldElsewhere::How::Writing},
                                           HeldCase{"Compacting",
                                                    suite::test::HeldElsewhere::How::Compacting}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace velmora::test

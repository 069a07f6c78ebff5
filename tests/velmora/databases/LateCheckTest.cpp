#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/FileCheck.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/ThreadReads.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/Message.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;

namespace {

constexpr int kRows = 12000;

// An address file above the size the first look reads whole ("Name 1", "Name 2" ... of
// the first type), damaged where only a check of the whole file looks when asked.
void makeLargeAddressDb(const QString& path, bool damaged) {
    QFile::remove(path);
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, kRows));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE Adressenstamm SET Typ = '1000000'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(QFileInfo(path).size(), plat::db::FileCheck::kSmallFileBytes);
    if (damaged) {
        ASSERT_TRUE(suite::test::damageLeafPageOf(path, "%\\_data")); // the text index
    }
}

// One value read from the file as it is now.
QString query(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString value = QStringLiteral("<error>");
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

// The address book on a large file, its whole-file check held until the test lets the
// verdict come: the test acts while the check surely runs.
class LateCheckTest : public DatabasesTest {
protected:
    plat::db::FileCheck::Hold hold;
    QString large() const { return work(QStringLiteral("velmora.mdb")); }

    void startOnLargeFile(bool damaged) {
        start([&] { makeLargeAddressDb(large(), damaged); });
        ASSERT_EQ(hm().feld(4).text(), "Name 1");
        ASSERT_TRUE(vm().AddressFileCheck.running());
        ASSERT_TRUE(dialogs().asked().empty());
    }
    void letTheVerdictCome() { suite::test::letTheVerdictCome(hold, vm().AddressFileCheck); }
    // A write asked for now waits behind the notice; the verdict comes while it shows.
    void expectTheWriteToWait() {
        dialogs().onModal(QStringLiteral("Message"), [this](Form& notice) {
            EXPECT_TRUE(static_cast<Message&>(notice).label1.caption().contains("geprüft"));
            EXPECT_TRUE(vm().AddressFileCheck.running());
            letTheVerdictCome();
        });
    }
    void openEditAndType() {
        dialogs().onModal(QStringLiteral("Form2"),
                          [](Form& quick) { clickOn(*quick.control("SSCommand2")); });
        click(QStringLiteral("AdresseAendern"));
        ASSERT_EQ(hm().AdresseAendern.caption(), "OK");
        retype(hm().feld(4), QStringLiteral("Neu"));
    }
};

enum class Write { SaveChangedEntry, DeleteShownEntry };

struct WriteCase {
    const char* name;
    Write write;
    bool damaged;
};

class WriteDuringCheck : public LateCheckTest, public ::testing::WithParamInterface<WriteCase> {};

// Every write the user can ask for while the check runs waits for its verdict: into a
// sound file it goes on; a damaged file refuses it with the damage notice, once, leaves
// the file as it was and keeps what was typed.
TEST_P(WriteDuringCheck, WaitsForTheVerdict) {
    const WriteCase& c = GetParam();
    const bool edit = c.write == Write::SaveChangedEntry;
    startOnLargeFile(c.damaged);
    if (edit)
        openEditAndType();
    const QByteArray before = suite::test::fileDigest(large());
    expectTheWriteToWait();
    if (c.damaged)
        dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    else if (!edit)
        dialogs().answerMsgBox(vbYes, QStringLiteral("löschen ?"));
    click(edit ? QStringLiteral("AdresseAendern") : QStringLiteral("AdresseLoeschen"));
    EXPECT_EQ(dialogs().pending(), 0);
    if (c.damaged) {
        EXPECT_EQ(suite::test::fileDigest(large()), before) << "nothing went into the damaged file";
        EXPECT_EQ(hm().AdresseAendern.caption() == "OK", edit);
        if (edit) {
            EXPECT_EQ(hm().feld(4).text(), "Neu");
        }
    } else if (edit) {
        EXPECT_EQ(query(large(), "SELECT Nachname FROM Adressenstamm WHERE rowid = 1"), "Neu");
        EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    } else {
        EXPECT_EQ(query(large(), "SELECT count(*) FROM Adressenstamm WHERE Nachname = 'Name 1'"), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(LateCheckTest, WriteDuringCheck,
                         ::testing::Values(WriteCase{"SaveIntoSoundFile", Write::SaveChangedEntry, false},
                                           WriteCase{"SaveIntoDamagedFile", Write::SaveChangedEntry, true},
                                           WriteCase{"DeleteInSoundFile", Write::DeleteShownEntry, false},
                                           WriteCase{"DeleteInDamagedFile", Write::DeleteShownEntry, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The verdict finds the file damaged while an entry is open: what was typed stays in the
// boxes for the user to copy out; only its saving is refused, and the cancel leaves the
// window as after a damaged start.
TEST_F(LateCheckTest, ADamageFoundWhileAnEntryIsOpenKeepsWhatWasTyped) {
    startOnLargeFile(true);
    openEditAndType();
    const QByteArray before = suite::test::fileDigest(large());
    dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    letTheVerdictCome();
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    EXPECT_EQ(hm().feld(4).text(), "Neu");
    EXPECT_TRUE(hm().feld(4).enabled());

    dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    click(QStringLiteral("AdresseAendern"));
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    EXPECT_EQ(hm().feld(4).text(), "Neu");
    EXPECT_EQ(suite::test::fileDigest(large()), before);

    click(QStringLiteral("AdresseAendernAbbruch"));
    EXPECT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_TRUE(hm().feld(4).text().isEmpty()) << "no entry of the damaged file stays shown";
    EXPECT_FALSE(hm().NeueAdresse.enabled());
    EXPECT_FALSE(hm().AdresseAendern.enabled());
}

// The check only reads under its own use of the file: a compaction of the open file,
// which closes the database, ends the check first instead of being refused as if the
// program still had the file open; the compacted file is read whole again.
TEST_F(LateCheckTest, ACompactionOfTheOpenFileEndsItsCheck) {
    startOnLargeFile(false);
    dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
        st.fileName = large();
        return true;
    });
    dialogs().answerMsgBox(vbOK, QStringLiteral("wurde compaktiert."));
    menu(QStringLiteral("compactar"));
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_TRUE(vm().AddressFileCheck.running());
    letTheVerdictCome();
    EXPECT_EQ(hm().feld(4).text(), "Name 1");
    EXPECT_TRUE(hm().NeueAdresse.enabled());
}

// A copy into the open file once its own check has found it sound: the entry is stored
// without the window reading the file a second time.
TEST_F(LateCheckTest, ACopyIntoTheOpenFileTakesTheVerdictOfItsCheck) {
    startOnLargeFile(false);
    letTheVerdictCome();
    dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
        st.fileName = large();
        return true;
    });
    qint64 read = 0;
    {
        suite::test::ThreadReads reads(large());
        menu(QStringLiteral("copiardb"));
        read = reads.bytes();
    }
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(query(large(), "SELECT count(*) FROM Adressenstamm WHERE Nachname = 'Name 1'"), "2");
    EXPECT_LT(read, QFileInfo(large()).size() / 4) << "the window read only a few pages";
}

struct OpenCase {
    const char* name;
    bool damaged;
    bool otherWriting; // another program holds the file in a long write when the check reads
};

class OpenLargeFile : public LateCheckTest, public ::testing::WithParamInterface<OpenCase> {};

// "Öffnen" looks at a large file as the start does, bounded; the whole file is read after
// the switch, off the window thread, with the start's verdicts. A file another program
// holds in a long write is in use then, not damaged.
TEST_P(OpenLargeFile, ReadsItWholeAfterTheSwitch) {
    const OpenCase& c = GetParam();
    start();
    const QString path = other(QStringLiteral("gross.mdb"));
    makeLargeAddressDb(path, c.damaged);
    dialogs().answerCommon(CommonDialogKind::Open, [path](CommonDialogState& st) {
        st.fileName = path;
        st.flags = 0;
        return true;
    });
    menu(QStringLiteral("abrirdmb"));
    EXPECT_EQ(vm().DbFileName, "gross.mdb");
    EXPECT_TRUE(vm().AddressFileCheck.running()) << "the window thread read only the first look";
    EXPECT_EQ(dialogs().pending(), 0);
    std::optional<suite::test::OtherWriter> writer;
    if (c.otherWriting)
        writer.emplace(path);
    if (c.damaged)
        dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    letTheVerdictCome();
    writer.reset();
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(hm().NeueAdresse.enabled(), !c.damaged);
    EXPECT_EQ(vm().AddressRs.isOpen(), !c.damaged);
}

INSTANTIATE_TEST_SUITE_P(LateCheckTest, OpenLargeFile,
                         ::testing::Values(OpenCase{"Sound", false, false}, OpenCase{"Damaged", true, false},
                                           OpenCase{"WrittenByAnotherProgram", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace velmora::test

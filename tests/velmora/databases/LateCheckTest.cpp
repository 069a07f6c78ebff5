#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/FileCheck.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/WriteGuard.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/ThreadReads.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/search/Procurar.h"
#include "velmora/selection/Form3.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;

namespace {

constexpr int kRows = 12000;

// An address file above the size the first look reads whole ("Name 1", "Name 2" ... of
// the first type), damaged where only a check of the whole file looks when asked.
void makeLargeAddressDb(const QString& path, bool damaged,
                        const QString& table = QStringLiteral("Adressenstamm")) {
    QFile::remove(path);
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, kRows, table));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, QStringLiteral("UPDATE \"%1\" SET Typ = '1000000'").arg(table).toUtf8().constData(),
                     nullptr, nullptr, nullptr),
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

// How many rows of the address table the text index finds holding the text.
int foundByIndex(const QString& path, const char* text) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(
            db, "SELECT count(*) FROM _textindex_Adressenstamm WHERE _textindex_Adressenstamm MATCH ?", -1,
            &st, nullptr) == SQLITE_OK) {
        const QByteArray phrase = '"' + QByteArray(text) + '"';
        sqlite3_bind_text(st, 1, phrase.constData(), int(phrase.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// 64 bytes of a leaf in the middle of the text index's words overwritten with bytes the index
// still reads as words at other rows and places: the index stays well-formed, so a check of its
// structure finds nothing, while searches miss entries the table holds.
void overwriteWordsOfTheIndex(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::vector<sqlite3_int64> leaves;
    sqlite3_prepare_v2(db, "SELECT id FROM _textindex_Adressenstamm_data WHERE id > 10 ORDER BY id", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        leaves.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    ASSERT_GT(leaves.size(), 10u);
    const sqlite3_int64 leaf = leaves[leaves.size() / 2];
    sqlite3_prepare_v2(db, "SELECT block FROM _textindex_Adressenstamm_data WHERE id = ?", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, leaf);
    QByteArray block;
    if (sqlite3_step(st) == SQLITE_ROW)
        block = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    ASSERT_GT(block.size(), 1100);
    block.replace(1000, 64, QByteArray(64, '\x05'));
    sqlite3_prepare_v2(db, "UPDATE _textindex_Adressenstamm_data SET block = ?1 WHERE id = ?2", -1, &st,
                       nullptr);
    sqlite3_bind_blob(st, 1, block.constData(), int(block.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, leaf);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(query(path, "PRAGMA quick_check('_textindex_Adressenstamm')"), "ok")
        << "the index is well-formed";
    EXPECT_LT(foundByIndex(path, "SSSS"), kRows) << "searches miss entries";
}

// The address book on a large file, its whole-file check held until the test lets the
// verdict come: the test acts while the check surely runs.
class LateCheckTest : public DatabasesTest {
protected:
    plat::db::FileCheck::Hold hold;
    QString large() const { return work(QStringLiteral("velmora.mdb")); }

    // The address table named in VELMORA.INI when it is not the usual one.
    void startOnLargeFile(bool damaged, const QString& table = QStringLiteral("Adressenstamm")) {
        start([&] {
            makeLargeAddressDb(large(), damaged, table);
            if (table != QStringLiteral("Adressenstamm"))
                plat::sys::ProfileFile::writeString(QStringLiteral("VELMORA.INI"),
                                                    QStringLiteral("Databases"), QStringLiteral("Dbvelmora"),
                                                    table);
        });
        ASSERT_EQ(hm().feld(4).text(), "Name 1");
        ASSERT_TRUE(vm().AddressFileCheck.running());
        ASSERT_TRUE(dialogs().asked().empty());
    }
    void letTheVerdictCome() { suite::test::letTheVerdictCome(hold, vm().AddressFileCheck); }
    bool writeCommandsOn() {
        return hm().NeueAdresse.enabled() || hm().AdresseAendern.enabled() || hm().AdresseLoeschen.enabled();
    }
    QString status() { return MainWindowMode::status(hm()); }
    // A-Z > Nachname in the sort window, closed again; the sort may say it found no entry.
    void sortByLastName(bool findsNoEntry = false) {
        dialogs().onModal(QStringLiteral("Form3"), [this, findsNoEntry](Form& f) {
            auto& w = static_cast<Form3&>(f);
            dialogs().onModal(QStringLiteral("Message"), [](Form& notice) { notice.unload(); });
            if (findsNoEntry)
                dialogs().answerMsgBox(vbOK, QStringLiteral("Cadastro não pode ser encontrado"));
            clickOn(w.Option3D1(5));
            clickOn(w.Command3D1);
        });
        click(QStringLiteral("Command3D24"));
    }
};

struct CheckCase {
    const char* name;
    bool damaged;
    const char* table; // the address table's name
};

class WhileTheCheckRuns : public LateCheckTest, public ::testing::WithParamInterface<CheckCase> {};

// While the check runs, nothing goes into the file: the commands that write are off and
// the status line says why, a sort sorts without its index, and the storage refuses a
// write whatever asks for it. The verdict turns the commands on for a sound file; a
// damaged one stays closed, also to a sort and a save afterwards, and is left as it was.
// So whatever the address table is named, also as the engine names a spatial index's own
// tables.
TEST_P(WhileTheCheckRuns, NothingIsWrittenUntilTheVerdict) {
    const CheckCase& c = GetParam();
    const QString table = QString::fromUtf8(c.table);
    startOnLargeFile(c.damaged, table);
    const QByteArray before = suite::test::fileDigest(large());
    EXPECT_FALSE(writeCommandsOn());
    EXPECT_TRUE(status().contains(QStringLiteral("geprüft"))) << status().toStdString();

    sortByLastName();
    EXPECT_EQ(suite::test::fileDigest(large()), before) << "the sort wrote its index";
    // A save of a column in the text index, and of one outside it, which writes nothing else.
    const QStringList saves = {QStringLiteral("UPDATE [%1] SET Vorname = 'X'").arg(table),
                               QStringLiteral("UPDATE [%1] SET Typ = '0100000'").arg(table)};
    for (const QString& save : saves) {
        const auto write = vm().AddressDb.execute(save);
        EXPECT_EQ(write.code(), plat::db::ErrorCode::BeingChecked) << save.toStdString();
    }
    EXPECT_EQ(suite::test::fileDigest(large()), before) << "a save went into the file before the verdict";
    EXPECT_FALSE(writeCommandsOn());

    if (c.damaged)
        dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    letTheVerdictCome();
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_FALSE(status().contains(QStringLiteral("geprüft")));
    if (c.damaged) {
        EXPECT_FALSE(writeCommandsOn());
        sortByLastName(true);
        EXPECT_TRUE(hm().feld(4).text().isEmpty()) << "the damaged file's entries stay closed";
        EXPECT_FALSE(writeCommandsOn());
        // The program left the file; a connection of its own opened on it again takes no save.
        auto again = plat::db::Database::open(large());
        ASSERT_TRUE(again) << again.message().toStdString();
        for (const QString& save : saves)
            EXPECT_EQ(again->execute(save).code(), plat::db::ErrorCode::Damaged) << save.toStdString();
        again->close();
        EXPECT_EQ(suite::test::fileDigest(large()), before) << "nothing went into the damaged file";
    } else {
        EXPECT_TRUE(hm().NeueAdresse.enabled());
        EXPECT_TRUE(hm().AdresseAendern.enabled());
        openEditAndType();
        click(QStringLiteral("AdresseAendern"));
        EXPECT_EQ(dialogs().pending(), 0);
        const QByteArray shown =
            QStringLiteral("SELECT Nachname FROM \"%1\" WHERE rowid = 1").arg(table).toUtf8();
        EXPECT_EQ(query(large(), shown.constData()), "Neu");
    }
}

INSTANTIATE_TEST_SUITE_P(LateCheckTest, WhileTheCheckRuns,
                         ::testing::Values(CheckCase{"SoundFile", false, "Adressenstamm"},
                                           CheckCase{"DamagedFile", true, "Adressenstamm"},
                                           CheckCase{"SoundFileTableNamedNode", false, "Kunden_node"},
                                           CheckCase{"DamagedFileTableNamedNode", true, "Kunden_node"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing a user does while the check runs brings the writing commands back or takes the
// status line's word away: steps through the entries, hints under the mouse, the keys of
// the commands. The verdict brings them on and the status line clears.
TEST_F(LateCheckTest, StepsAndHintsDuringTheCheckLeaveTheCommandsOff) {
    startOnLargeFile(false);
    for (const char* step :
         {"EinznachHinten", "EinznachHinten", "EinzNachvorne", "Command3D15", "Command3D16"}) {
        SCOPED_TRACE(step);
        click(QString::fromLatin1(step));
        moveOver(*hm().control(QString::fromLatin1(step)));
        moveOver(hm().ctl<Control>(QStringLiteral("Label8")));
        EXPECT_FALSE(writeCommandsOn());
        EXPECT_TRUE(status().contains(QStringLiteral("geprüft"))) << status().toStdString();
    }
    typeKey(hm(), Qt::Key_F3); // the edit command's key
    EXPECT_NE(hm().AdresseAendern.caption(), "OK");
    EXPECT_TRUE(vm().AddressFileCheck.running());

    letTheVerdictCome();
    EXPECT_TRUE(writeCommandsOn());
    EXPECT_FALSE(status().contains(QStringLiteral("geprüft")));
    openEditAndType();
    click(QStringLiteral("AdresseAendern"));
    EXPECT_EQ(dialogs().pending(), 0);
}

// A check that ends without a verdict leaves no state behind: "Neue Datenbank" while a
// large file is checked gives a new, sound file with its commands on and a clear status
// line; closing the database clears the status line too.
TEST_F(LateCheckTest, ANewDatabaseDuringTheCheckTakesWritesAtOnce) {
    startOnLargeFile(false);
    const QString fresh = other(QStringLiteral("neu.mdb"));
    dialogs().answerCommon(CommonDialogKind::Save, [fresh](CommonDialogState& st) {
        st.fileName = fresh;
        return true;
    });
    menu(QStringLiteral("newdb"));
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(vm().DbFileName, "neu.mdb");
    EXPECT_FALSE(vm().AddressFileCheck.running());
    EXPECT_TRUE(hm().NeueAdresse.enabled());
    EXPECT_FALSE(status().contains(QStringLiteral("geprüft"))) << status().toStdString();
    EXPECT_EQ(plat::db::WriteGuard::state(large()), plat::db::WriteGuard::State::Free)
        << "the left file is looked at anew by whoever opens it";

    // The large file again, then closed during its check.
    dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
        st.fileName = large();
        st.flags = 0;
        return true;
    });
    menu(QStringLiteral("abrirdmb"));
    EXPECT_TRUE(vm().AddressFileCheck.running());
    EXPECT_TRUE(status().contains(QStringLiteral("geprüft")));
    menu(QStringLiteral("fechardb"));
    EXPECT_FALSE(status().contains(QStringLiteral("geprüft"))) << status().toStdString();
}

// "Öffnen" of a file another program is writing says at once that it is in use and leaves
// the open file as it was, open and taking saves.
TEST_F(LateCheckTest, OpeningAFileAnotherProgramWritesSaysItIsInUse) {
    startOnLargeFile(false);
    letTheVerdictCome();
    const QString busy = other(QStringLiteral("belegt.mdb"));
    ASSERT_TRUE(suite::test::makeGeneratedAddressDb(busy, 20));
    suite::test::OtherWriter writer(busy);
    dialogs().answerCommon(CommonDialogKind::Open, [busy](CommonDialogState& st) {
        st.fileName = busy;
        st.flags = 0;
        return true;
    });
    dialogs().answerMsgBox(vbOK, QStringLiteral("anderen Programm"));
    QElapsedTimer took;
    took.start();
    menu(QStringLiteral("abrirdmb"));
    // Before, the window waited for the lock three times over (10 s and more).
    EXPECT_LT(took.elapsed(), 6000);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(plat::db::WriteGuard::state(busy), plat::db::WriteGuard::State::Free)
        << "a file not opened stays unmarked";
    openEditAndType();
    click(QStringLiteral("AdresseAendern"));
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(query(large(), "SELECT Nachname FROM Adressenstamm WHERE rowid = 1"), "Neu");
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

// After the check found the file damaged the status line says so, whatever the user
// points at afterwards, until another file is open.
TEST_F(LateCheckTest, TheStatusLineSaysTheFileIsDamagedAfterTheVerdict) {
    startOnLargeFile(true);
    dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    letTheVerdictCome();
    EXPECT_EQ(dialogs().pending(), 0);
    for (const char* control : {"Command3D16", "NeueAdresse", "InfoTipo", "Label8"}) {
        SCOPED_TRACE(control);
        moveOver(*hm().control(QString::fromLatin1(control)));
        EXPECT_TRUE(status().contains(QStringLiteral("beschädigt")) &&
                    status().contains(QStringLiteral("velmora.mdb")))
            << status().toStdString();
    }
    dialogs().answerCommon(CommonDialogKind::Save, [this](CommonDialogState& st) {
        st.fileName = other(QStringLiteral("neu.mdb"));
        return true;
    });
    menu(QStringLiteral("newdb"));
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_FALSE(status().contains(QStringLiteral("beschädigt"))) << status().toStdString();
}

enum class Way { Close, OpenAnother, QuickExit };

struct LeaveCase {
    const char* name;
    Way way;
};

class LeavingWhileTheCheckWaits : public LateCheckTest, public ::testing::WithParamInterface<LeaveCase> {};

// The user leaves a large file while its check waits for another program's write: the
// window goes on at once, and its status line no longer speaks of the check.
TEST_P(LeavingWhileTheCheckWaits, TheWindowGoesOnAtOnce) {
    const LeaveCase& c = GetParam();
    startOnLargeFile(false);
    const QString small = other(QStringLiteral("klein.mdb"));
    makeAddressDb(small, {Row{{"Nachname", "Cramer"}, {"Typ", "1000000"}}});
    suite::test::HeldElsewhere holder(large(), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(holder.holds()) << holder.said().toStdString();
    hold.release();
    // The check comes to read and meets the other program's write.
    QDeadlineTimer deadline(60000);
    while (plat::db::FileCheck::Hold::reads() < 1 && !deadline.hasExpired())
        QTest::qWait(10);
    ASSERT_GE(plat::db::FileCheck::Hold::reads(), 1);
    QTest::qWait(100);

    const auto leave = [this, &c, small] {
        switch (c.way) {
        case Way::Close:
            menu(QStringLiteral("fechardb"));
            break;
        case Way::OpenAnother:
            dialogs().answerCommon(CommonDialogKind::Open, [small](CommonDialogState& st) {
                st.fileName = small;
                st.flags = 0;
                return true;
            });
            menu(QStringLiteral("abrirdmb"));
            break;
        case Way::QuickExit:
            click(QStringLiteral("SSCommand1"));
            break;
        }
    };
    EXPECT_LT(suite::test::stallOf(leave), suite::test::kLongestStallMs);
    ASSERT_TRUE(!vm().AddressDb.isOpen() || vm().DbFileName == "klein.mdb");
    EXPECT_FALSE(vm().AddressFileCheck.running());
    EXPECT_FALSE(status().contains(QStringLiteral("Schäden"))) << status().toStdString();
    EXPECT_EQ(dialogs().pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(LateCheckTest, LeavingWhileTheCheckWaits,
                         ::testing::Values(LeaveCase{"CloseTheDatabase", Way::Close},
                                           LeaveCase{"OpenAnotherFile", Way::OpenAnother},
                                           LeaveCase{"QuickExit", Way::QuickExit}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check finds the file sound just as another program takes it: what the open put off
// until the verdict (a look at the file's indexes) is seen to beside the window, which goes
// on at once; "Sofort beenden" then ends the program at once; and the text index is still
// there once the other program has let go.
TEST_F(LateCheckTest, ASoundVerdictWhileAnotherProgramWritesHoldsNoWindowUp) {
    startOnLargeFile(false);
    plat::db::FileCheck::Hold atVerdict(plat::db::FileCheck::Hold::At::Verdict);
    hold.release();
    ASSERT_TRUE(atVerdict.waitForCheck()) << "the check read the file";
    auto holder =
        std::make_unique<suite::test::HeldElsewhere>(large(), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(holder->holds()) << holder->said().toStdString();

    {
        suite::test::WindowStall stall;
        atVerdict.release();
        QDeadlineTimer deadline(60000);
        while (vm().AddressFileCheck.running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(vm().AddressFileCheck.running());
        EXPECT_LT(stall.longestMs(), suite::test::kLongestStallMs);
    }
    EXPECT_TRUE(writeCommandsOn()) << "found sound";
    EXPECT_LT(suite::test::stallOf([this] { click(QStringLiteral("SSCommand1")); }),
              suite::test::kLongestStallMs);
    EXPECT_TRUE(forms().ended());
    holder.reset();
    EXPECT_EQ(query(large(), "SELECT count(*) FROM sqlite_master WHERE name = '_textindex_Adressenstamm'"),
              "1");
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
    if (c.otherWriting) {
        // The check meets the other program's write: that is no verdict; it reads again.
        suite::test::OtherWriter writer(path);
        hold.release();
        QDeadlineTimer deadline(60000);
        while (plat::db::FileCheck::Hold::reads() < 2 && !deadline.hasExpired())
            forms().doEvents();
        EXPECT_GE(plat::db::FileCheck::Hold::reads(), 2);
        EXPECT_TRUE(vm().AddressFileCheck.running());
        EXPECT_FALSE(hm().NeueAdresse.enabled());
    }
    if (c.damaged)
        dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    letTheVerdictCome();
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(hm().NeueAdresse.enabled(), !c.damaged);
    EXPECT_EQ(vm().AddressRs.isOpen(), !c.damaged);
}

INSTANTIATE_TEST_SUITE_P(LateCheckTest, OpenLargeFile,
                         ::testing::Values(OpenCase{"Sound", false, false}, OpenCase{"Damaged", true, false},
                                           OpenCase{"WrittenByAnotherProgram", false, true},
                                           OpenCase{"DamagedAndWrittenByAnotherProgram", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IndexCase {
    const char* name;
    bool indexDamaged; // inside the text index's content, where the check of the pages never looks
};

class TheTextIndexCheck : public LateCheckTest, public ::testing::WithParamInterface<IndexCase> {};

// The text index's own check (the index read whole and its words made anew) comes after the
// verdict, while the file takes saves: a save while that check holds the file's read lock goes
// into the file at once, the check giving way and reading again later. A damage it finds is
// told as the damage of the file: the notice, the status line, the writing commands off.
TEST_P(TheTextIndexCheck, HoldsNoSaveUp) {
    const IndexCase& c = GetParam();
    plat::db::FileCheck::Hold inIndexCheck(plat::db::FileCheck::Hold::At::Indexes);
    start([&] {
        makeLargeAddressDb(large(), false);
        if (c.indexDamaged) {
            ASSERT_TRUE(suite::test::damageLeafPageOf(large(), "%\\_data", suite::test::PagePart::Content));
        }
    });
    ASSERT_EQ(hm().feld(4).text(), "Name 1");
    letTheVerdictCome();
    ASSERT_TRUE(inIndexCheck.waitForCheck()) << "the text index's check holds the file";
    EXPECT_TRUE(writeCommandsOn());
    EXPECT_FALSE(status().contains(QStringLiteral("geprüft"))) << status().toStdString();
    openEditAndType();
    click(QStringLiteral("AdresseAendern"));
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(query(large(), "SELECT Nachname FROM Adressenstamm WHERE rowid = 1"), "Neu");

    if (c.indexDamaged)
        dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    inIndexCheck.release();
    QDeadlineTimer deadline(60000);
    while (vm().AddressFileCheck.checkingIndexes() && !deadline.hasExpired())
        QTest::qWait(10);
    ASSERT_FALSE(vm().AddressFileCheck.checkingIndexes());
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(writeCommandsOn(), !c.indexDamaged);
    EXPECT_EQ(status().contains(QStringLiteral("beschädigt")), c.indexDamaged) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(LateCheckTest, TheTextIndexCheck,
                         ::testing::Values(IndexCase{"SoundIndex", false}, IndexCase{"DamagedIndex", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text index whose words no longer match its table, while well-formed, is compared with the
// table after the verdict, dropped and made anew by the program: the status line says so, the
// file takes saves, and the search in all fields then finds every entry.
TEST_F(LateCheckTest, ATextIndexThatDiffersFromItsTableIsMadeAnew) {
    start([&] {
        makeLargeAddressDb(large(), false);
        overwriteWordsOfTheIndex(large());
    });
    ASSERT_EQ(hm().feld(4).text(), "Name 1");
    letTheVerdictCome();
    QDeadlineTimer deadline(120000);
    while (vm().AddressFileCheck.checkingIndexes() && !deadline.hasExpired())
        QTest::qWait(10);
    ASSERT_FALSE(vm().AddressFileCheck.checkingIndexes());
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(writeCommandsOn());
    EXPECT_TRUE(status().contains(QStringLiteral("Suchindex"))) << status().toStdString();
    ASSERT_TRUE(plat::db::IndexUpkeep::waitIdle());
    EXPECT_EQ(foundByIndex(large(), "SSSS"), kRows) << "the index made anew holds every entry";

    int lines = -1;
    dialogs().onModal(QStringLiteral("Procurar"), [&lines](Form& f) {
        lines = static_cast<Procurar&>(f).Suchergebnisliste.listCount();
        f.unload();
    });
    hm().Text1.setText({});
    typeInto(hm().Text1, QStringLiteral("SSSS"));
    typeKey(hm().Text1, Qt::Key_Return);
    EXPECT_EQ(lines, kRows) << "every entry's city begins with the text";
    EXPECT_EQ(dialogs().pending(), 0);
}

} // namespace

// The text index's own check after the verdict gives way to each of the user's saves and goes
// on where it was: beside saves every 0.3 s it still ends, the file found sound. The file is as
// large as makes one whole reading of the index outlast the time between two saves.
TEST_F(LateCheckTest, TheTextIndexCheckEndsBesideSavesEveryThreeTenthsOfASecond) {
    constexpr int kManyRows = 100000;
    start([&] {
        QFile::remove(large());
        ASSERT_TRUE(suite::test::makeGeneratedAddressDb(large(), kManyRows));
        otherProgram(large(), QStringLiteral("UPDATE Adressenstamm SET Typ = '1000000'"));
    });
    letTheVerdictCome();
    ASSERT_TRUE(vm().AddressFileCheck.checkingIndexes());
    // Two minutes of saves at most; the check of a sound index ends long before.
    int saves = 0;
    while (vm().AddressFileCheck.checkingIndexes() && saves < 400) {
        QTest::qWait(300);
        openEditAndType();
        click(QStringLiteral("AdresseAendern"));
        ASSERT_NE(hm().AdresseAendern.caption(), "OK") << "save " << saves << " not taken";
        ++saves;
    }
    EXPECT_FALSE(vm().AddressFileCheck.checkingIndexes()) << "still checking after " << saves << " saves";
    EXPECT_TRUE(writeCommandsOn());
    EXPECT_FALSE(status().contains(QStringLiteral("beschädigt"))) << status().toStdString();
    EXPECT_EQ(query(large(), "SELECT Nachname FROM Adressenstamm WHERE rowid = 1"), "Neu");
}

} // namespace velmora::test

#include "platform/db/IndexUpkeep.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/UserActions.h"
#include "tests/tools/common/ToolFixture.h"
#include "tools/common/ToolIniFile.h"
#include "tools/transvik/ProgramRegistry.h"
#include "tools/transvik/copiarfrm.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <functional>
#include <optional>

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::moveOver;
using suite::test::retype;
using suite::test::Row;
using tools::ToolIniFile;
using transvik::copiarfrm;

namespace {

class CopyToolTest : public suite::test::ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        transvik::ProgramRegistry::install(app());
    }
    QString source(const QString& name = QStringLiteral("src.mdb")) {
        return makeAddressDb(work(name), {
                                             {{"Nome", "Ana"},
                                              {"SobreNome", "Souza"},
                                              {"Cidade", "Recife"},
                                              {"PROG1", "p1"},
                                              {"Partido", "X"},
                                              {"A1", "Rui"},
                                              {"B1", "2"},
                                              {"tipo", "1000000"}},
                                             {{"Nome", "Rui"}, {"Firma", "Lda"}},
                                             {{"Nome", "O'Neil"}},
                                             {{"Nome", "Bruno"}},
                                         });
    }
    copiarfrm& startOn(const QString& path) {
        ToolIniFile::write("Workdir", QFileInfo(path).absolutePath());
        ToolIniFile::write("Filename", QFileInfo(path).fileName());
        return app().get<copiarfrm>();
    }
    static QString shown(copiarfrm& w, int slot) { return w.Infolabel(slot).caption(); }
    // Chooses path as the destination in the open dialog; the choice brings a message
    // that holds `says`, when given.
    void chooseDestination(copiarfrm& w, const QString& path, const QString& says = {}) {
        dialogs().answerOpen(path);
        if (!says.isEmpty())
            dialogs().answerMsgBox(vbOK, says);
        clickOn(w.abrir);
    }
};

TEST_F(CopyToolTest, CopiesTheShownEntryAsNewRow) {
    auto& w = startOn(source());
    EXPECT_EQ(shown(w, 1), "1");
    EXPECT_EQ(shown(w, 4), "Ana");
    EXPECT_EQ(w.feldA(1).caption(), "Rui");
    EXPECT_EQ(w.feldB(1).caption(), "2");
    EXPECT_EQ(w.Label6.caption(), "4");

    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "old"}}});
    dialogs().answerOpen(dst);
    clickOn(w.abrir);
    EXPECT_EQ(w.Text2.text(), dst);
    clickOn(w.copiar);

    const auto rows = readRows(dst);
    ASSERT_EQ(rows.size(), 2);
    const auto& r = rows[1];
    EXPECT_EQ(r["Numeroatual"].toInt(), 2); // assigned by the destination
    EXPECT_EQ(r["Nome"].toString(), "Ana");
    EXPECT_EQ(r["Cidade"].toString(), "Recife");
    EXPECT_FALSE(r["Firma"].isNull()); // Null in the source arrives as an empty text
    EXPECT_EQ(r["Firma"].toString(), "");
    EXPECT_EQ(r["PROG1"].toString(), "p1");
    EXPECT_EQ(r["Partido"].toString(), "X");
    EXPECT_EQ(r["A1"].toString(), "Rui");
    EXPECT_EQ(r["B1"].toString(), "2");
    EXPECT_EQ(r["tipo"].toString(), "1000000");
    EXPECT_TRUE(r["TEL1"].isNull());
}

TEST_F(CopyToolTest, CopyNeedsAUsableDestination) {
    auto& w = startOn(source());
    dialogs().answerMsgBox(vbOK, "Selecione destino.");
    clickOn(w.copiar);
    EXPECT_EQ(dialogs().last().prompt, QStringLiteral("Selecione destino.\rOu destino invalido."));
}

// The destination is read whole before anything goes into it: a damaged one is said, not
// taken, and keeps every byte.
TEST_F(CopyToolTest, DamagedDestinationIsRefusedAndKeepsEveryByte) {
    auto& w = startOn(source());
    const QString dst = makeDamagedAddressDb(work("kaputt.mdb"));
    const QByteArray before = suite::test::fileDigest(dst);
    chooseDestination(w, dst, "está danificado");
    EXPECT_TRUE(dialogs().last().prompt.contains(dst)) << dialogs().last().prompt.toStdString();
    EXPECT_TRUE(w.Text2.text().isEmpty());
    dialogs().answerMsgBox(vbOK, "Selecione destino.");
    clickOn(w.copiar);
    EXPECT_EQ(suite::test::fileDigest(dst), before);
}

// A destination another program is writing is said to be in use and not taken; once that
// program is done, the user chooses it again and the copy goes in. Chosen again while in
// use, the destination taken before stays and takes the next copy.
TEST_F(CopyToolTest, DestinationInUseIsRefusedUntilTheOtherProgramEnds) {
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "old"}}});
    const QString inUse = QStringLiteral("está sendo usado por outro programa");
    // A lock met is given up after a short wait.
    plat::db::BeforeRead briefWaits([](const QString&, plat::db::BeforeRead::Read) {});
    std::optional<suite::test::OtherWriter> other(std::in_place, dst);
    chooseDestination(w, dst, inUse);
    EXPECT_TRUE(w.Text2.text().isEmpty());
    dialogs().answerMsgBox(vbOK, "Selecione destino.");
    clickOn(w.copiar);

    other.reset();
    EXPECT_EQ(readRows(dst).size(), 1);
    chooseDestination(w, dst);
    clickOn(w.copiar);
    const auto rows = readRows(dst);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]["Nome"].toString(), "Ana");

    other.emplace(dst);
    chooseDestination(w, dst, inUse);
    other.reset();
    EXPECT_EQ(w.Text2.text(), dst);
    clickOn(w.copiar);
    EXPECT_EQ(readRows(dst).size(), 3);
}

using suite::test::HeldElsewhere;
using suite::test::Hold;
using suite::test::holdName;
using suite::test::kCompacting;
using suite::test::kLongestStallMs;
using suite::test::kReserved;
using suite::test::kWriting;
using suite::test::stallOf;

class CopyToolHeldTest : public CopyToolTest, public ::testing::WithParamInterface<Hold> {};

// A destination another program writes or compacts is said to be in use, in the tool's
// language, after one short wait; the window thread does not stall meanwhile.
TEST_P(CopyToolHeldTest, ChosenDestinationHeldElsewhereIsSaidInUseAfterOneShortWait) {
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "old"}}});
    HeldElsewhere other(dst, GetParam().how);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerOpen(dst);
    dialogs().answerMsgBox(vbOK, "está sendo usado por outro programa");
    EXPECT_LT(stallOf([&] { clickOn(w.abrir); }), kLongestStallMs);
    EXPECT_TRUE(dialogs().last().prompt.contains(dst)) << dialogs().last().prompt.toStdString();
    EXPECT_TRUE(w.Text2.text().isEmpty());
    EXPECT_FALSE(waitCursorShown());
}

INSTANTIATE_TEST_SUITE_P(Holds, CopyToolHeldTest, ::testing::Values(kWriting, kCompacting), holdName);

class CopyToolCopyHeldTest : public CopyToolTest, public ::testing::WithParamInterface<Hold> {};

// A copy into a destination another program holds waits once, briefly, copies nothing and
// says so and why; once the other program is done the same copy goes in.
TEST_P(CopyToolCopyHeldTest, CopyIntoADestinationHeldElsewhereSaysNothingWasCopied) {
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "old"}}});
    chooseDestination(w, dst);
    ASSERT_EQ(w.Text2.text(), dst);
    // The file as the tool left it once it took it up, its indexes seen to beside the window.
    ASSERT_TRUE(plat::db::IndexUpkeep::waitIdle());
    const QByteArray before = suite::test::fileDigest(dst);
    HeldElsewhere other(dst, GetParam().how);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerMsgBox(vbOK, "não foi copiado");
    EXPECT_LT(stallOf([&] { clickOn(w.copiar); }), kLongestStallMs);
    const QString told = dialogs().last().prompt;
    EXPECT_TRUE(told.contains("está sendo usado por outro programa")) << told.toStdString();
    EXPECT_TRUE(told.contains(dst)) << told.toStdString();
    EXPECT_FALSE(waitCursorShown());
    other.release();
    EXPECT_EQ(suite::test::fileDigest(dst), before) << "something of the copy stayed";

    clickOn(w.copiar);
    const auto rows = readRows(dst);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]["Nome"].toString(), "Ana");
}

// A copy keeps the destination open while it is chosen: nobody compacts it meanwhile.
INSTANTIATE_TEST_SUITE_P(Holds, CopyToolCopyHeldTest, ::testing::Values(kWriting, kReserved), holdName);

// A copy while another program writes the source waits once, briefly, copies nothing and
// says that the source is in use, not that a value did not fit: also when the entry shown
// was read after the tool's own last write to the file (its index made), so that nothing
// has changed the file since.
TEST_F(CopyToolTest, CopyWhileAnotherProgramWritesTheSourceSaysItIsInUse) {
    struct Case {
        const char* before;
        std::function<void(copiarfrm&)> act;
    };
    const Case cases[] = {
        {"just opened", [](copiarfrm&) {}},
        {"stepped there and back after the index was made",
         [](copiarfrm& w) {
             ASSERT_TRUE(plat::db::IndexUpkeep::waitIdle());
             clickOn(w.Command11);
             clickOn(w.Command10);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ++n;
        const QString src = source(QStringLiteral("src%1.mdb").arg(n));
        auto& w = startOn(src);
        const QString dst = makeAddressDb(work(QStringLiteral("dst%1.mdb").arg(n)), {{{"Nome", "old"}}});
        chooseDestination(w, dst);
        c.act(w);
        ASSERT_EQ(shown(w, 4), "Ana");
        HeldElsewhere other(src, HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        dialogs().answerMsgBox(vbOK, "não foi copiado");
        EXPECT_LT(stallOf([&] { clickOn(w.copiar); }), kLongestStallMs);
        const QString told = dialogs().last().prompt;
        EXPECT_TRUE(told.contains("está sendo usado por outro programa")) << told.toStdString();
        EXPECT_TRUE(told.contains(src)) << told.toStdString();
        other.release();
        EXPECT_EQ(readRows(dst).size(), 1);
        w.unload();
    }
}

// A copy the destination's own rules refuse (an index another program made that takes
// each name once, or a trigger of its) stores nothing and says why in the tool's words,
// never in the database layer's German or the engine's English.
TEST_F(CopyToolTest, ACopyTheDestinationRefusesIsSaidInPortuguese) {
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "Ana"}}});
    chooseDestination(w, dst);
    struct Case {
        const char* rule;
        const char* removal;
        QString says;
    };
    const Case cases[] = {
        {"CREATE UNIQUE INDEX unico ON adressenstamm (Nome)", "DROP INDEX unico",
         QStringLiteral("O banco de dados %1 já tem um registro com o mesmo valor num campo que não aceita "
                        "valores repetidos.")
             .arg(dst)},
        {"CREATE TRIGGER regra BEFORE INSERT ON adressenstamm BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER regra",
         QStringLiteral("Uma regra do banco de dados %1 não aceita o registro.").arg(dst)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dst).constData(), &other), SQLITE_OK);
        // Waits, as other programs do, for a moment's read or write of the tool's (its index upkeep).
        sqlite3_busy_timeout(other, 10000);
        ASSERT_EQ(sqlite3_exec(other, c.rule, nullptr, nullptr, nullptr), SQLITE_OK);
        dialogs().answerMsgBox(vbOK, "não foi copiado");
        clickOn(w.copiar);
        EXPECT_EQ(dialogs().last().prompt, QStringLiteral("O cadastro não foi copiado.\r") + c.says);
        EXPECT_EQ(readRows(dst).size(), 1);
        ASSERT_EQ(sqlite3_exec(other, c.removal, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    clickOn(w.copiar);
    EXPECT_EQ(readRows(dst).size(), 2);
}

// While the tool reads a destination, where another program may keep it waiting, it shows
// the wait cursor, and the arrow again once it is done.
TEST_F(CopyToolTest, ReadingTheDestinationShowsTheWaitCursor) {
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "old"}}});
    {
        PointerAtReads pointer(dst);
        chooseDestination(w, dst);
        clickOn(w.copiar);
        ASSERT_FALSE(pointer.waiting().isEmpty());
        EXPECT_FALSE(pointer.waiting().contains(false))
            << "a read of the destination without the wait cursor";
    }
    EXPECT_FALSE(waitCursorShown());
    EXPECT_EQ(readRows(dst).size(), 2);
}

// The tool's own upkeep holds the source and then the destination for its commit as the tool
// reads them and copies: each gives it way at once; the copy is stored and nothing is said.
TEST_F(CopyToolTest, TheToolsOwnUpkeepGivesWayToItsReadsAndTheCopy) {
    using plat::db::IndexUpkeep;
    const QString src = source();
    const QString dst = makeAddressDb(work("dst.mdb"), {{{"Nome", "old"}}});
    std::optional<IndexUpkeep::Hold> atCommit(std::in_place);
    auto& w = startOn(src);
    EXPECT_EQ(shown(w, 4), "Ana");
    chooseDestination(w, dst);
    EXPECT_EQ(w.Text2.text(), dst);
    ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
    clickOn(w.copiar);
    EXPECT_EQ(
        std::ranges::count(dialogs().asked(), QStringLiteral("MsgBox"), &ScriptedDialogs::Question::kind), 0)
        << dialogs().last().prompt.toStdString();
    atCommit.reset();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    const auto rows = readRows(dst);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]["Nome"].toString(), "Ana");
}

enum class Holder {
    OwnUpkeep,      // the tool's own upkeep, in a commit that does not give way
    AnotherProgram, // another program, on a file whose name holds the layer's own-work words
};

struct HolderCase {
    const char* name;
    Holder holder;
    const char* says;
    const char* saysNot;
};

class CopyToolHolderTest : public CopyToolTest, public ::testing::WithParamInterface<HolderCase> {};

// A copy refused because the destination is held says who holds it, in the tool's language:
// its own work, or another program, whatever the file is called.
TEST_P(CopyToolHolderTest, ACopyRefusedSaysWhoHoldsTheDestination) {
    using plat::db::IndexUpkeep;
    const HolderCase& c = GetParam();
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("Adressen wird gerade vorbereitet.mdb"), {{{"Nome", "old"}}});
    chooseDestination(w, dst);
    ASSERT_EQ(w.Text2.text(), dst);
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    std::optional<IndexUpkeep::Hold> upkeep;
    std::optional<HeldElsewhere> other;
    if (c.holder == Holder::OwnUpkeep) {
        upkeep.emplace(IndexUpkeep::Hold::Gives::OnlyAtRelease);
    } else {
        other.emplace(dst, HeldElsewhere::How::Writing);
        ASSERT_TRUE(other->holds()) << other->said().toStdString();
    }
    dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.says));
    clickOn(w.copiar);
    EXPECT_FALSE(dialogs().last().prompt.contains(QString::fromUtf8(c.saysNot)))
        << dialogs().last().prompt.toStdString();
    upkeep.reset();
    other.reset();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    EXPECT_EQ(readRows(dst).size(), 1) << "nothing was copied";
}

INSTANTIATE_TEST_SUITE_P(
    CopyToolTest, CopyToolHolderTest,
    ::testing::Values(HolderCase{"OwnUpkeep", Holder::OwnUpkeep, "está sendo preparado", "outro programa"},
                      HolderCase{"AnotherProgram", Holder::AnotherProgram,
                                 "está sendo usado por outro programa", "sendo preparado"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyToolTest, RefusedColumnCancelsTheWholeRow) {
    auto& w = startOn(source());
    const QString dst = makeAddressDb(work("dst.mdb"), {}, {"Partido"});
    dialogs().answerOpen(dst);
    clickOn(w.abrir);
    dialogs().answerMsgBox(vbOK, "Gravação cancelada");
    clickOn(w.copiar);
    EXPECT_EQ(dialogs().last().prompt, QStringLiteral("Gravação cancelada - error de formato \r     \r"));
    EXPECT_TRUE(readRows(dst).isEmpty());
}

TEST_F(CopyToolTest, WithoutIniTheDefaultDatabaseIsTriedAndTheWindowStaysEmpty) {
    auto& w = app().get<copiarfrm>();
    EXPECT_EQ(w.TableName, "adressenstamm");
    EXPECT_EQ(w.SourcePath, programDir() + "/Sombrel.mdb");
    EXPECT_FALSE(w.SourceRs.isOpen());
    EXPECT_EQ(shown(w, 4), "");
    clickOn(w.Command11); // nothing to move, nothing breaks
    w.Text1.setText("x");
}

TEST_F(CopyToolTest, DefaultDatabaseLivesInTheProgramFolderWhateverTheStartFolder) {
    // Started from another folder, with no INI file: the program folder's database opens.
    QDir().mkpath(programDir());
    makeAddressDb(programDir() + "/Sombrel.mdb", {{{"Nome", "Ana"}}});
    QDir().mkpath(work("elsewhere"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(work("elsewhere"));
    auto& w = app().get<copiarfrm>();
    QDir::setCurrent(before);
    EXPECT_TRUE(w.SourceRs.isOpen());
    EXPECT_EQ(shown(w, 4), "Ana");

    // A folder named in the INI file without its full path is one in the program folder.
    w.unload();
    ToolIniFile::write("Workdir", "dados");
    EXPECT_EQ(app().get<copiarfrm>().WorkFolder, programDir() + "/dados");
}

TEST_F(CopyToolTest, OpenDialogStartsInHomeInsteadOfAHiddenFolder) {
    struct Case {
        QString workdir;
        QString expected;
    };
    QDir().mkpath(work(".escondido"));
    QDir().mkpath(work("visivel"));
    const Case cases[] = {
        {work(".escondido"), QDir::homePath()},
        {work("nao-existe"), QDir::homePath()},
        {work("visivel"), work("visivel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workdir.toStdString());
        ToolIniFile::write("Workdir", c.workdir);
        auto& w = app().get<copiarfrm>();
        dialogs().cancelCommon(CommonDialogKind::Open);
        clickOn(w.abrirfonte);
        EXPECT_EQ(dialogs().last().state.initDir, c.expected);
        w.unload();
    }
}

TEST_F(CopyToolTest, StartsAsMainStartsItOnTheDatabaseTheIniNames) {
    const QString src = source();
    ToolIniFile::write("Workdir", QFileInfo(src).absolutePath());
    ToolIniFile::write("Filename", QFileInfo(src).fileName());
    transvik::ProgramRegistry::start(app());
    Form* w = app().byName(QStringLiteral("copiarfrm"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->caption(), QStringLiteral("Sócios"));
    EXPECT_EQ(shown(app().get<copiarfrm>(), 4), "Ana");
}

TEST_F(CopyToolTest, BrowsingStopsAtTheEnds) {
    auto& w = startOn(source());
    clickOn(w.Command10);
    EXPECT_EQ(shown(w, 4), "Ana");
    clickOn(w.Command12);
    EXPECT_EQ(shown(w, 4), "Bruno");
    clickOn(w.Command11);
    EXPECT_EQ(shown(w, 4), "Bruno");
    clickOn(w.Command10); // back from past the end: the last row again
    EXPECT_EQ(shown(w, 4), "Bruno");
    clickOn(w.Command10);
    EXPECT_EQ(shown(w, 4), "O'Neil");
    clickOn(w.Command9);
    EXPECT_EQ(shown(w, 4), "Ana");
}

TEST_F(CopyToolTest, SortAndPrefixSearchTakeTypedTextAsValue) {
    auto& w = startOn(source());
    clickOn(w.SuchOption(4)); // by Nome
    EXPECT_EQ(w.SearchColumn, "[Nome]");
    EXPECT_EQ(shown(w, 4), "Ana"); // the display follows the re-sorted set
    clickOn(w.Command11);
    EXPECT_EQ(shown(w, 4), "Bruno");

    w.Text1.setText("O'N"); // an apostrophe is just a character
    EXPECT_EQ(shown(w, 4), "O'Neil");
    w.Text1.setText("Zz");
    EXPECT_EQ(shown(w, 4), "O'Neil"); // no match: the display stays with the current row
    EXPECT_EQ(shown(w, 1), "3");

    w.Text1.setText("R");
    EXPECT_EQ(shown(w, 4), "Rui");
    clickOn(w.Command4); // previous "R..." before Rui: none
    EXPECT_EQ(shown(w, 4), "Rui");

    // Option 32 keeps the column in force.
    clickOn(w.SuchOption(32));
    EXPECT_EQ(w.SearchColumn, "[Nome]");
    moveOver(w.Command9);
    EXPECT_EQ(w.label2.caption(), "Primeiro cadastro em ordem por: [Nome]");
}

TEST_F(CopyToolTest, PartnerNumberFindsTheWholeNumber) {
    QList<Row> rows;
    for (int i = 1; i <= 120; ++i)
        rows << Row{{"Nome", QStringLiteral("N%1").arg(i)}};
    rows[119]["B1"] = "12";
    const QString path = makeAddressDb(work("many.mdb"), rows);
    auto& w = startOn(path);
    clickOn(w.Command12);
    EXPECT_EQ(w.feldB(1).caption(), "12");
    clickOn(w.SuchOption(4)); // by name, then back to the partner's entry by search
    w.Text1.setText("N120");
    EXPECT_EQ(shown(w, 4), "N120");
    clickOn(w.feldB(1));
    EXPECT_TRUE(w.SuchOption(1).value());
    EXPECT_EQ(w.SearchColumn, "[Numeroatual]");
    EXPECT_EQ(shown(w, 1), "12");
    EXPECT_EQ(shown(w, 4), "N12");
    EXPECT_EQ(w.Label5.caption(), "1");
}

TEST_F(CopyToolTest, CancelledDialogChangesNothing) {
    const QString src = source();
    auto& w = startOn(src);
    clickOn(w.Command11);
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(w.abrirfonte);
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(w.abrir);
    EXPECT_EQ(w.SourcePath, src);
    EXPECT_TRUE(w.DestinationPath.isEmpty());
    EXPECT_EQ(shown(w, 4), "Rui");
    // A file that is no address database leaves the open one in place.
    QFile junk(work("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    dialogs().answerOpen(work("junk.mdb"));
    clickOn(w.abrirfonte);
    EXPECT_EQ(w.SourcePath, src);
    EXPECT_TRUE(w.SourceRs.isOpen());
}

TEST_F(CopyToolTest, PictureIsFittedIntoItsFrame) {
    struct Case {
        int w, h; // pixels, 15 twips each
        double width, height;
    };
    const Case cases[] = {
        {300, 60, 3800, 760},                         // wide: no shrinking
        {60, 180, 3800 * 0.135085, 11400 * 0.135085}, // tall: shrunk by tenths 19 times
    };
    QList<Row> rows;
    for (int i = 0; i < 2; ++i) {
        QImage img(cases[i].w, cases[i].h, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString file = work(QStringLiteral("p%1.png").arg(i));
        ASSERT_TRUE(img.save(file));
        rows << Row{{"Telex", file}};
    }
    rows << Row{{"Telex", "x"}};
    auto& w = startOn(makeAddressDb(work("pics.mdb"), rows));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            clickOn(w.Command11);
        EXPECT_NEAR(w.Image1.width(), cases[i].width, 1.0);
        EXPECT_NEAR(w.Image1.height(), cases[i].height, 1.0);
        EXPECT_TRUE(w.Image1.stretch());
        EXPECT_TRUE(w.Image1.visible());
    }
    clickOn(w.Command11); // a one-character path shows no picture
    EXPECT_TRUE(w.Image1.picture().isNull());
}

TEST_F(CopyToolTest, HintsNameTheControl) {
    auto& w = startOn(source());
    moveOver(w.feldA(10));
    EXPECT_EQ(w.label2.caption(), QStringLiteral("Campo  10. Sócio"));
    w.Text1.setText("An");
    moveOver(w.Command3);
    EXPECT_EQ(w.label2.caption(),
              QStringLiteral("Procuar proximo cadastro com critério: [An] no campo: [Numeroatual]"));
    dialogs().answerMsgBox(vbOK, "Até 10 sócios");
    clickOn(w.label2);
}

} // namespace

namespace {

constexpr int kManyEntries = 600;

// A step through a source another program keeps from being read: what the window shows stays,
// it is said once, and what a copy then takes is the entry shown.
class CopyToolStepTest : public CopyToolTest {
protected:
    // A source of more entries than the window reads in one go; the first entry's partner
    // is the seventh.
    QString manyEntries() {
        const QString path = makeManyAddressDb(work("many.mdb"), kManyEntries);
        suite::test::otherProgram(path, "UPDATE adressenstamm SET A1 = 'N7', B1 = '7' WHERE Numeroatual = 1");
        return path;
    }
    // What the window shows of the entry: its number, name, town and count.
    static QStringList shownEntry(copiarfrm& w) {
        return {shown(w, 1), shown(w, 4), shown(w, 11), w.Label6.caption()};
    }
};

} // namespace

TEST_F(CopyToolStepTest, AStepThatCannotReadItsEntryKeepsTheShownOneAndTheCopyTakesIt) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    const QString dst = makeAddressDb(work("dst.mdb"), {});
    chooseDestination(w, dst);
    retype(w.Text1, "3"); // the finds look for running numbers that begin with 3
    ASSERT_EQ(shown(w, 1), "3");
    const struct {
        const char* name;
        CommandButton* button;
        const char* lands; // the entry the step reaches once the file is free
    } steps[] = {
        {"last", &w.Command12, "600"},     {"previous", &w.Command10, "599"},
        {"first", &w.Command9, "1"},       {"next", &w.Command11, "2"},
        {"find last", &w.Command5, "399"}, {"find previous", &w.Command4, "398"},
        {"find first", &w.Command2, "3"},  {"find next", &w.Command3, "30"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        actWhileHeld(
            src, [&] { return shownEntry(w); }, [&] { clickOn(*step.button); });
        storesTheShownEntry(dst, shownEntry(w).mid(0, 3), [&] { clickOn(w.copiar); });
        clickOn(*step.button);
        EXPECT_EQ(shown(w, 1), step.lands) << "once the file is free the step goes ahead";
    }
    EXPECT_EQ(inUseMessages(), int(std::size(steps)));
}

// A new order (a search option, or a partner's number that finds the partner by running
// number) that cannot be read keeps the order, its option and the entry shown, and says so
// once; once the file is free the same click goes ahead.
TEST_F(CopyToolStepTest, AnOrderThatCannotBeReadKeepsTheOrderAndTheEntryShown) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    clickOn(w.SuchOption(11)); // by town
    ASSERT_EQ(w.SearchColumn, "[Cidade]");
    const struct {
        const char* name;
        Control* target;
        const char* column; // the order once the file is free
        const char* lands;
    } clicks[] = {
        {"option", &w.SuchOption(4), "[Nome]", "1"},
        {"partner", &w.feldB(1), "[Numeroatual]", "7"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        actWhileHeld(
            src, [&] { return shownEntry(w); }, [&] { clickOn(*click.target); });
        EXPECT_EQ(w.SearchColumn, "[Cidade]");
        EXPECT_TRUE(w.SuchOption(11).value());
        clickOn(*click.target);
        EXPECT_EQ(w.SearchColumn, QString::fromLatin1(click.column));
        EXPECT_EQ(shown(w, 1), click.lands);
        clickOn(w.SuchOption(11));
    }
    EXPECT_EQ(inUseMessages(), int(std::size(clicks)));
}

// A source another program takes just as its entries are first read opens not at all: the
// source open before stays, with its entry shown and its steps, and the user hears why.
TEST_F(CopyToolStepTest, AnOpenThatCannotReadTheFirstEntryLeavesTheSourceOpenBefore) {
    const QString src = source();
    auto& w = startOn(src);
    const QString other = manyEntries();
    const QStringList wasShown = shownEntry(w);
    clickWhileTakenAtFirstRead(
        other, [&] { dialogs().answerOpen(other); }, w.abrirfonte);
    EXPECT_EQ(w.SourcePath, src);
    EXPECT_TRUE(w.Text3.text().isEmpty());
    EXPECT_EQ(shownEntry(w), wasShown);
    clickOn(w.Command11);
    EXPECT_EQ(shown(w, 4), "Rui") << "the steps go on in the source open before";

    dialogs().answerOpen(other);
    clickOn(w.abrirfonte);
    EXPECT_EQ(w.SourcePath, other);
    EXPECT_EQ(shownEntry(w), (QStringList{"1", "N1", "C1", QString::number(kManyEntries)}));
}

// Started as main() starts it on a source another program holds, the tool shows no entry and
// says why, instead of an empty window without a word.
TEST_F(CopyToolStepTest, AStartOnASourceAnotherProgramHoldsSaysSo) {
    const QString src = manyEntries();
    ToolIniFile::write("Workdir", QFileInfo(src).absolutePath());
    ToolIniFile::write("Filename", QFileInfo(src).fileName());
    actWhileHeld(
        src, [] { return QStringList(); }, [&] { transvik::ProgramRegistry::start(app()); });
    auto& w = app().get<copiarfrm>();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.SourceRs.isOpen());
    EXPECT_EQ(shown(w, 4), "");
    EXPECT_TRUE(dialogs().last().prompt.contains(src)) << dialogs().last().prompt.toStdString();
}

// What another program does to the source just before the user's click, by its SQL.
struct OtherDoes {
    const char* what;
    const char* sql;
};

// "Copiar" goes back to the entry shown and copies it as the file holds it now; one another
// program deleted is said, nothing is copied, and the list read again shows the entry now
// at its place.
TEST_F(CopyToolStepTest, CopiarCopiesTheEntryShownAsTheFileHoldsItNow) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    const QString dst = makeAddressDb(work("dst.mdb"), {});
    chooseDestination(w, dst);
    clickOn(w.Command11);
    clickOn(w.Command11);
    ASSERT_EQ(shown(w, 1), "3");
    const struct {
        OtherDoes other;
        QStringList copied;    // name and town of the row copied; none when nothing was
        QStringList shownThen; // number, name, town and count shown after the click
    } cases[] = {
        {{"changes the entry shown",
          "UPDATE adressenstamm SET Nome = 'Novo', Cidade = 'Outra' WHERE Numeroatual = 3"},
         {"Novo", "Outra"},
         {"3", "Novo", "Outra", "600"}},
        {{"deletes the entry shown", "DELETE FROM adressenstamm WHERE Numeroatual = 3"},
         {},
         {"4", "N4", "C4", "599"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.what);
        anotherProgramRuns(src, c.other.sql);
        const qsizetype before = readRows(dst).size();
        const int gone = goneMessages();
        if (c.copied.isEmpty())
            dialogs().answerMsgBox(vbOK, "apagado por outro programa");
        clickOn(w.copiar);
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(shownEntry(w), c.shownThen);
        const auto rows = readRows(dst);
        if (c.copied.isEmpty()) {
            EXPECT_EQ(rows.size(), before);
            EXPECT_EQ(goneMessages(), gone + 1);
        } else {
            ASSERT_EQ(rows.size(), before + 1);
            EXPECT_EQ((QStringList{rows.last()["Nome"].toString(), rows.last()["Cidade"].toString()}),
                      c.copied);
        }
    }
    // What is shown now is copied.
    clickOn(w.copiar);
    EXPECT_EQ(readRows(dst).last()["Nome"].toString(), "N4");
}

// A step shows its entry as the file holds it now; a step onto an entry another program
// deleted says so once and reads the list again, so the ends are the real ones and the
// count is right.
TEST_F(CopyToolStepTest, AStepShowsTheEntryAsTheFileHoldsItNow) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    const struct {
        const char* name;
        CommandButton* button;
        const char* sql;
        bool gone;             // a message that the entry was deleted
        QStringList shownThen; // number, name, town and count shown after the click
    } steps[] = {
        {"first onto the entry shown, changed",
         &w.Command9,
         "UPDATE adressenstamm SET Nome = 'Novo', Cidade = 'Outra' WHERE Numeroatual = 1",
         false,
         {"1", "Novo", "Outra", "600"}},
        {"next onto a deleted entry",
         &w.Command11,
         "DELETE FROM adressenstamm WHERE Numeroatual = 2",
         true,
         {"3", "N3", "C3", "599"}},
        {"next again", &w.Command11, "SELECT 1", false, {"4", "N4", "C4", "599"}},
        {"first onto a deleted entry",
         &w.Command9,
         "DELETE FROM adressenstamm WHERE Numeroatual = 1",
         true,
         {"3", "N3", "C3", "598"}},
        {"last onto a deleted entry",
         &w.Command12,
         "DELETE FROM adressenstamm WHERE Numeroatual = 600",
         true,
         {"599", "N599", "C599", "597"}},
        {"previous onto a deleted entry",
         &w.Command10,
         "DELETE FROM adressenstamm WHERE Numeroatual = 598",
         true,
         {"599", "N599", "C599", "596"}}, // the entry now at its place

        {"last again", &w.Command12, "SELECT 1", false, {"599", "N599", "C599", "596"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        anotherProgramRuns(src, step.sql);
        const int gone = goneMessages();
        if (step.gone)
            dialogs().answerMsgBox(vbOK, "apagado por outro programa");
        clickOn(*step.button);
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(goneMessages(), gone + (step.gone ? 1 : 0));
        EXPECT_EQ(shownEntry(w), step.shownThen);
    }
}

// A step onto an entry another program deleted, whose list cannot be read again because
// another program takes the file just then: both are said, and the entry shown stays, never
// an empty source.
TEST_F(CopyToolStepTest, AListThatCannotBeReadAgainKeepsTheEntryShown) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    const QString dst = makeAddressDb(work("dst.mdb"), {});
    chooseDestination(w, dst);
    const QStringList wasShown = shownEntry(w);
    anotherProgramRuns(src, "DELETE FROM adressenstamm WHERE Numeroatual = 2");
    {
        suite::test::WriterAtRead writer(src, plat::db::BeforeRead::Read::Keys);
        writer.arm();
        dialogs().answerMsgBox(vbOK, "apagado por outro programa");
        dialogs().answerMsgBox(vbOK, "está sendo usado por outro programa");
        clickOn(w.Command11);
        EXPECT_TRUE(writer.holds());
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(shownEntry(w), wasShown);
    }
    // What a copy then takes is the entry shown.
    storesTheShownEntry(dst, wasShown.mid(0, 3), [&] { clickOn(w.copiar); });
    EXPECT_EQ(shownEntry(w), wasShown);
}

// A partner's number whose entry another program deleted just before the click is said once
// as deleted; the window stays on the entry it showed, as the file holds it, now in the order
// by running number, and "Copiar" copies that entry.
TEST_F(CopyToolStepTest, APartnerAnotherProgramDeletedKeepsTheEntryShown) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    const QString dst = makeAddressDb(work("dst.mdb"), {});
    chooseDestination(w, dst);
    const struct {
        const char* name;
        int option;        // the order before the click
        const char* typed; // finds the entry shown in that order
        int entry;
        int partner;
        QStringList shownThen; // number, name, town and count shown after the click
    } cases[] = {
        {"sorted by running number", 1, "300", 300, 7, {"300", "Novo", "C300", "599"}},
        {"sorted by town", 11, "C400", 400, 8, {"400", "Novo", "C400", "598"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anotherProgramRuns(
            src, QStringLiteral("UPDATE adressenstamm SET A1 = 'P', B1 = '%1' WHERE Numeroatual = %2")
                     .arg(c.partner)
                     .arg(c.entry));
        clickOn(w.SuchOption(c.option));
        retype(w.Text1, c.typed);
        ASSERT_EQ(shown(w, 1), QString::number(c.entry));
        ASSERT_EQ(w.feldB(1).caption(), QString::number(c.partner));
        anotherProgramRuns(src, QStringLiteral("DELETE FROM adressenstamm WHERE Numeroatual = %1; UPDATE "
                                               "adressenstamm SET Nome = 'Novo' WHERE Numeroatual = %2")
                                    .arg(c.partner)
                                    .arg(c.entry));
        const int gone = goneMessages();
        dialogs().answerMsgBox(vbOK,
                               QStringLiteral("O registro %1 foi apagado por outro programa").arg(c.partner));
        clickOn(w.feldB(1));
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(goneMessages(), gone + 1);
        EXPECT_EQ(shownEntry(w), c.shownThen);
        EXPECT_EQ(w.SearchColumn, "[Numeroatual]");

        const qsizetype before = readRows(dst).size();
        clickOn(w.copiar);
        const auto rows = readRows(dst);
        ASSERT_EQ(rows.size(), before + 1);
        EXPECT_EQ(rows.last()["Nome"].toString(), "Novo");
        EXPECT_EQ(rows.last()["Cidade"].toString(), c.shownThen[2]);
        clickOn(w.Command11);
        EXPECT_EQ(shown(w, 1), QString::number(c.entry + 1)) << "the steps go on from the entry shown";
    }
}

// A search typed while another program holds the source is said once, at its first character,
// and the window keeps the entry it shows, which "Copiar" then copies; once the file is free
// the same typing finds its entry.
TEST_F(CopyToolStepTest, ASearchTypedWhileTheSourceIsHeldIsSaidOnceAndKeepsTheEntryShown) {
    const QString src = manyEntries();
    auto& w = startOn(src);
    const QString dst = makeAddressDb(work("dst.mdb"), {});
    chooseDestination(w, dst);
    clickOn(w.Command12);
    ASSERT_EQ(shown(w, 1), "600");
    actWhileHeld(
        src, [&] { return shownEntry(w); }, [&] { retype(w.Text1, "37"); });
    EXPECT_EQ(inUseMessages(), 1);
    storesTheShownEntry(dst, {"600", "N600", "C600"}, [&] { clickOn(w.copiar); });
    EXPECT_EQ(shown(w, 1), "600");
    retype(w.Text1, "37");
    EXPECT_EQ(shownEntry(w), (QStringList{"37", "N37", "C37", "600"}));
}

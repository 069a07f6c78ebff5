#include "platform/db/IndexUpkeep.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/TemporaryNames.h"
#include "tests/platform/db/foreign/DbfBuilder.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/ShownPicture.h"
#include "tests/support/UserActions.h"
#include "tests/tools/common/ToolFixture.h"
#include "tools/common/ToolIniFile.h"
#include "tools/fennick/MdbHelper.h"
#include "tools/fennick/ProgramRegistry.h"
#include "tools/fennick/SlotMappingFile.h"
#include "tools/fennick/SourceOpener.h"
#include "tools/fennick/fDataForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <ostream>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat::forms;
using fennick::fDataForm;
using fennick::SlotMappingFile;
using suite::test::clickOn;
using suite::test::doubleClickOn;
using suite::test::retype;
using suite::test::typeKey;
using tools::ToolIniFile;

namespace {

class ImportToolTest : public suite::test::ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        fennick::ProgramRegistry::install(app());
    }
    fDataForm& window() {
        dialogs().onModal("AboutBox", [](Form& f) { f.unload(); });
        return app().get<fDataForm>();
    }
    // Opens a source through the open dialog (and the table question for .mdb files).
    void openSource(fDataForm& w, const QString& path, const QString& table = {}) {
        dialogs().answerOpen(path);
        if (path.endsWith(".mdb"))
            dialogs().answerInputBox(table, "Digite o nome da tabela");
        clickOn(w.Command1);
    }
    // Makes a new address database through the save dialog; returns its path.
    QString newTarget(fDataForm& w, const QString& typed) {
        dialogs().answerSave(typed);
        clickOn(w.Command7);
        return typed.endsWith(".mdb", Qt::CaseInsensitive) ? typed : typed + ".mdb";
    }
    static void map(fDataForm& w, std::initializer_list<std::pair<int, const char*>> assignments) {
        w.clearSlots();
        for (const auto& [k, column] : assignments)
            w.Ziel(k).setCaption(column);
    }
    static bool makeFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    }
    // A folder as the tool's work folders are: its owner file (unlocked: its run has
    // ended) and a work copy.
    static QString workFolderIn(const QString& place, const QString& name) {
        const QString folder = place + "/" + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(makeFile(folder + "/.~tmp~owner"));
        EXPECT_TRUE(makeFile(folder + "/source1.db"));
        return folder;
    }
    // Untouched for long, as a later start finds it (a link itself, not where it leads).
    static bool makeOld(const QString& path) {
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, AT_SYMLINK_NOFOLLOW) == 0;
    }
    static bool makePrivate(const QString& dir) {
        return QDir().mkpath(dir) && ::chmod(QFile::encodeName(dir).constData(), 0700) == 0;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ImportToolTest, ImportsDbaseTableIntoNewAddressDatabase) {
    const QString dbf = copyFixture("dbase/people.dbf");
    const QString before = bytesOf(dbf).toHex();
    for (const char* name : {"sombrel.cfg", "padrao.ecf"}) {
        QFile f(plat::sys::Folders::join(programDir(), name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    auto& w = window();
    EXPECT_FALSE(w.Command8.enabled());
    EXPECT_FALSE(w.Command9.enabled());

    openSource(w, dbf);
    EXPECT_EQ(w.caption(), "Banco de dados - Dynaset: PEOPLE");
    ASSERT_EQ(w.FieldControls.size(), 2u);
    EXPECT_EQ(w.cFieldName(0).caption(), "NAME");
    EXPECT_EQ(w.cFieldName(1).caption(), "BIRTHDATE");
    EXPECT_EQ(w.cFieldName(1).top(), 228);
    EXPECT_EQ(w.FieldControls[1]->width(), 2000); // date column
    EXPECT_EQ(w.cFieldData(0).text(), "Alice");
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 1 de 2"));
    EXPECT_EQ(w.Label4.caption(), "2 cad. em0 seg.");

    map(w, {{4, "NAME"}, {13, "BIRTHDATE"}, {0, "NAME"}});
    QDir().mkpath(work("novo"));
    const QString target = newTarget(w, work("novo/Clientes"));
    EXPECT_TRUE(w.Command8.enabled());
    EXPECT_EQ(ToolIniFile::read("Filename", ""), "Clientes.mdb");
    EXPECT_EQ(ToolIniFile::read("Workdir", ""), work("novo"));
    EXPECT_EQ(ToolIniFile::read("DbSombrel", ""), "adressenstamm");
    EXPECT_EQ(bytesOf(work("novo/sombrel.cfg")), "sombrel.cfg");
    EXPECT_EQ(bytesOf(work("novo/padrao.ecf")), "padrao.ecf");

    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());
    const auto rows = readRows(target);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["Nome"].toString(), "Alice");
    EXPECT_EQ(rows[0]["Chave"].toString(), "Alice");
    EXPECT_EQ(rows[1]["Nome"].toString(), "Bob");
    EXPECT_FALSE(rows[0]["datanacimento"].toString().isEmpty());
    EXPECT_TRUE(rows[0]["Firma"].isNull()); // slot 2 names no column
    for (const auto& r : rows) {
        EXPECT_EQ(r["tipo"].toString(), "0000001");
        EXPECT_EQ(r["recdate"].toString(), "14.03.2026");
        EXPECT_EQ(r["rectime"].toString(), "10:30:00");
    }
    // The mapping is kept in the program folder; the dBase file was only read.
    const QStringList items = SlotMappingFile::read();
    EXPECT_EQ(items[4], "NAME");
    EXPECT_EQ(items[13], "BIRTHDATE");
    EXPECT_TRUE(QFile::exists(plat::sys::Folders::join(programDir(), "fennara.cfg")));
    EXPECT_EQ(bytesOf(dbf).toHex(), before);
}

// Every kind of dBase field reaches the working copy as the file holds it: code pages,
// memo files of each kind, deleted rows, numbers, dates, logicals, blanks, a table larger
// than one read and one whose header claims more rows than the file holds.
TEST_F(ImportToolTest, DbaseRowsReachTheWorkingCopyAsTheFileHoldsThem) {
    using suite::test::DbfBuilder;
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    auto codePage = [](unsigned char mark, const QByteArray& raw) {
        DbfBuilder b;
        b.languageDriver = mark;
        b.fields = {{"NAME", 'C', 24}};
        b.addRecord({raw});
        return b.bytes();
    };
    auto le32 = [](qint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian<qint32>(v, b.data());
        return b;
    };
    auto le64 = [](qint64 v) {
        QByteArray b(8, '\0');
        qToLittleEndian<qint64>(v, b.data());
        return b;
    };
    // Many rows, every seventh deleted: more than one read of the file.
    DbfBuilder many;
    many.fields = {{"NAME", 'C', 20}, {"N", 'N', 6}, {"D", 'D', 8}};
    QStringList manyRows;
    for (int i = 0; i < 5000; ++i) {
        const QDate d = QDate(2000, 1, 1).addDays(i);
        many.addRecord(
            {"Name " + QByteArray::number(i), QByteArray::number(i), d.toString("yyyyMMdd").toLatin1()},
            i % 7 == 3);
        if (i % 7 != 3)
            manyRows << QStringLiteral("Name %1|%1|%2T00:00:00.000").arg(i).arg(d.toString(Qt::ISODate));
    }
    // A header that claims more rows than there are, and a last row cut short.
    QByteArray cut = many.bytes();
    qToLittleEndian<quint32>(6000, cut.data() + 4);
    cut.chop(1 + 20); // the end mark and part of the last row
    QStringList cutRows = manyRows;
    cutRows.removeLast();

    DbfBuilder kinds;
    kinds.languageDriver = 0x03;
    kinds.fields = {{"NAME", 'C', 10},    {"COUNT", 'N', 5}, {"PRICE", 'N', 10, 2},
                    {"RATE", 'F', 12, 4}, {"BORN", 'D', 8},  {"OK", 'L', 1}};
    kinds.addRecord({"Ana", "42", "1234.50", "-0.1250", "20010203", "T"});
    kinds.addRecord({"weg", "1", "1", "1", "20000101", "F"}, true);
    kinds.addRecord({"", "", "", "", "", "?"});
    kinds.addRecord({" Rui \xe9", "-7", "0.00", "1.5E+02", "20010230", "n"});
    kinds.addRecord({"x", "abc", "12,50", "-", "2001", "y"});
    kinds.addRecord({"y", "+3", ".5", "7.", "19991231", " "});

    DbfBuilder memo3;
    memo3.version = 0x83;
    memo3.languageDriver = 0x02;
    memo3.fields = {{"ID", 'N', 3}, {"NOTES", 'M', 10}};
    for (const char* p : {"1", "", "2", "99", "-3"})
        memo3.addRecord({QByteArray::number(memo3.records.size() + 1), p});
    DbfBuilder memo4 = memo3;
    memo4.version = 0x8B;
    DbfBuilder fox = memo3;
    fox.version = 0xF5;
    fox.records.clear();
    fox.deleted.clear();
    for (const char* p : {"8", "", "9"})
        fox.addRecord({QByteArray::number(fox.records.size() + 1), p});
    const QList<QByteArray> notes = {"Erste Notiz", "Zweite \x8enderung"};

    DbfBuilder visual;
    visual.version = 0x30;
    visual.fields = {{"I", 'I', 4}, {"Y", 'Y', 8}, {"T", 'T', 8}, {"B", 'B', 8}};
    QByteArray half(8, '\0');
    const double oneAndHalf = 1.5;
    std::memcpy(half.data(), &oneAndHalf, 8);
    visual.addRecord({le32(-12), le64(123456), le32(2451545) + le32(3600000), half});
    visual.addRecord({le32(0), le64(0), le32(0) + le32(0), QByteArray(8, '\0')});

    struct Case {
        const char* name;
        QList<std::pair<QString, QByteArray>> files; // the first is the table
        QStringList rows;                            // the values of each row, joined by |
    };
    const QString dateOf2001 = QStringLiteral("2001-02-03T00:00:00.000");
    const QList<Case> cases = {
        {"850", {{"cp.dbf", codePage(0x02, "K\x94ln \x9d")}}, {QStringLiteral("Köln Ø")}},
        {"1252",
         {{"cp.dbf", codePage(0x03, "Hauptstra\xdf"
                                    "e 12, K\xf6ln \x80")}},
         {QStringLiteral("Hauptstraße 12, Köln €")}},
        {"437 unmarked", {{"cp.dbf", codePage(0x00, "Gr\x81\xe1")}}, {QStringLiteral("Grüß")}},
        {"866", {{"cp.dbf", codePage(0x26, "\x8f\xe0\xa8\xa2\xa5\xe2")}}, {QStringLiteral("Привет")}},
        {"932", {{"cp.dbf", codePage(0x7B, "\x93\xfa\x96\x7b Tokyo")}}, {QStringLiteral("日本 Tokyo")}},
        {"kinds",
         {{"kinds.dbf", kinds.bytes()}},
         {"Ana|42|1234.5|-0.125|" + dateOf2001 + "|true", "∅|∅|∅|∅|∅|∅",
          QStringLiteral(" Rui é|-7|0|150|∅|false"), "x|∅|12.5|∅|∅|true",
          "y|3|0.5|7|1999-12-31T00:00:00.000|∅"}},
        {"dBase III memo",
         {{"n.dbf", memo3.bytes()}, {"n.dbt", suite::test::dbase3Memo(notes)}},
         {"1|Erste Notiz", "2|∅", QStringLiteral("3|Zweite Änderung"), "4|∅", "5|∅"}},
        {"dBase IV memo",
         {{"n.dbf", memo4.bytes()}, {"N.DBT", suite::test::dbase4Memo(notes)}},
         {"1|Erste Notiz", "2|∅", QStringLiteral("3|Zweite Änderung"), "4|∅", "5|∅"}},
        {"FoxPro memo",
         {{"n.dbf", fox.bytes()}, {"n.fpt", suite::test::foxProMemo(notes)}},
         {"1|Erste Notiz", "2|∅", QStringLiteral("3|Zweite Änderung")}},
        {"memo file missing", {{"n.dbf", memo3.bytes()}}, {"1|∅", "2|∅", "3|∅", "4|∅", "5|∅"}},
        {"visual", {{"v.dbf", visual.bytes()}}, {"-12|12.3456|2000-01-01T01:00:00.000|1.5", "0|0|∅|0"}},
        {"people fixture",
         {{"people.dbf", bytesOf(copyFixture("dbase/people.dbf"))}},
         {"Alice|1987-03-01T00:00:00.000", "Bob|1980-11-12T00:00:00.000"}},
        {"memo fixture",
         {{"memotest.dbf", bytesOf(copyFixture("dbase/memotest.dbf"))},
          {"memotest.FPT", bytesOf(copyFixture("dbase/memotest.FPT"))}},
         {"Alice|1987-03-01T00:00:00.000|Alice memo", "Bob|1980-11-12T00:00:00.000|Bob memo"}},
        {"many", {{"many.dbf", many.bytes()}}, manyRows},
        {"cut", {{"cut.dbf", cut}}, cutRows},
    };
    // One source after the other, as a user opens them.
    auto& w = window();
    QStringList info;
    w.Label4.onChange = [&] { info << w.Label4.caption(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = work(c.name);
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const auto& [file, bytes] : c.files)
            ASSERT_TRUE(write(dir + "/" + file, bytes));
        info.clear();
        openSource(w, dir + "/" + c.files.front().first);
        ASSERT_TRUE(w.DataRs.isOpen());
        const QString count = QString::number(c.rows.size());
        EXPECT_TRUE(info.contains(QStringLiteral("Lendo %1 de %1").arg(count)))
            << info.join(" | ").toStdString();
        QStringList rows;
        for (w.DataRs.moveFirst(); !w.DataRs.eof(); w.DataRs.moveNext()) {
            QStringList values;
            for (int i = 0; i < w.DataRs.fieldCount(); ++i) {
                const QVariant v = w.DataRs.value(i);
                values << (v.isNull() ? QStringLiteral("∅") : v.toString());
            }
            rows << values.join('|');
        }
        EXPECT_EQ(rows.size(), c.rows.size());
        for (int r = 0; r < std::min(rows.size(), c.rows.size()); ++r)
            ASSERT_EQ(rows[r], c.rows[r]) << "row " << r;
    }
}

TEST_F(ImportToolTest, AddsLegacyMdbRowsFromTheCurrentOneToTheEnd) {
    const QString mdb = copyFixture("legacy-mdb/nwind.mdb");
    auto& w = window();
    openSource(w, mdb, "Customers");
    ASSERT_EQ(w.RowCount, 91);
    map(w, {{0, "CUSTOMERID"}, {2, "REGION"}, {4, "CONTACTNAME"}, {8, "CITY"}});
    const QString target = newTarget(w, work("nw.MDB"));
    for (int i = 0; i < 4; ++i)
        clickOn(w.ctl<CommandButton>("Data1Next"));
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 5 de 91"));
    clickOn(w.Command8);
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 5 de 91")); // the source row stays
    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());

    const auto rows = readRows(target);
    ASSERT_EQ(rows.size(), 1 + 87);
    EXPECT_EQ(rows[0]["Chave"].toString(), "BERGS");
    EXPECT_EQ(rows[1]["Chave"].toString(), "BERGS");
    EXPECT_EQ(rows[0]["Nome"].toString(), "Christina Berglund");
    EXPECT_EQ(rows[0]["Firma"].toString(), "."); // Null region
    EXPECT_EQ(rows.back()["Chave"].toString(), "WOLZA");
    EXPECT_EQ(rows.back()["Cidade"].toString(), "Warszawa");
}

// The tool's own upkeep holds the source and then the new target for its commit as the tool
// steps through the source and adds a row: each gives it way at once; the row is stored and
// nothing is said.
TEST_F(ImportToolTest, TheToolsOwnUpkeepGivesWayToItsStepsAndAdds) {
    using plat::db::IndexUpkeep;
    QList<suite::test::Row> rows;
    for (int i = 1; i <= 5; ++i)
        rows.push_back({{"Chave", QStringLiteral("K%1").arg(i)}, {"Nome", QStringLiteral("Nome %1").arg(i)}});
    const QString src = makeAddressDb(work("origem.mdb"), rows);
    std::optional<IndexUpkeep::Hold> atCommit(std::in_place);
    auto& w = window();
    openSource(w, src, "adressenstamm");
    ASSERT_EQ(w.RowCount, 5);
    map(w, {{0, "CHAVE"}, {4, "NOME"}});
    ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
    clickOn(w.ctl<CommandButton>("Data1Next"));
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 2 de 5"));
    const QString target = newTarget(w, work("novo.mdb"));
    ASSERT_TRUE(IndexUpkeep::Hold::waitUntilHeld());
    clickOn(w.Command8);
    EXPECT_EQ(
        std::ranges::count(dialogs().asked(), QStringLiteral("MsgBox"), &ScriptedDialogs::Question::kind), 0)
        << dialogs().last().prompt.toStdString();
    atCommit.reset();
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    const auto stored = readRows(target);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["Chave"].toString(), "K2");
}

TEST_F(ImportToolTest, TemplateThatCannotBeCopiedStopsBeforeAnythingIsWritten) {
    QDir().mkpath(plat::sys::Folders::join(programDir(), "emptymdb.KRD")); // a folder, not a file
    QFile f(plat::sys::Folders::join(programDir(), "sombrel.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto& w = window();
    dialogs().answerSave(work("novo.mdb"));
    dialogs().answerMsgBox(vbOK, "emptymdb.KRD");
    clickOn(w.Command7);
    EXPECT_FALSE(QFile::exists(work("novo.mdb")));
    EXPECT_FALSE(QFile::exists(work("sombrel.cfg")));
    EXPECT_EQ(ToolIniFile::read("Filename", "none"), "none");
    EXPECT_FALSE(w.Command8.enabled());
}

TEST_F(ImportToolTest, CancelledDialogsAndNoToOverwriteChangeNothing) {
    auto& w = window();
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(w.Command1);
    dialogs().cancelCommon(CommonDialogKind::Save);
    clickOn(w.Command7);
    EXPECT_EQ(ToolIniFile::read("Filename", "none"), "none");
    EXPECT_TRUE(w.FieldControls.empty());

    QFile old(work("alt.mdb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();
    dialogs().answerSave(work("alt.mdb"));
    dialogs().answerMsgBox(vbNo, "Gravar em cima do arquivo existente ?");
    clickOn(w.Command7);
    EXPECT_EQ(bytesOf(work("alt.mdb")), "keep");
    EXPECT_EQ(ToolIniFile::read("Filename", "none"), "none");
}

TEST_F(ImportToolTest, SearchChecksTheColumnAndTakesTheTextAsValue) {
    auto& w = window();
    openSource(w, copyFixture("legacy-mdb/nwind.mdb"), "customers");
    w.Text2(0).setText("companyname");
    w.Text3.setText("ana t");
    clickOn(w.Command6);
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 2 de 91"));
    w.Text3.setText("Bon app'");
    clickOn(w.Command2);
    EXPECT_EQ(w.cFieldData(0).text(), "BONAP");
    w.Text3.setText("zzz");
    clickOn(w.Command5);
    EXPECT_EQ(w.cFieldData(0).text(), "BONAP"); // no match: back on the row shown before

    w.Text2(0).setText("Company] = 'x' OR [City");
    dialogs().answerMsgBox(vbOK, "Campo desconhecido");
    clickOn(w.Command6);
    EXPECT_EQ(w.cFieldData(0).text(), "BONAP");

    w.Text2(0).setText("City");
    clickOn(w.Text2(0)); // sorts descending by that column
    EXPECT_EQ(w.Label11.caption(), "City");
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 1 de 91"));
    const int city = w.DataRs.fieldIndex("City");
    EXPECT_EQ(w.cFieldData(city).text(), "Warszawa");
}

TEST_F(ImportToolTest, EditsAreWrittenBackOnlyOnTheNextMove) {
    const QString src = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    auto& w = window();
    openSource(w, src, "adressenstamm");
    const int nome = w.DataRs.fieldIndex("Nome");
    w.cFieldData(nome).setText("Anabela");
    EXPECT_EQ(readRows(src)[0]["Nome"].toString(), "Ana");
    clickOn(w.ctl<CommandButton>("Data1Next"));
    EXPECT_EQ(readRows(src)[0]["Nome"].toString(), "Anabela");
    EXPECT_EQ(w.cFieldData(nome).text(), "Rui");
    // Enter moves on to the next box and does not reach the box.
    w.cFieldData(0).setFocus();
    typeKey(w.cFieldData(0), Qt::Key_Return);
    EXPECT_EQ(w.activeControl(), w.FieldControls[1]);
}

// The ways out of the program: the exit button and the window's close box.
struct Exit {
    const char* name;
    void (*leave)(fDataForm&);
};
const Exit kExits[] = {{"Sair", [](fDataForm& w) { clickOn(w.Command3D2); }},
                       {"close_box", [](fDataForm& w) { suite::test::closeByFrame(w); }}};

void PrintTo(const Exit& exit, std::ostream* os) {
    *os << exit.name;
}

class ImportToolExit : public ImportToolTest, public ::testing::WithParamInterface<Exit> {};

// A value typed into the row and not yet written back is asked about by every way out
// of the program: No keeps the program and the typed value, Yes drops it and ends.
TEST_P(ImportToolExit, WithAnEditNotWrittenBackAsksFirst) {
    const QString src = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    auto& w = window();
    w.show();
    openSource(w, src, "adressenstamm");
    TextBox& nome = w.cFieldData(w.DataRs.fieldIndex("Nome"));
    retype(nome, "Anabela");

    dialogs().answerMsgBox(vbNo, "Descartar a alteração do registro ?");
    GetParam().leave(w);
    EXPECT_EQ(dialogs().pending(), 0) << "not asked";
    EXPECT_FALSE(app().ended());
    EXPECT_EQ(nome.text(), "Anabela");
    EXPECT_EQ(readRows(src)[0]["Nome"].toString(), "Ana");

    dialogs().answerMsgBox(vbYes, "Descartar a alteração do registro ?");
    GetParam().leave(w);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(app().ended());
    EXPECT_EQ(readRows(src)[0]["Nome"].toString(), "Ana");
}

INSTANTIATE_TEST_SUITE_P(Ways, ImportToolExit, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

// A database of our own is edited in place, so it is read whole before it opens: a damaged
// one is said, shows no rows to edit and keeps every byte. A new database made under its
// name is sound and takes the import.
TEST_F(ImportToolTest, DamagedOwnSourceIsRefusedAndKeepsEveryByte) {
    const QString own = makeDamagedAddressDb(work("kaputt.mdb"));
    const QByteArray before = suite::test::fileDigest(own);
    auto& w = window();
    dialogs().answerOpen(own);
    dialogs().answerInputBox("adressenstamm", "Digite o nome da tabela");
    dialogs().answerMsgBox(vbOK, "está danificado");
    clickOn(w.Command1);
    EXPECT_TRUE(dialogs().last().prompt.contains(own)) << dialogs().last().prompt.toStdString();
    EXPECT_TRUE(w.FieldControls.empty());
    EXPECT_EQ(suite::test::fileDigest(own), before);

    openSource(w, copyFixture("dbase/people.dbf"));
    map(w, {{4, "NAME"}});
    dialogs().answerSave(own);
    dialogs().answerMsgBox(vbYes, "Gravar em cima do arquivo existente ?");
    clickOn(w.Command7);
    ASSERT_TRUE(w.Command9.enabled());
    clickOn(w.Command9);
    const auto rows = readRows(own);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]["Nome"].toString(), "Bob");
}

// The tool looks whether a chosen source is a database of its own while it holds that file
// (a write under way, as its own upkeep's): its lock stays in force to the end.
TEST_F(ImportToolTest, TheLookAtAChosenSourceKeepsTheToolsLockOnIt) {
    const QString own = makeAddressDb(work("eigene.mdb"), {{{"Nome", "Ana"}}});
    auto db = plat::db::Database::open(own);
    ASSERT_TRUE(db) << db.message().toStdString();
    ASSERT_TRUE(db->beginTransaction());
    EXPECT_TRUE(fennick::SourceOpener::isOwnDatabase(own));
    EXPECT_EQ(suite::test::otherProgramTriesToWrite(own), "locked");
    db->rollbackTransaction();
    db->close();
}

// A database of our own that another program is writing is said to be in use and not
// opened; once that program is done, the user opens it again and edits it.
TEST_F(ImportToolTest, OwnSourceInUseIsRefusedUntilTheOtherProgramEnds) {
    const QString own = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    // A lock met is given up after a short wait.
    plat::db::BeforeRead briefWaits([](const QString&, plat::db::BeforeRead::Read) {});
    std::optional<suite::test::OtherWriter> other(std::in_place, own);
    auto& w = window();
    dialogs().answerOpen(own);
    dialogs().answerInputBox("adressenstamm", "Digite o nome da tabela");
    dialogs().answerMsgBox(vbOK, "está sendo usado por outro programa");
    clickOn(w.Command1);
    EXPECT_TRUE(w.FieldControls.empty());

    other.reset();
    openSource(w, own, "adressenstamm");
    ASSERT_EQ(w.RowCount, 2);
    const int nome = w.DataRs.fieldIndex("Nome");
    w.cFieldData(nome).setText("Anabela");
    clickOn(w.ctl<CommandButton>("Data1Next"));
    EXPECT_EQ(readRows(own)[0]["Nome"].toString(), "Anabela");
}

using suite::test::HeldElsewhere;
using suite::test::Hold;
using suite::test::kLongestStallMs;
using suite::test::stallOf;
class ImportToolHeldTest : public ImportToolTest, public ::testing::WithParamInterface<Hold> {};

// A database of our own that another program writes or compacts is said to be in use, in
// the tool's language, after one short wait, and shows no rows.
TEST_P(ImportToolHeldTest, OwnSourceHeldElsewhereIsSaidInUseAfterOneShortWait) {
    const QString own = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}});
    auto& w = window();
    HeldElsewhere other(own, GetParam().how);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerOpen(own);
    dialogs().answerInputBox("adressenstamm", "Digite o nome da tabela");
    dialogs().answerMsgBox(vbOK, "está sendo usado por outro programa");
    EXPECT_LT(stallOf([&] { clickOn(w.Command1); }), kLongestStallMs);
    EXPECT_TRUE(dialogs().last().prompt.contains(own)) << dialogs().last().prompt.toStdString();
    EXPECT_TRUE(w.FieldControls.empty());
    EXPECT_FALSE(waitCursorShown());
}

INSTANTIATE_TEST_SUITE_P(Holds, ImportToolHeldTest,
                         ::testing::Values(suite::test::kWriting, suite::test::kCompacting),
                         suite::test::holdName);

// An edit of our own database, written back while another program is about to write it,
// waits once, briefly, and the refusal is said in the tool's language; the row stays.
TEST_F(ImportToolTest, EditRefusedBecauseAnotherProgramWritesIsSaidInPortuguese) {
    const QString own = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    auto& w = window();
    openSource(w, own, "adressenstamm");
    ASSERT_EQ(w.RowCount, 2);
    w.cFieldData(w.DataRs.fieldIndex("Nome")).setText("Anabela");
    HeldElsewhere other(own, HeldElsewhere::How::Reserved);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerMsgBox(vbOK, "Data error event hit err:");
    dialogs().answerMsgBox(vbOK, "Error: ");
    EXPECT_LT(stallOf([&] { clickOn(w.ctl<CommandButton>("Data1Next")); }), kLongestStallMs);
    const auto& asked = dialogs().asked();
    ASSERT_GE(asked.size(), 2u);
    for (size_t i = asked.size() - 2; i < asked.size(); ++i)
        EXPECT_TRUE(asked[i].prompt.contains("está sendo usado por outro programa"))
            << asked[i].prompt.toStdString();
    other.release();
    EXPECT_EQ(readRows(own)[0]["Nome"].toString(), "Ana");
}

// "Adicionar atual" and "Adicionar tudo" into a new database another program is about to
// write wait once, briefly, store nothing and say so in the tool's language; the tool
// stays open with its mapping, and once the other program is done the rows go in.
TEST_F(ImportToolTest, AddingIntoATargetAnotherProgramWritesStoresNothingAndSaysSo) {
    auto& w = window();
    openSource(w, copyFixture("dbase/people.dbf"));
    map(w, {{4, "NAME"}});
    const QString target = newTarget(w, work("novo.mdb"));
    ASSERT_TRUE(w.Command9.enabled());
    HeldElsewhere other(target, HeldElsewhere::How::Reserved);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    struct Case {
        CommandButton* button;
        const char* says;
    };
    for (const Case& c : {Case{&w.Command8, "O registro não pôde ser gravado"},
                          Case{&w.Command9, "Nenhum registro foi importado"}}) {
        SCOPED_TRACE(c.says);
        dialogs().answerMsgBox(vbOK, c.says);
        EXPECT_LT(stallOf([&] { clickOn(*c.button); }), kLongestStallMs);
        EXPECT_TRUE(dialogs().last().prompt.contains("está sendo usado por outro programa"))
            << dialogs().last().prompt.toStdString();
        EXPECT_FALSE(app().ended());
    }
    other.release();
    EXPECT_TRUE(readRows(target).isEmpty());
    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());
    EXPECT_EQ(readRows(target).size(), 2);
}

// Another program's open of a file: the rules it puts on the target, or the read it keeps up.
class OtherOpen {
public:
    explicit OtherOpen(const QString& path) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db_), SQLITE_OK);
        // Waits, as other programs do, for a moment's read of the tool's (its index upkeep).
        sqlite3_busy_timeout(db_, 10000);
    }
    ~OtherOpen() { sqlite3_close(db_); }
    OtherOpen(const OtherOpen&) = delete;
    OtherOpen& operator=(const OtherOpen&) = delete;
    void run(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

// What stops a run of "Adicionar tudo" midway: a cause put on the target before the click,
// taken away again before the second try, and what the message says of it.
struct RunStop {
    const char* what;
    std::function<void(fDataForm&, OtherOpen&)> cause;
    std::function<void(fDataForm&, OtherOpen&)> removal;
    QStringList says;
};
void PrintTo(const RunStop& stop, std::ostream* os) {
    *os << stop.what;
}
class ImportToolRunStopTest : public ImportToolTest, public ::testing::WithParamInterface<RunStop> {};

// The statements another program runs on the target.
std::function<void(fDataForm&, OtherOpen&)> otherRuns(const char* sql) {
    return [sql](fDataForm&, OtherOpen& other) { other.run(sql); };
}
// The room the disk leaves the target, as the engine meets it while it writes.
std::function<void(fDataForm&, OtherOpen&)> roomForPages(int more) {
    return [more](fDataForm& w, OtherOpen&) {
        sqlite3* db = w.TargetDb.rawHandle();
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const int pages = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        const QByteArray limit =
            QByteArray("PRAGMA max_page_count = ") + QByteArray::number(more < 0 ? 1073741823 : pages + more);
        ASSERT_EQ(sqlite3_exec(db, limit.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    };
}

// "Adicionar tudo" from the third of 30 source rows (each with a long note), stopped midway
// by a row the target refuses, a disk that fills or a commit refused while another
// program reads the target: nothing of the run stays, the message says in the tool's
// words that nothing was imported and why, the source is back on the row the run began
// at, the target's set holds no row of the run, and the tool stays open without saving
// its mapping. Once the cause is gone, the next try stores every row once.
TEST_P(ImportToolRunStopTest, AStoppedRunStoresNothingAndTheNextTryStoresEveryRowOnce) {
    const RunStop& stop = GetParam();
    QList<suite::test::Row> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back({{"Chave", QStringLiteral("K%1").arg(i, 2, 10, QChar('0'))},
                        // Row 15 has the name of row 14: a target that takes each name once refuses it.
                        {"Nome", QStringLiteral("Nome %1").arg(i == 15 ? 14 : i, 2, 10, QChar('0'))},
                        {"Anotação", QString(3000, QChar('a' + i % 26))}});
    const QString src = makeAddressDb(work("origem.mdb"), rows);
    auto& w = window();
    openSource(w, src, "adressenstamm");
    ASSERT_EQ(w.RowCount, 30);
    map(w, {{0, "CHAVE"}, {4, "NOME"}, {17, "ANOTAÇÃO"}});
    const QString target = newTarget(w, work("novo.mdb"));
    // The new file's indexes are seen to beside the window before the other program reads it.
    ASSERT_TRUE(plat::db::IndexUpkeep::waitIdle());
    ASSERT_TRUE(w.Command9.enabled());
    for (int i = 0; i < 2; ++i)
        clickOn(w.ctl<CommandButton>("Data1Next"));
    ASSERT_EQ(w.Data1.caption(), QStringLiteral("Gravação 3 de 30"));
    const int chave = w.DataRs.fieldIndex("Chave");

    OtherOpen other(target);
    stop.cause(w, other);
    QStringList info;
    w.Label4.onChange = [&] { info << w.Label4.caption(); };
    dialogs().answerMsgBox(vbOK, "Nenhum registro foi importado");
    clickOn(w.Command9);
    EXPECT_FALSE(app().ended());
    ASSERT_FALSE(dialogs().asked().empty());
    const QString told = dialogs().last().prompt;
    for (const QString& part : stop.says)
        EXPECT_TRUE(told.contains(part)) << told.toStdString();
    for (const char* foreign : {"Fehler", "Datenbank", "constraint", "transaction", "locked", "full"})
        EXPECT_FALSE(told.contains(QLatin1String(foreign), Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_TRUE(info.contains("Gravando 5 de 30"))
        << "stopped before midway: " << info.join(" | ").toStdString();
    EXPECT_EQ(readRows(target).size(), 0);
    EXPECT_EQ(w.TargetRs.recordCount(), 0);
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 3 de 30"));
    EXPECT_EQ(w.cFieldData(chave).text(), "K03");
    EXPECT_EQ(SlotMappingFile::read()[0], "") << "the mapping was saved as after an import";

    stop.removal(w, other);
    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());
    QStringList stored;
    for (const auto& row : readRows(target))
        stored << row["Chave"].toString();
    QStringList expected;
    for (int i = 3; i <= 30; ++i)
        expected << QStringLiteral("K%1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ImportToolRunStopTest,
    ::testing::Values(
        RunStop{"trigger_abort",
                otherRuns("CREATE TRIGGER regra BEFORE INSERT ON adressenstamm WHEN NEW.Chave = 'K15' "
                          "BEGIN SELECT RAISE(ABORT, 'K15 nao'); END"),
                otherRuns("DROP TRIGGER regra"),
                {"o registro 15 da origem foi recusado", "regra"}},
        RunStop{"trigger_fail",
                otherRuns("CREATE TRIGGER regra BEFORE INSERT ON adressenstamm WHEN NEW.Chave = 'K15' "
                          "BEGIN SELECT RAISE(FAIL, 'K15 nao'); END"),
                otherRuns("DROP TRIGGER regra"),
                {"o registro 15 da origem foi recusado", "regra"}},
        RunStop{"trigger_rollback",
                otherRuns("CREATE TRIGGER regra BEFORE INSERT ON adressenstamm WHEN NEW.Chave = 'K15' "
                          "BEGIN SELECT RAISE(ROLLBACK, 'K15 nao'); END"),
                otherRuns("DROP TRIGGER regra"),
                {"o registro 15 da origem foi recusado", "regra"}},
        RunStop{"unique_index",
                otherRuns("CREATE UNIQUE INDEX unico ON adressenstamm (Nome)"),
                otherRuns("DROP INDEX unico"),
                {"o registro 15 da origem foi recusado", "mesmo valor"}},
        RunStop{"disk_full", roomForPages(12), roomForPages(-1), {"disco", "cheio"}},
        RunStop{"commit_refused",
                otherRuns("BEGIN; SELECT count(*) FROM adressenstamm"),
                otherRuns("COMMIT"),
                {"sendo usado por outro programa"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The database layer's German and the engine's English never reach the user: a value
// written back that its column does not take, a text too long for its column, and a find
// and a sort on a table another program removed are each said in the tool's words.
TEST_F(ImportToolTest, FailuresOfEditsFindAndSortAreSaidInPortuguese) {
    const QString own = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    auto& w = window();
    openSource(w, own, "adressenstamm");
    ASSERT_EQ(w.RowCount, 2);
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList says; // each message the act brings
    };
    const auto told = [](const char* text) {
        const QString words = QString::fromUtf8(text);
        return QStringList{QStringLiteral("Data error event hit err:") + words,
                           QStringLiteral("Error: ") + words};
    };
    const Case cases[] = {
        {"a number column given a word",
         [&] {
             w.cFieldData(w.DataRs.fieldIndex("Numeroatual")).setText("um");
             clickOn(w.ctl<CommandButton>("Data1Next"));
         },
         told("O valor não combina com o tipo do campo.")},
        {"a text longer than its column",
         [&] {
             w.cFieldData(w.DataRs.fieldIndex("Nome")).setText(QString(60, 'x'));
             clickOn(w.ctl<CommandButton>("Data1First"));
         },
         told("O texto é longo demais para o campo.")},
        {"a find in a table removed",
         [&] {
             OtherOpen(own).run("DROP TABLE adressenstamm");
             w.Text2(0).setText("NOME");
             w.Text3.setText("R");
             clickOn(w.Command6);
         },
         {QStringLiteral("O banco de dados %1 não pôde ser lido ou gravado.").arg(own)}},
        {"a sort of a table removed",
         [&] { clickOn(w.Text2(0)); },
         {QStringLiteral("A tabela procurada não existe no banco de dados %1.").arg(own)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = dialogs().asked().size();
        for (const QString& text : c.says)
            dialogs().answerMsgBox(vbOK, text);
        c.act();
        QStringList shown;
        for (size_t i = before; i < dialogs().asked().size(); ++i)
            shown << dialogs().asked()[i].prompt;
        EXPECT_EQ(shown, c.says);
    }
}

TEST_F(ImportToolTest, AssigningFillsTheFirstEmptySlotThenSlotZero) {
    auto& w = window();
    openSource(w, copyFixture("dbase/people.dbf"));
    w.clearSlots();
    for (int i = 0; i < 28; ++i)
        clickOn(w.cFieldName(1));
    clickOn(w.cFieldName(0));
    EXPECT_EQ(w.Ziel(0).caption(), "NAME");
    EXPECT_EQ(w.Ziel(27).caption(), "BIRTHDATE");
    clickOn(w.Ziel(5));
    EXPECT_EQ(w.Ziel(5).caption(), "");
    clickOn(w.cFieldName(0));
    EXPECT_EQ(w.Ziel(5).caption(), "NAME");
    clickOn(w.Command3);
    for (int k = 0; k < 28; ++k)
        EXPECT_EQ(w.Ziel(k).caption(), "");
}

TEST_F(ImportToolTest, MappingFileKeepsItsOtherItems) {
    EXPECT_EQ(SlotMappingFile::read(), QStringList(101, QString()));
    QStringList items(101, QString());
    items[0] = "NOME";
    items[50] = "kept";
    ASSERT_TRUE(SlotMappingFile::write(items));
    EXPECT_EQ(SlotMappingFile::read(), items);
    auto& w = window();
    EXPECT_EQ(w.Ziel(0).caption(), "NOME");
    clickOn(w.Command3D2);
    EXPECT_TRUE(app().ended());
    EXPECT_EQ(SlotMappingFile::read(), items);
}

TEST_F(ImportToolTest, PictureChooserAndClipboardWorkOnTheChosenBox) {
    auto& w = window();
    openSource(w, copyFixture("dbase/people.dbf"));
    TextBox& name = w.cFieldData(0);
    clickOn(name);
    EXPECT_EQ(w.Label3.caption(), "0");

    dialogs().cancelCommon(CommonDialogKind::Open);
    doubleClickOn(name); // cancelled: no message, the text stays
    EXPECT_EQ(name.text(), "Alice");
    dialogs().answerOpen(work("foto.bmp"));
    doubleClickOn(name);
    EXPECT_EQ(name.text(), work("foto.bmp"));
    EXPECT_EQ(dialogs().last().state.dialogTitle, "Selecione uma imagen para carregar");

    // The three squares show what they do; bare, each is one colour.
    for (const Control* square : {&w.Picture1, &w.Picture2, &w.Picture3})
        EXPECT_GT(suite::test::coloursShown(*square), 4) << square->name().toStdString();

    name.setText("Alice Maria");
    name.setSelStart(6);
    name.setSelLength(5);
    clickOn(w.Picture3); // copy and cut
    EXPECT_EQ(name.text(), "Alice ");
    clickOn(w.Picture2); // paste
    EXPECT_EQ(name.text(), "Alice Maria");
}

TEST_F(ImportToolTest, LoadAndAddAllShowProgressAndStoreInOneTransaction) {
    auto& w = window();
    QStringList info;
    w.Label4.onChange = [&] { info << w.Label4.caption(); };
    openSource(w, copyFixture("legacy-mdb/nwind.mdb"), "Customers");
    EXPECT_TRUE(info.contains("Lendo 91 de 91")) << info.join(" | ").toStdString();
    EXPECT_TRUE(info.back().startsWith("91 cad. em"));

    map(w, {{0, "CUSTOMERID"}});
    newTarget(w, work("alle.mdb"));
    for (int i = 0; i < 4; ++i)
        clickOn(w.ctl<CommandButton>("Data1Next"));
    int commits = 0;
    sqlite3_commit_hook(
        w.TargetDb.rawHandle(), [](void* n) { return ++*static_cast<int*>(n), 0; }, &commits);
    info.clear();
    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());
    EXPECT_EQ(commits, 1); // one transaction, not one commit per row
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.front(), "Gravando 5 de 91"); // counted from the row shown
    EXPECT_EQ(info.back(), "Gravando 91 de 91");
    EXPECT_EQ(readRows(work("alle.mdb")).size(), 87);
}

TEST_F(ImportToolTest, BoxesShowTheStartOfLongValuesAndDialogsStartAtHome) {
    auto& w = window();
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(w.Command1);
    EXPECT_EQ(dialogs().last().state.initDir, QDir::homePath()); // not the hidden program folder
    dialogs().cancelCommon(CommonDialogKind::Save);
    clickOn(w.Command7);
    EXPECT_EQ(dialogs().last().state.initDir, QDir::homePath());
    openSource(w, copyFixture("legacy-mdb/nwind.mdb"), "Customers");
    const int company = w.DataRs.fieldIndex("CompanyName");
    TextBox& box = w.cFieldData(company);
    EXPECT_EQ(box.text(), "Alfreds Futterkiste");
    auto* line = qobject_cast<QLineEdit*>(box.widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->cursorPosition(), 0);
    clickOn(w.ctl<CommandButton>("Data1Next"));
    EXPECT_EQ(line->cursorPosition(), 0);
}

TEST_F(ImportToolTest, NewDatabaseGetsTheShippedSettingsAndLabelLayout) {
    auto& w = window();
    QDir().mkpath(work("novo"));
    newTarget(w, work("novo/base"));
    const QList<QByteArray> layout = bytesOf(work("novo/padrao.ecf")).split('\n');
    ASSERT_EQ(layout.size(), 46); // 45 lines, each ended by CR LF
    EXPECT_EQ(layout[8], "\"ARIAL\"\r");
    EXPECT_EQ(layout[43], "\"5000\"\r");
    EXPECT_EQ(bytesOf(work("novo/sombrel.cfg")).count("\r\n"), 196);
    // What the program folder holds is kept: a user's own defaults are not overwritten.
    QFile own(plat::sys::Folders::join(programDir(), "padrao.ecf"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("meu");
    own.close();
    w.unload();
    auto& again = window();
    QDir().mkpath(work("outro"));
    newTarget(again, work("outro/base"));
    EXPECT_EQ(bytesOf(work("outro/padrao.ecf")), "meu");
}

TEST_F(ImportToolTest, DamagedLegacyMdbGivesAMessageAndTheToolStaysUsable) {
    const QByteArray whole = bytesOf(copyFixture("legacy-mdb/nwind.mdb"));
    struct Case {
        const char* name;
        QByteArray bytes;
        fennick::MdbHelper::Limits limits;
    };
    // A reader that loops or swallows memory on a damaged file stands for itself through
    // the last two cases: a sound file read with no time, or with too little memory.
    const Case cases[] = {
        {"cut short inside its catalog", whole.left(8192), {.seconds = 20, .megabytes = 512}},
        {"no database at all", QByteArray(8192, 'x'), {.seconds = 20, .megabytes = 512}},
        {"out of time", whole, {.seconds = 0, .megabytes = 512}},
        {"out of memory", whole, {.seconds = 20, .megabytes = 24}},
    };
    auto& w = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sanitized helper runs without an address-space limit: it cannot run out of it.
        if (!fennick::MdbHelper::MemoryLimited && c.limits.megabytes < 512)
            continue;
        QFile f(work("damaged.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        w.Engine.mdbLimits = c.limits;
        dialogs().answerOpen(work("damaged.mdb"));
        dialogs().answerInputBox("Customers", "Digite o nome da tabela");
        dialogs().answerMsgBox(vbOK, "danificado");
        clickOn(w.Command1);
        EXPECT_TRUE(w.FieldControls.empty());
        EXPECT_FALSE(w.DataRs.isOpen());
    }
    // The tool goes on: the next source opens as ever.
    w.Engine.mdbLimits = {};
    openSource(w, copyFixture("legacy-mdb/nwind.mdb"), "Customers");
    EXPECT_EQ(w.RowCount, 91);
}

// While a legacy table is read the window answers, and "Sair" stops the reading and ends
// the program; the work copy of the reading goes with it.
TEST_F(ImportToolTest, SairWhileALegacyTableIsReadCancelsTheReadingAndEnds) {
    const QString mdb = copyFixture("legacy-mdb/nwind.mdb");
    auto& w = window();
    bool clicked = false;
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
        st.fileName = mdb;
        // The click arrives once the reading waits for the helper.
        QTimer::singleShot(0, [&] {
            clicked = true;
            clickOn(w.Command3D2);
        });
        return true;
    });
    dialogs().answerInputBox("Customers", "Digite o nome da tabela");
    // The window goes with the end: what it read is looked at as the program ends.
    bool read = true;
    app().onEnd = [&](int) { read = w.Engine.ImportDb.isOpen(); };
    clickOn(w.Command1);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(app().ended());
    EXPECT_FALSE(read) << "the reading was not cancelled";
}

TEST_F(ImportToolTest, StartsAsMainStartsItAfterTheSplashWithTheSavedMapping) {
    QStringList items(101, QString());
    items[4] = "NOME";
    ASSERT_TRUE(SlotMappingFile::write(items));
    bool splash = false;
    dialogs().onModal("AboutBox", [&](Form& f) {
        splash = true;
        f.unload();
    });
    fennick::ProgramRegistry::start(app());
    EXPECT_TRUE(splash);
    Form* w = app().byName(QStringLiteral("fDataForm"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app().get<fDataForm>().Ziel(4).caption(), "NOME");
    EXPECT_FALSE(app().get<fDataForm>().Command9.enabled());
}

// A user opens a source and the tool is killed while it runs (the child process of the
// test below): its work copy stays in its user's own working place. The next start removes
// it, but not the work folder of a tool that still runs, nor anything without the marker,
// nor what earlier versions left in the shared temporary folder.
TEST_F(ImportToolTest, AKilledRunsWorkCopyGoesAtTheNextStart) {
    if (qEnvironmentVariableIsSet("SUITE_OPEN_UNTIL_KILLED")) {
        plat::sys::Folders::setCacheDir(qEnvironmentVariable("SUITE_OPEN_UNTIL_KILLED"));
        auto& w = window();
        openSource(w, copyFixture("dbase/people.dbf"));
        std::puts("ready");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    const QString tmp = workDir() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    QProcess killed;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("SUITE_OPEN_UNTIL_KILLED", cacheDir());
    killed.setProcessEnvironment(env);
    killed.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=ImportToolTest.AKilledRunsWorkCopyGoesAtTheNextStart"});
    QByteArray said;
    while (!said.contains("ready") && killed.waitForReadyRead(30000))
        said += killed.readAllStandardOutput();
    ASSERT_TRUE(said.contains("ready")) << said.toStdString();
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));

    EXPECT_EQ(QDir(tmp).entryList({"fennick*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "a work copy in the shared temporary folder";
    // The place of the work folders is its user's alone.
    EXPECT_EQ(QFileInfo(cacheDir()).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFileDevice::Permissions());
    const QString place = cacheDir();
    const QStringList left = QDir(place).entryList({"fennick*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1);
    ASSERT_TRUE(plat::sys::TemporaryNames::isOwn(left[0])) << left[0].toStdString();
    ASSERT_FALSE(QDir(place + "/" + left[0]).isEmpty());

    // The temporary folder of this test, for the folders made and cleaned here.
    struct TemporaryFolderSet {
        const bool had = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray old = qgetenv("TMPDIR");
        explicit TemporaryFolderSet(const QString& dir) { qputenv("TMPDIR", QFile::encodeName(dir)); }
        ~TemporaryFolderSet() { had ? void(qputenv("TMPDIR", old)) : void(qunsetenv("TMPDIR")); }
    } inTmp(tmp);
    plat::sys::TemporaryFolder running(QStringLiteral("fennick"));
    ASSERT_TRUE(running.isValid());
    ASSERT_EQ(QFileInfo(running.path()).path(), place);
    ASSERT_TRUE(QDir().mkpath(place + "/fennick-arbeit"));
    // A folder under a name like the tool's: nothing inside says it is ours.
    const QString foreign = place + "/fennick.~tmp~Ab12Cd";
    ASSERT_TRUE(QDir().mkpath(foreign));
    ASSERT_TRUE(makeFile(foreign + "/Urlaub.jpg"));
    // An earlier version's work folder in the shared temporary folder.
    const QString earlier = workFolderIn(tmp, "fennick.~tmp~Old123");
    // The next start comes later: nobody has touched these folders for a while.
    for (const QString& dir :
         {place + "/" + left[0], running.path(), place + "/fennick-arbeit", foreign, earlier})
        ASSERT_TRUE(makeOld(dir));
    dialogs().onModal("AboutBox", [](Form& f) { f.unload(); });
    fennick::ProgramRegistry::start(app());
    EXPECT_FALSE(QFileInfo::exists(place + "/" + left[0]));
    EXPECT_TRUE(QFileInfo::exists(running.path()));
    EXPECT_TRUE(QFileInfo::exists(place + "/fennick-arbeit"));
    EXPECT_TRUE(QFileInfo::exists(foreign + "/Urlaub.jpg"));
    EXPECT_TRUE(QFileInfo::exists(earlier + "/source1.db"));
}

// A work folder left by a killed run whose content leads out of it: links to a folder, to a
// file, and a link in the tool's place that looks like a work folder. The start removes the
// folder and the links in it, never what a link points to.
TEST_F(ImportToolTest, AStartRemovesNoFileALinkInTheWorkFoldersLeadsTo) {
    const QString outside = work("Fotos");
    ASSERT_TRUE(QDir().mkpath(outside + "/Alben"));
    ASSERT_TRUE(makeFile(outside + "/Urlaub.jpg"));
    ASSERT_TRUE(makeFile(outside + "/Alben/Hochzeit.jpg"));
    ASSERT_TRUE(makePrivate(cacheDir()));
    const QString left = workFolderIn(cacheDir(), "fennick.~tmp~Lnk001");
    ASSERT_TRUE(QDir().mkpath(left + "/tief"));
    ASSERT_TRUE(QFile::link(outside, left + "/Fotos"));
    ASSERT_TRUE(QFile::link(outside + "/Alben", left + "/tief/Alben"));
    ASSERT_TRUE(QFile::link(outside + "/Urlaub.jpg", left + "/Urlaub.jpg"));
    // Someone else's folder that carries an owner file, reached by a link under a marked name.
    const QString elsewhere = workFolderIn(work(""), "Fremd");
    ASSERT_TRUE(QFile::link(elsewhere, cacheDir() + "/fennick.~tmp~Lnk002"));
    for (const QString& path : {left + "/tief", left, elsewhere, cacheDir() + "/fennick.~tmp~Lnk002"})
        ASSERT_TRUE(makeOld(path));

    dialogs().onModal("AboutBox", [](Form& f) { f.unload(); });
    fennick::ProgramRegistry::start(app());
    EXPECT_FALSE(QFileInfo::exists(left)) << "the killed run's folder stayed";
    for (const QString& kept : {outside + "/Urlaub.jpg", outside + "/Alben/Hochzeit.jpg",
                                elsewhere + "/source1.db", cacheDir() + "/fennick.~tmp~Lnk002"})
        EXPECT_TRUE(QFileInfo(kept).exists() || QFileInfo(kept).isSymLink()) << kept.toStdString();
}

// What is not the user's own in the tool's place stays: a work folder of someone else's,
// and inside a killed run's folder of the user's a folder of someone else's.
TEST_F(ImportToolTest, AStartLeavesWhatSomeoneElseOwns) {
    constexpr uid_t kSomeoneElse = 65534;
    ASSERT_TRUE(makePrivate(cacheDir()));
    const QString theirs = workFolderIn(cacheDir(), "fennick.~tmp~Frm001");
    const QString mine = workFolderIn(cacheDir(), "fennick.~tmp~Frm002");
    ASSERT_TRUE(QDir().mkpath(mine + "/fremd"));
    ASSERT_TRUE(makeFile(mine + "/fremd/Urlaub.jpg"));
    for (const QString& path : {theirs + "/.~tmp~owner", theirs + "/source1.db", theirs,
                                mine + "/fremd/Urlaub.jpg", mine + "/fremd"})
        if (::lchown(QFile::encodeName(path).constData(), kSomeoneElse, kSomeoneElse) != 0)
            GTEST_SKIP() << "the owner of a file cannot be changed here";
    for (const QString& path : {mine + "/fremd", mine, theirs})
        ASSERT_TRUE(makeOld(path));

    dialogs().onModal("AboutBox", [](Form& f) { f.unload(); });
    fennick::ProgramRegistry::start(app());
    EXPECT_TRUE(QFileInfo::exists(theirs + "/source1.db"));
    EXPECT_TRUE(QFileInfo::exists(mine + "/fremd/Urlaub.jpg"));
    EXPECT_FALSE(QFileInfo::exists(mine + "/source1.db")) << "the user's own files stayed";
}

// A place for the work folders that others may enter, or that is not the user's: the tool
// neither cleans it nor reads a source into it, and says which folder and what to do; the
// window names no table, as none was read.
struct Place {
    const char* what;
    mode_t mode;
    bool someoneElses;
    const char* told; // what the message says the user can do
};
void PrintTo(const Place& place, std::ostream* os) {
    *os << place.what;
}
class ImportToolPlaceTest : public ImportToolTest, public ::testing::WithParamInterface<Place> {};

TEST_P(ImportToolPlaceTest, APlaceOthersCanEnterTakesNoWorkFolder) {
    const Place& place = GetParam();
    ASSERT_TRUE(makePrivate(cacheDir()));
    const QString left = workFolderIn(cacheDir(), "fennick.~tmp~Old001");
    ASSERT_TRUE(makeOld(left));
    ASSERT_EQ(::chmod(QFile::encodeName(cacheDir()).constData(), place.mode), 0);
    if (place.someoneElses && ::chown(QFile::encodeName(cacheDir()).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "the owner of a file cannot be changed here";
    const QString dbf = copyFixture("dbase/people.dbf");
    auto& w = window();
    EXPECT_TRUE(QFileInfo::exists(left + "/source1.db"));
    dialogs().answerOpen(dbf);
    dialogs().answerMsgBox(vbOK, "pasta de trabalho");
    clickOn(w.Command1);
    EXPECT_EQ(w.RowCount, 0);
    ASSERT_FALSE(dialogs().asked().empty());
    const QString told = dialogs().last().prompt;
    EXPECT_TRUE(told.contains(cacheDir())) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(place.told))) << told.toStdString();
    EXPECT_EQ(w.caption(), w.LastSourceFile) << "no table was read";
    EXPECT_EQ(QDir(cacheDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"fennick.~tmp~Old001"});
}

INSTANTIATE_TEST_SUITE_P(Places, ImportToolPlaceTest,
                         ::testing::Values(Place{"open_to_all", 0777, false, "chmod 700"},
                                           Place{"open_to_the_group", 0750, false, "chmod 700"},
                                           Place{"someone_elses", 0700, true, "Apague essa pasta"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A place for the work folders that is a link or a file takes no work folder: the tool says
// what it is instead of a folder and what the user can do, and reads no table.
TEST_F(ImportToolTest, APlaceThatIsNoFolderIsSaidForWhatItIs) {
    struct Case {
        const char* what;
        std::function<bool()> make;
        const char* told; // what is wrong, and what the user can do
        const char* todo;
    };
    const QString elsewhere = work("cache-elsewhere");
    const Case cases[] = {
        {"a link to a folder of the user's",
         [&] { return makePrivate(elsewhere) && QFile::link(elsewhere, cacheDir()); }, "é um link",
         "Apague o link"},
        {"a link that leads nowhere", [&] { return QFile::link(work("gone"), cacheDir()); }, "é um link",
         "Apague o link"},
        {"a file", [&] { return makeFile(cacheDir()); }, "é um arquivo, não uma pasta", "Mova ou apague"},
    };
    const QString dbf = copyFixture("dbase/people.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        auto& w = window();
        dialogs().answerOpen(dbf);
        dialogs().answerMsgBox(vbOK, "pasta de trabalho");
        clickOn(w.Command1);
        EXPECT_EQ(w.RowCount, 0);
        const QString told = dialogs().last().prompt;
        EXPECT_TRUE(told.contains(cacheDir())) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.todo))) << told.toStdString();
        EXPECT_FALSE(told.contains("Verifique se você pode gravar")) << told.toStdString();
        w.unload();
        ASSERT_TRUE(QFile::remove(cacheDir()));
    }
}

} // namespace

namespace {

constexpr int kManyRows = 600;

// A step through a source of our own that another program keeps from being read: the boxes
// and the position stay, it is said once, and "Adicionar atual" then adds the row shown.
class ImportToolStepTest : public ImportToolTest {
protected:
    // More rows than the window reads in one go.
    QString manyRows() { return makeManyAddressDb(work("many.mdb"), kManyRows); }
    QString box(fDataForm& w, const char* column) { return w.cFieldData(w.DataRs.fieldIndex(column)).text(); }
    // What the window shows of the row: its position, number, name and town.
    QStringList shownRow(fDataForm& w) {
        return {w.Data1.caption(), box(w, "Numeroatual"), box(w, "Nome"), box(w, "Cidade")};
    }
};

} // namespace

TEST_F(ImportToolStepTest, AStepThatCannotReadItsRowKeepsTheShownOneAndAddsOnlyIt) {
    const QString src = manyRows();
    auto& w = window();
    openSource(w, src, "adressenstamm");
    map(w, {{4, "NOME"}, {8, "CIDADE"}});
    const QString target = newTarget(w, work("novo.mdb"));
    ASSERT_TRUE(w.Command8.enabled());
    // The finds look for running numbers that begin with 3.
    retype(w.Text2(0), "NUMEROATUAL");
    retype(w.Text3, "3");
    const struct {
        const char* name;
        const char* control;
        const char* lands; // the row the step reaches once the file is free, and its place
        int at;
    } steps[] = {
        {"last", "Data1Last", "600", 600},
        {"previous", "Data1Prev", "599", 599},
        {"first", "Data1First", "1", 1},
        {"next", "Data1Next", "2", 2},
        {"find last", "Command5", "399", 399},
        {"find previous", "Command4", "398", 398},
        {"find first", "Command6", "3", 3},
        {"find next", "Command2", "30", 30},
        {"sort by the search field", "Text2(0)", "600", 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Control& control = *w.control(QString::fromLatin1(step.control));
        actWhileHeld(
            src, [&] { return shownRow(w); }, [&] { clickOn(control); });
        storesTheShownEntry(target, shownRow(w).mid(1), [&] { clickOn(w.Command8); });
        clickOn(control);
        EXPECT_EQ(box(w, "Numeroatual"), step.lands) << "once the file is free the step goes ahead";
        EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação %1 de %2").arg(step.at).arg(kManyRows));
    }
    EXPECT_EQ(inUseMessages(), int(std::size(steps)));
}

// A source another program takes just as its rows are first read opens not at all: the
// source open before stays, with its rows, its boxes and its steps, and the user hears why.
TEST_F(ImportToolStepTest, AnOpenThatCannotReadTheFirstRowLeavesTheSourceOpenBefore) {
    const QString own = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    auto& w = window();
    openSource(w, own, "adressenstamm");
    clickOn(w.ctl<CommandButton>("Data1Next"));
    const QStringList wasShown = shownRow(w);
    const QString caption = w.caption();
    const QString other = manyRows();
    clickWhileTakenAtFirstRead(
        other,
        [&] {
            dialogs().answerOpen(other);
            dialogs().answerInputBox("adressenstamm", "Digite o nome da tabela");
        },
        w.Command1);
    EXPECT_EQ(w.caption(), caption);
    EXPECT_EQ(w.RowCount, 2);
    EXPECT_EQ(shownRow(w), wasShown);
    clickOn(w.ctl<CommandButton>("Data1First"));
    EXPECT_EQ(box(w, "Nome"), "Ana") << "the steps go on in the source open before";

    openSource(w, other, "adressenstamm");
    EXPECT_EQ(w.RowCount, kManyRows);
    EXPECT_EQ(shownRow(w), (QStringList{QStringLiteral("Gravação 1 de %1").arg(kManyRows), "1", "N1", "C1"}));
}

// A new address database that another program takes just as its rows are first read is not
// taken: the target made before stays and takes the next row, and the user hears why.
TEST_F(ImportToolStepTest, ANewTargetThatCannotBeReadLeavesTheTargetMadeBefore) {
    auto& w = window();
    openSource(w, copyFixture("dbase/people.dbf"));
    map(w, {{4, "NAME"}});
    const QString first = newTarget(w, work("primeiro.mdb"));
    const QString second = work("segundo.mdb");
    clickWhileTakenAtFirstRead(
        second, [&] { dialogs().answerSave(second); }, w.Command7);
    clickOn(w.Command8);
    EXPECT_EQ(readRows(first).size(), 1);
    EXPECT_TRUE(readRows(second).isEmpty());
}

// An edit that cannot be written back because another program holds the file keeps the row:
// the step, find or sort goes no further, the refusal is said by the data control's two
// messages alone, and the boxes show the row as the file holds it.
TEST_F(ImportToolStepTest, AStepAfterAnEditThatCannotBeWrittenBackStaysOnTheRow) {
    const QString src = manyRows();
    auto& w = window();
    openSource(w, src, "adressenstamm");
    retype(w.Text2(0), "NUMEROATUAL");
    retype(w.Text3, "3");
    const QStringList wasShown = shownRow(w);
    for (const char* control : {"Data1Next", "Command6", "Text2(0)"}) {
        SCOPED_TRACE(control);
        retype(w.cFieldData(w.DataRs.fieldIndex("Nome")), "Outro");
        const plat::db::BeforeRead briefWaits([](const QString&, plat::db::BeforeRead::Read) {});
        suite::test::HeldElsewhere other(src, suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        const size_t before = dialogs().asked().size();
        dialogs().answerMsgBox(vbOK, "Data error event hit err:");
        dialogs().answerMsgBox(vbOK, "Error: ");
        clickOn(*w.control(QString::fromLatin1(control)));
        EXPECT_EQ(dialogs().asked().size(), before + 2);
        EXPECT_EQ(dialogs().pending(), 0);
        EXPECT_EQ(shownRow(w), wasShown);
    }
    EXPECT_EQ(readRows(src).first()["Nome"].toString(), "N1");
}

namespace {

// The statements begun on a database connection while this lives, by their text.
class StatementsBegun {
public:
    explicit StatementsBegun(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementsBegun::note, this);
    }
    ~StatementsBegun() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementsBegun(const StatementsBegun&) = delete;
    StatementsBegun& operator=(const StatementsBegun&) = delete;
    // How many statements begun had a text that pred takes.
    int count(const std::function<bool(const QString&)>& pred) const {
        int n = 0;
        for (auto it = begun_.begin(); it != begun_.end(); ++it)
            if (pred(it.key()))
                n += it.value();
        return n;
    }
    QString summary() const {
        QStringList lines;
        for (auto it = begun_.begin(); it != begun_.end(); ++it)
            lines << QStringLiteral("%1x %2").arg(it.value()).arg(it.key());
        return lines.join('\n');
    }

private:
    static int note(unsigned, void* self, void* stmt, void*) {
        auto* me = static_cast<StatementsBegun*>(self);
        me->begun_[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))] += 1;
        return 0;
    }
    sqlite3* db_;
    QHash<QString, int> begun_;
};

} // namespace

// "Adicionar tudo" reads the source's keys once for the whole run, on the source's own
// connection, and its rows by one statement a block on the target's, which has the source
// attached: not a read of the key list, nor an insert, for each row it stores.
TEST_F(ImportToolStepTest, AddAllReadsTheSourceKeysOnceAndItsRowsInBlocks) {
    constexpr int kRows = 2000;
    const QString src = makeManyAddressDb(work("many.mdb"), kRows);
    auto& w = window();
    openSource(w, src, "adressenstamm");
    clickOn(w.Command3);
    clickOn(w.cFieldName(w.DataRs.fieldIndex("Nome")));   // slot 0
    clickOn(w.cFieldName(w.DataRs.fieldIndex("Cidade"))); // slot 1
    const QString target = newTarget(w, work("novo.mdb"));
    StatementsBegun onSource(w.ImportDb.rawHandle());
    StatementsBegun onTarget(w.TargetDb.rawHandle());
    clickOn(w.Command9);
    ASSERT_TRUE(app().ended());
    const auto startsWith = [](const char* text) {
        return [text](const QString& sql) { return sql.startsWith(QLatin1String(text)); };
    };
    EXPECT_LE(onSource.count(startsWith("SELECT rowid FROM ")), 1) << onSource.summary().toStdString();
    EXPECT_EQ(onSource.count(startsWith("SELECT rowid,")), 0) << onSource.summary().toStdString();
    EXPECT_EQ(onTarget.count(startsWith("INSERT INTO")), 1) << onTarget.summary().toStdString();
    const auto rows = readRows(target);
    ASSERT_EQ(rows.size(), kRows);
    EXPECT_EQ(rows.first()["Chave"].toString(), "N1");
    EXPECT_EQ(rows.last()["Chave"].toString(), "N2000");
    EXPECT_EQ(rows.last()["Titulo"].toString(), "C2000");
    EXPECT_EQ(rows.last()["Firma"].toString(), "");
}

// "Adicionar atual" goes back to the row shown and adds it as the file holds it now; a way to
// a row another program deleted (the command, a step) says so once, and the list read again
// shows the row now at its place, with the count as it is.
TEST_F(ImportToolStepTest, TheRowShownIsAddedAndStepsShowRowsAsTheFileHoldsThemNow) {
    const QString src = manyRows();
    auto& w = window();
    openSource(w, src, "adressenstamm");
    map(w, {{4, "NOME"}, {8, "CIDADE"}});
    const QString target = newTarget(w, work("novo.mdb"));
    clickOn(w.ctl<CommandButton>("Data1Next"));
    clickOn(w.ctl<CommandButton>("Data1Next"));
    const struct {
        const char* name;
        const char* control;
        const char* sql;   // what another program does just before the click
        bool gone;         // a message that the row was deleted
        QStringList added; // name and town of the row added; none when nothing was
        QStringList shownThen;
    } cases[] = {
        {"add the row shown, changed",
         "Command8",
         "UPDATE adressenstamm SET Nome = 'Novo', Cidade = 'Outra' WHERE Numeroatual = 3",
         false,
         {"Novo", "Outra"},
         {"Gravação 3 de 600", "3", "Novo", "Outra"}},
        {"add the row shown, deleted",
         "Command8",
         "DELETE FROM adressenstamm WHERE Numeroatual = 3",
         true,
         {},
         {"Gravação 3 de 599", "4", "N4", "C4"}},
        {"next onto a deleted row",
         "Data1Next",
         "DELETE FROM adressenstamm WHERE Numeroatual = 5",
         true,
         {},
         {"Gravação 4 de 598", "6", "N6", "C6"}},
        {"first onto a deleted row",
         "Data1First",
         "DELETE FROM adressenstamm WHERE Numeroatual = 1",
         true,
         {},
         {"Gravação 1 de 597", "2", "N2", "C2"}},
        {"next again", "Data1Next", "SELECT 1", false, {}, {"Gravação 2 de 597", "4", "N4", "C4"}},
        {"add the row shown",
         "Command8",
         "SELECT 1",
         false,
         {"N4", "C4"},
         {"Gravação 2 de 597", "4", "N4", "C4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anotherProgramRuns(src, c.sql);
        const qsizetype before = readRows(target).size();
        const int gone = goneMessages();
        if (c.gone)
            dialogs().answerMsgBox(vbOK, "apagado por outro programa");
        clickOn(*w.control(QString::fromLatin1(c.control)));
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(goneMessages(), gone + (c.gone ? 1 : 0));
        EXPECT_EQ(shownRow(w), c.shownThen);
        const auto rows = readRows(target);
        ASSERT_EQ(rows.size(), before + (c.added.isEmpty() ? 0 : 1));
        if (!c.added.isEmpty()) {
            EXPECT_EQ((QStringList{rows.last()["Nome"].toString(), rows.last()["Cidade"].toString()}),
                      c.added);
        }
    }
}

// A .mdb source without the table asked for (an empty answer asks for the file's name):
// the rows of the source open before go, the caption names the table in capitals, and no
// rows are built.
TEST_F(ImportToolStepTest, AnMdbWithoutTheTableAskedForLeavesTheWindowWithoutRows) {
    const QString own = makeAddressDb(work("own.mdb"), {{{"Nome", "Ana"}}, {{"Nome", "Rui"}}});
    const QString many = manyRows();
    const struct {
        QString file;
        const char* answer;
        const char* caption;
    } cases[] = {
        {copyFixture("legacy-mdb/nwind.mdb"), "", "Banco de dados - Dynaset: NWIND"},
        {many, "", "Banco de dados - Dynaset: MANY"},
        {many, "Clientes", "Banco de dados - Dynaset: CLIENTES"},
    };
    auto& w = window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        openSource(w, own, "adressenstamm");
        ASSERT_EQ(w.RowCount, 2);
        const size_t asked = dialogs().asked().size();
        openSource(w, c.file, c.answer);
        EXPECT_EQ(dialogs().asked().size(), asked + 2) << "only the two dialogs were asked";
        EXPECT_EQ(w.caption(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(w.FieldControls.empty());
        EXPECT_FALSE(w.cFieldName(0).visible());
        EXPECT_FALSE(w.DataRs.isOpen());
        EXPECT_EQ(w.RowCount, 0);
        EXPECT_EQ(w.Data1.caption(), QString());
    }
}

namespace {

// A source, the table asked for and the slots it is mapped to.
struct SameRowsCase {
    const char* what;
    const char* fixture; // a file of the fixtures, or nullptr for edgeValues()
    const char* table;
    bool tooLong; // with values too long for their column, which a block leaves to the row by row copy
    std::vector<std::pair<int, const char*>> mapping;
    const char* sortedBy =
        nullptr; // the source sorted by that column first: its rows out of the table's order
};
void PrintTo(const SameRowsCase& c, std::ostream* os) {
    *os << c.what;
}

// Every row of the table as SQLite holds it (storage class and value), but its key and the
// time of the import.
QStringList storedRows(const QString& path) {
    // The index upkeep beside the program may still write the file.
    EXPECT_TRUE(plat::db::IndexUpkeep::waitIdle());
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    QStringList columns;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('adressenstamm')", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (name.compare("Numeroatual", Qt::CaseInsensitive) != 0 &&
            name.compare("recdate", Qt::CaseInsensitive) != 0 &&
            name.compare("rectime", Qt::CaseInsensitive) != 0)
            columns << QStringLiteral("quote(\"%1\")").arg(name);
    }
    sqlite3_finalize(st);
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM adressenstamm ORDER BY rowid").arg(columns.join(u"||'|'||")).toUtf8();
    QStringList rows;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

} // namespace

class ImportToolSameRowsTest : public ImportToolTest, public ::testing::WithParamInterface<SameRowsCase> {
protected:
    // An address database of our own with the values a copy may store differently: texts too
    // long for their column (in characters, not bytes), Null and "" companies, texts of
    // numbers and dates, non-ASCII texts, a blob and a number where texts are kept.
    QString edgeValues(bool tooLong) {
        const QString fifty(50, QChar(u'x'));
        const QList<suite::test::Row> rows = {
            {{"Chave", "K1"}, {"Firma", ""}, {"Cidade", "12345"}},
            {{"Chave", "K2"}, {"Nome", "0042"}, {"Rua", "3.14"}, {"CEP", "01.02.2024"}},
            {{"Chave", "Ærø Straße"}, {"Nome", QString(50, QChar(u'é'))}},
            {{"Chave", QString(25, QChar(0x263A)) + "ab"}, {"Firma", QString(50, QChar(u'x'))}},
            {{"Chave", QStringLiteral("\U0001F600").repeated(25)}},
            {{"Chave", "K6"}, {"Firma", "ACME"}, {"Anotação", QString(3000, QChar(u'ã'))}, {"Cidade", " "}},
        };
        const QString path = makeAddressDb(work("bordas.mdb"), rows);
        // What the layer would refuse to write, written by another program.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // Waits, as another program does, while the program builds the file's indexes.
        sqlite3_busy_timeout(db, 5000);
        EXPECT_EQ(sqlite3_exec(db,
                               "UPDATE adressenstamm SET Rua = x'00ff41', Telefone = 12 WHERE Chave = 'K1';"
                               "UPDATE adressenstamm SET Firma = x'' WHERE Chave = 'K2';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        if (tooLong) {
            EXPECT_EQ(sqlite3_exec(db,
                                   "UPDATE adressenstamm SET Nome = replace(hex(zeroblob(60)), '00', 'n') "
                                   "WHERE Chave = 'K1';"
                                   "UPDATE adressenstamm SET Firma = replace(hex(zeroblob(51)), '00', 'é') "
                                   "WHERE Chave = 'Ærø Straße';"
                                   "UPDATE adressenstamm SET Nome = replace(hex(zeroblob(51)), '00', 'y') "
                                   "WHERE Firma LIKE 'xx%';"
                                   "UPDATE adressenstamm SET Nome = replace(hex(zeroblob(26)), '00', '😀') "
                                   "WHERE Chave LIKE '😀%';",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(db);
        }
        sqlite3_close(db);
        return path;
    }
};

// "Adicionar tudo" stores exactly the rows "Adicionar atual" stores one by one from the same
// source: every column, as SQLite holds it.
TEST_P(ImportToolSameRowsTest, AddAllStoresWhatAddingEachRowStores) {
    const SameRowsCase& c = GetParam();
    const QString src = c.fixture ? copyFixture(c.fixture) : edgeValues(c.tooLong);
    auto& w = window();
    openSource(w, src, c.table);
    ASSERT_GT(w.RowCount, 1);
    if (c.sortedBy) {
        retype(w.Text2(0), c.sortedBy);
        clickOn(w.Text2(0));
    }
    w.clearSlots();
    for (const auto& [k, column] : c.mapping)
        w.Ziel(k).setCaption(column);
    const QString oneByOne = newTarget(w, work("um_a_um.mdb"));
    for (int i = 0; i < w.RowCount; ++i) {
        if (i > 0)
            clickOn(w.ctl<CommandButton>("Data1Next"));
        clickOn(w.Command8);
    }
    clickOn(w.ctl<CommandButton>("Data1First"));
    const QString all = newTarget(w, work("todos.mdb"));
    StatementsBegun begun(w.TargetDb.rawHandle());
    clickOn(w.Command9);
    ASSERT_TRUE(app().ended());
    const int inserts = begun.count([](const QString& sql) { return sql.startsWith("INSERT INTO"); });
    if (c.tooLong)
        EXPECT_GT(inserts, 1) << "the block went row by row";
    else
        EXPECT_EQ(inserts, 1) << "the rows went in one block";
    const QStringList expected = storedRows(oneByOne);
    const QStringList stored = storedRows(all);
    ASSERT_EQ(expected.size(), w.RowCount);
    ASSERT_EQ(stored.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(stored[r], expected[r]) << "row " << r + 1;
}

using Mapping = std::vector<std::pair<int, const char*>>;
const Mapping OwnMapping{{0, "CHAVE"},  {2, "FIRMA"},     {4, "NOME"},      {6, "RUA"},  {7, "CEP"},
                         {8, "CIDADE"}, {14, "TELEFONE"}, {17, "ANOTAÇÃO"}, {13, "NOME"}};
INSTANTIATE_TEST_SUITE_P(
    Sources, ImportToolSameRowsTest,
    ::testing::Values(
        SameRowsCase{"own_database_edge_values", nullptr, "adressenstamm", false, OwnMapping},
        SameRowsCase{"own_database_values_too_long", nullptr, "adressenstamm", true, OwnMapping},
        SameRowsCase{"legacy_typed_columns", "legacy-mdb/nwind.mdb", "Employees", false,
                     Mapping{{0, "EMPLOYEEID"},
                             {2, "REPORTSTO"},
                             {4, "LASTNAME"},
                             {13, "BIRTHDATE"},
                             {14, "HIREDATE"},
                             {17, "NOTES"},
                             {6, "ADDRESS"}}},
        SameRowsCase{"legacy_sorted", "legacy-mdb/nwind.mdb", "Employees", false,
                     Mapping{{0, "EMPLOYEEID"}, {4, "LASTNAME"}, {13, "BIRTHDATE"}}, "LASTNAME"}),
    [](const auto& info) { return std::string(info.param.what); });

namespace {

// A row another program deletes before "Adicionar tudo": behind the row shown, or that row.
struct GoneRowCase {
    const char* what;
    int shown;     // the source row shown at the click
    int deleted;   // the row another program deletes just before it
    int shownThen; // the row shown after the failed run, and its place in the list
    int placeThen;
};
void PrintTo(const GoneRowCase& c, std::ostream* os) {
    *os << c.what;
}
class ImportToolGoneRowTest : public ImportToolStepTest, public ::testing::WithParamInterface<GoneRowCase> {};

} // namespace

// "Adicionar tudo" over a row another program deleted after the rows were listed stores
// nothing and says so, as a step onto that row does: never the other rows without it. The
// list is read again then, so the next "Adicionar tudo" stores the rows still there.
TEST_P(ImportToolGoneRowTest, AddAllOverARowAnotherProgramDeletedStoresNothingThenTheRowsStillThere) {
    const GoneRowCase& c = GetParam();
    const QString src = makeManyAddressDb(work("many.mdb"), 30);
    auto& w = window();
    openSource(w, src, "adressenstamm");
    map(w, {{4, "NOME"}, {8, "CIDADE"}});
    const QString target = newTarget(w, work("novo.mdb"));
    for (int i = 1; i < c.shown; ++i)
        clickOn(w.ctl<CommandButton>("Data1Next"));
    anotherProgramRuns(src, QStringLiteral("DELETE FROM adressenstamm WHERE Nome = 'N%1'").arg(c.deleted));
    dialogs().answerMsgBox(vbOK, "Nenhum registro foi importado");
    clickOn(w.Command9);
    EXPECT_FALSE(app().ended());
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(goneMessages(), 1);
    EXPECT_TRUE(dialogs().last().prompt.contains("apagado por outro programa"))
        << dialogs().last().prompt.toStdString();
    EXPECT_EQ(readRows(target).size(), 0);
    EXPECT_EQ(shownRow(w),
              (QStringList{QStringLiteral("Gravação %1 de 29").arg(c.placeThen), QString::number(c.shownThen),
                           QStringLiteral("N%1").arg(c.shownThen), QStringLiteral("C%1").arg(c.shownThen)}));

    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());
    QStringList stored, expected;
    for (const auto& row : readRows(target))
        stored << row["Nome"].toString() + " " + row["Cidade"].toString();
    for (int i = c.shownThen; i <= 30; ++i)
        if (i != c.deleted)
            expected << QStringLiteral("N%1 C%1").arg(i);
    EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImportToolGoneRowTest,
                         ::testing::Values(GoneRowCase{"a_later_row", 1, 20, 1, 1},
                                           GoneRowCase{"the_row_shown", 3, 3, 4, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

namespace {

// A row of the second block of "Adicionar tudo" that stops the run: how another program
// makes it so, how it takes that away again, and what the message says.
struct SecondBlockStop {
    const char* what;
    bool onSource; // else on the target
    const char* cause;
    const char* removal; // nullptr: nothing to take away, the row is gone for good
    const char* says;
};
void PrintTo(const SecondBlockStop& c, std::ostream* os) {
    *os << c.what;
}
class ImportToolSecondBlockTest : public ImportToolStepTest,
                                  public ::testing::WithParamInterface<SecondBlockStop> {};

} // namespace

// "Adicionar tudo" of more rows than one block holds, stopped by row 5600, in the second
// block: the first block stored, the second undone, the rows of it before 5600 taken one by
// one, and then nothing of the run stays; the progress went on across the step between the
// blocks up to the row before. The next try stores every row there is, in the source's order.
TEST_P(ImportToolSecondBlockTest, AddAllStoppedInTheSecondBlockStoresNothingAndTheNextTryEveryRow) {
    const SecondBlockStop& c = GetParam();
    constexpr int kRows = 6200;
    constexpr int kStop = 5600;
    const QString src = makeManyAddressDb(work("many.mdb"), kRows);
    auto& w = window();
    openSource(w, src, "adressenstamm");
    map(w, {{4, "NOME"}, {8, "CIDADE"}});
    const QString target = newTarget(w, work("novo.mdb"));
    ASSERT_TRUE(plat::db::IndexUpkeep::waitIdle());
    anotherProgramRuns(c.onSource ? src : target, QString::fromUtf8(c.cause));
    QStringList info;
    w.Label4.onChange = [&] {
        if (!w.Label4.caption().isEmpty())
            info << w.Label4.caption();
    };
    dialogs().answerMsgBox(vbOK, "Nenhum registro foi importado");
    clickOn(w.Command9);
    EXPECT_FALSE(app().ended());
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_TRUE(dialogs().last().prompt.contains(QString::fromUtf8(c.says)))
        << dialogs().last().prompt.toStdString();
    EXPECT_EQ(readRows(target).size(), 0);
    EXPECT_EQ(w.TargetRs.recordCount(), 0);
    // A step in the information line is every 62nd row: the last of the first block's, the
    // first ones taken one by one, and none past the row that stopped the run.
    const int left = c.removal ? kRows : kRows - 1;
    for (int done : {4960, 5022, 5580})
        EXPECT_TRUE(info.contains(QStringLiteral("Gravando %1 de %2").arg(done).arg(kRows))) << done;
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.back(), QStringLiteral("Gravando 5580 de %1").arg(kRows));
    EXPECT_EQ(w.Data1.caption(), QStringLiteral("Gravação 1 de %1").arg(left));

    if (c.removal)
        anotherProgramRuns(c.onSource ? src : target, QString::fromUtf8(c.removal));
    info.clear();
    StatementsBegun onTarget(w.TargetDb.rawHandle());
    clickOn(w.Command9);
    EXPECT_TRUE(app().ended());
    EXPECT_EQ(onTarget.count([](const QString& sql) { return sql.startsWith("INSERT INTO"); }), 2)
        << "a statement for each block";
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.back(), QStringLiteral("Gravando %1 de %1").arg(left));
    const auto rows = readRows(target);
    ASSERT_EQ(rows.size(), left);
    int r = 0;
    for (int i = 1; i <= kRows; ++i) {
        if (i == kStop && !c.removal)
            continue;
        const QString stored = rows[r]["Nome"].toString() + " " + rows[r]["Cidade"].toString();
        if (stored != QStringLiteral("N%1 C%1").arg(i)) {
            ADD_FAILURE() << "target row " << r + 1 << " is " << stored.toStdString() << ", not source row "
                          << i;
            break;
        }
        ++r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ImportToolSecondBlockTest,
    ::testing::Values(SecondBlockStop{"source_row_deleted", true,
                                      "DELETE FROM adressenstamm WHERE Nome = 'N5600'", nullptr,
                                      "apagado por outro programa"},
                      SecondBlockStop{"row_the_target_refuses", false,
                                      "CREATE TRIGGER regra BEFORE INSERT ON adressenstamm WHEN NEW.Nome = "
                                      "'N5600' BEGIN SELECT RAISE(ABORT, 'N5600 nao'); END",
                                      "DROP TRIGGER regra", "o registro 5600 da origem foi recusado"}),
    [](const auto& info) { return std::string(info.param.what); });

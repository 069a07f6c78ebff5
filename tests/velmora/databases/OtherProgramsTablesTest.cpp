#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/forms/ScriptedDialogs.h"

#include <QFile>
#include <QProcess>

namespace velmora::test {

using namespace plat::forms;

namespace {

// The system's sqlite3 shell, another program on the file: what it prints, or that it failed.
QString systemShell(const QString& path, const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"),
                                            QStringLiteral(".timeout 20000"), path, sql});
    if (!shell.waitForFinished(-1))
        return QStringLiteral("sqlite3 did not run");
    const QString said =
        QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
    return shell.exitCode() == 0 ? said : QStringLiteral("sqlite3 failed: ") + said;
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The working folder's address file, as another program changed it with the system's sqlite3
// before the address book started on it.
class OtherProgramsFile : public DatabasesTest {
protected:
    QString path() const { return work(QStringLiteral("velmora.mdb")); }
    void startOn(const QString& made) {
        start([&] { ASSERT_EQ(systemShell(path(), made), QString()); });
        ASSERT_EQ(hm().feld(4).text(), "Abel");
    }
    // The shown entry changed and saved.
    void saveAnEdit() {
        openEditAndType();
        click(QStringLiteral("AdresseAendern"));
        EXPECT_EQ(dialogs().pending(), 0);
        EXPECT_NE(hm().AdresseAendern.caption(), "OK") << "the entry was not saved";
    }
    // "Datenbank Compactieren" of the file; what the program says.
    QString compact(const char* says) {
        dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
            st.fileName = path();
            return true;
        });
        dialogs().answerMsgBox(vbOK, QString::fromUtf8(says));
        menu("compactar");
        EXPECT_EQ(dialogs().pending(), 0);
        return dialogs().last().prompt;
    }
};

struct OtherTables {
    const char* what;
    const char* made; // by the other program before the address book opens the file
    const char* read; // by it afterwards
    const char* answer;
};

void PrintTo(const OtherTables& c, std::ostream* os) {
    *os << c.what;
}

class OtherProgramsTables : public OtherProgramsFile, public ::testing::WithParamInterface<OtherTables> {};

} // namespace

// Tables, views and triggers another program added to an address file with the system's
// sqlite3: the address book opens the file, saves an entry into it and compacts it, and that
// program finds all of it whole afterwards.
TEST_P(OtherProgramsTables, StayWholeThroughASaveAndACompaction) {
    const OtherTables& c = GetParam();
    startOn(QString::fromUtf8(c.made));
    saveAnEdit();
    compact("wurde compaktiert.");
    EXPECT_EQ(
        systemShell(path(), QStringLiteral("PRAGMA integrity_check; %1 SELECT group_concat(Nachname) FROM "
                                           "(SELECT Nachname FROM Adressenstamm ORDER BY Nachname);")
                                .arg(QString::fromUtf8(c.read))),
        QStringLiteral("ok\n%1\nBrandt,Neu").arg(QString::fromUtf8(c.answer)));
}
INSTANTIATE_TEST_SUITE_P(
    OtherProgramsFile, OtherProgramsTables,
    ::testing::Values(
        OtherTables{"text index of the older kind",
                    "CREATE VIRTUAL TABLE Notizen USING fts4(Text);"
                    "INSERT INTO Notizen VALUES ('Apfel Kuchen'), ('Birne Kuchen'), ('Apfel allein');",
                    "INSERT INTO Notizen(Notizen) VALUES ('integrity-check');"
                    "SELECT group_concat(rowid) FROM Notizen WHERE Notizen MATCH '(Apfel OR Birne) Kuchen';",
                    "1,2"},
        OtherTables{"spatial index",
                    "CREATE VIRTUAL TABLE Orte USING rtree(id, minX, maxX, minY, maxY);"
                    "INSERT INTO Orte VALUES (1, 0, 10, 0, 10), (2, 20, 30, 20, 30);",
                    "SELECT group_concat(id) FROM Orte WHERE minX <= 25 AND maxX >= 25;", "2"},
        OtherTables{"view and trigger with math functions",
                    "CREATE TABLE Protokoll (Name TEXT, Wert REAL);"
                    "CREATE VIEW Kreis AS SELECT round(pi() * power(2, 2), 2) AS Flaeche;"
                    "CREATE TRIGGER Geaendert AFTER UPDATE OF Nachname ON Adressenstamm BEGIN "
                    "INSERT INTO Protokoll SELECT soundex(new.Nachname), Flaeche + sqrt(16) FROM Kreis; END;",
                    "SELECT DISTINCT Name || ' ' || Wert FROM Protokoll;", "N000 16.57"}),
    [](const auto& info) { return std::to_string(info.index); });

// A table of a module no build of the engine has (another program's own): the address book
// works on the file's entries, and a compaction refuses with words that name the table and
// the module it needs, and leaves the file as it was.
TEST_F(OtherProgramsFile, ATableOfAModuleTheProgramLacksIsNamedWithWhatItNeeds) {
    // Its row in the schema as that program left it: the shell knows the module neither.
    startOn(
        QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('table', 'Karten', "
                       "'Karten', 0, 'CREATE VIRTUAL TABLE Karten USING geopoly(Name)');"));
    saveAnEdit();
    const QByteArray before = bytes(path());
    const QString told = compact("wurde nicht compaktiert");
    EXPECT_TRUE(told.contains("Tabelle Karten") && told.contains("geopoly")) << told.toStdString();
    EXPECT_FALSE(told.contains("Kopie")) << told.toStdString();
    EXPECT_EQ(bytes(path()), before);
}

} // namespace velmora::test

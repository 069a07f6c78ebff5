#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>

namespace velmora::test {

using namespace plat::forms;

namespace {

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

TEST_F(DatabasesTest, CompactionNamesTheTemporaryFileApartFromTheFileAndItsBackup) {
    const struct {
        const char* path;
        const char* temp;
        const char* backup;
    } cases[] = {{"/d/velmora.mdb", "/d/velmor1.mdb", "/d/velmora.bak"},
                 {"/d/ADRESSEN.MDB", "/d/ADRESSE1.mdb", "/d/ADRESSEN.bak"},
                 {"/d/velmor1.mdb", "/d/velmor2.mdb", "/d/velmor1.bak"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DatabaseFiles::temporaryName(c.path), c.temp);
        EXPECT_EQ(DatabaseFiles::backupName(c.path), c.backup);
    }
}

TEST_F(DatabasesTest, CompactionKeepsTheOldFileAsBackupAlsoForTheOpenDatabase) {
    start();
    click("Command3D15"); // the last entry is shown
    ASSERT_EQ(hm().feld(4).text(), "Brandt");
    makeAddressDb(other("x.mdb"), {Row{{"Nachname", "X"}}});
    for (const QString& path : {other("x.mdb"), work("velmora.mdb")}) {
        SCOPED_TRACE(path.toStdString());
        QFile::remove(DatabaseFiles::backupName(path));
        QFile(DatabaseFiles::backupName(path)).open(QIODevice::WriteOnly); // an older backup goes
        const auto before = rowsOf(path, {"Nachname"});
        dialogs().answerCommon(CommonDialogKind::Open, answer(path));
        dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
        menu("compactar");
        EXPECT_EQ(rowsOf(path, {"Nachname"}), before);
        EXPECT_EQ(rowsOf(DatabaseFiles::backupName(path), {"Nachname"}), before);
        EXPECT_FALSE(QFileInfo::exists(DatabaseFiles::temporaryName(path)));
    }
    // The open database is open again on the entry it showed.
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_EQ(hm().feld(4).text(), "Brandt");
    EXPECT_EQ(vm().AddressRs2.recordCount(), 2);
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

} // namespace velmora::test

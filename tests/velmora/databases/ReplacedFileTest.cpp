#include "tests/velmora/databases/DatabasesFixture.h"

#include "tests/support/DamagedDatabase.h"

#include <QFile>

namespace velmora::test {

using namespace plat::forms;

namespace {

// What the user does outside the program: a backup copied over the damaged file, into the
// same file (as a copy over an existing file does), or a new file made under its name.
bool copyOver(const QString& from, const QString& to, bool sameInode) {
    if (!sameInode)
        return QFile::remove(to) && QFile::copy(from, to);
    QFile source(from), target(to);
    return source.open(QIODevice::ReadOnly) && target.open(QIODevice::ReadWrite | QIODevice::Truncate) &&
           target.write(source.readAll()) > 0;
}

} // namespace

// A file the program found damaged is that file as it was: once a sound backup is copied
// over it, "Kompaktieren" takes the sound file.
TEST_F(DatabasesTest, ASoundFileCopiedOverADamagedOneIsCompacted) {
    start();
    const QString backup = other("sicher.mdb");
    makeAddressDb(backup, {Row{{"Nachname", "Gerettet"}}});
    for (const bool sameInode : {true, false}) {
        SCOPED_TRACE(sameInode ? "copied into the file" : "made anew");
        const QString damaged = other(sameInode ? "kaputt.mdb" : "defekt.mdb");
        ASSERT_TRUE(suite::test::makeDamagedAddressDb(damaged));
        dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
            st.fileName = damaged;
            return true;
        });
        dialogs().answerMsgBox(vbOK, "ist beschädigt");
        menu("abrirdmb");
        ASSERT_EQ(vm().DbFileName, "velmora.mdb");

        ASSERT_TRUE(copyOver(backup, damaged, sameInode));
        dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& st) {
            st.fileName = damaged;
            return true;
        });
        dialogs().answerMsgBox(vbOK, "wurde compaktiert.");
        menu("compactar");
        EXPECT_EQ(rowsOf(damaged, {"Nachname"}), QList<QStringList>({{"Gerettet"}}));
    }
}

} // namespace velmora::test

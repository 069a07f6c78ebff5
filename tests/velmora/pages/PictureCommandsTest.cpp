/*
 * Clicks the main window's picture commands: choosing, removing and enlarging an entry's picture,
 * choosing the personal picture, and jumping to the standard entry. Pictures of known pixel size
 * are written first, so that captions can be compared as text and widths in twips, 15 to a pixel.
 * Dialog answers are queued before the click and used in that order; a callback sees what the
 * program put into the dialog and cancels it by returning false.
 */
#include "tests/velmora/pages/PagesFixture.h"

#include "platform/forms/Menu.h"
#include "platform/forms/Screen.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/WinIni.h"
#include "velmora/pages/prever.h"
#include "velmora/settings/config.h"

#include <QDir>
#include <QImage>

namespace velmora::test {

using namespace plat::forms;
using plat::sys::ProgramStarter;

class PictureCommandsTest : public PagesTest {
protected:
    Control& main(const char* name) { return *hm().control(QString::fromLatin1(name)); }
};

TEST_F(PictureCommandsTest, EntryPictureIsChosenOrRemovedDuringAnEdit) {
    picture("alt.png", 40, 20);
    const QString chosen = picture("neu.png", 80, 20);
    openAddresses({{{"Nachname", "Meier"}, {"Telex", "alt.png"}}});
    startEdit();

    // A name in the working folder: the dialog opens there; cancelling keeps the name.
    dialogs().answerMsgBox(vbYes, QStringLiteral("Bilddatei für den aktuellen Eintrag auswählen?"));
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& s) {
        EXPECT_EQ(s.initDir, workDir());
        // The field holds the bare name, but the dialog is given the full path.
        EXPECT_EQ(s.fileName, work("alt.png"));
        return false;
    });
    clickOn(main("Command3D13"));
    EXPECT_EQ(hm().feld(16).text(), "alt.png");

    // One click uses both answers: the question first, then the file dialog.
    dialogs().answerMsgBox(vbYes).answerOpen(chosen);
    clickOn(main("Command3D13"));
    EXPECT_EQ(hm().feld(16).text(), chosen);
    // A blank stands before each number, which makes two after the x.
    EXPECT_EQ(hm().Label16.caption(), " 80 x  20");

    // "No" to choosing leads on to the question about removing.
    dialogs().answerMsgBox(vbNo).answerMsgBox(vbYes, QStringLiteral("Aktuelles Bild entfernen ?"));
    clickOn(main("Command3D13"));
    EXPECT_EQ(hm().feld(16).text(), QString());
    // The removed path can still be read in Text11.
    EXPECT_EQ(hm().Text11.text(), chosen);
    EXPECT_TRUE(hm().Image1.picture().isNull());
    EXPECT_EQ(hm().Label16.caption(), QString());
}

// The compaction shares the main window's file dialog with the picture button: it opens in
// the working folder with no file chosen, not on the picture chosen last.
TEST_F(PictureCommandsTest, CompactionDialogStartsInTheWorkingFolderAfterAPictureWasChosen) {
    // The picture lies in a subfolder, so a folder left over from choosing it would differ from
    // the working folder.
    const QString chosen = programDir() + QStringLiteral("/bilder/neu.png");
    QDir().mkpath(programDir() + QStringLiteral("/bilder"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(chosen));
    openAddresses({{{"Nachname", "Meier"}}});
    startEdit();
    dialogs()
        .answerMsgBox(vbYes, QStringLiteral("Bilddatei für den aktuellen Eintrag auswählen?"))
        .answerOpen(chosen);
    clickOn(main("Command3D13"));
    ASSERT_EQ(hm().feld(16).text(), chosen);

    CommonDialogState asked;
    dialogs().answerCommon(CommonDialogKind::Open, [&](CommonDialogState& s) {
        // Copied out for the checks below. If the dialog never opened, the copy would stay blank
        // and the title check would fail.
        asked = s;
        return false;
    });
    choose(hm().ctl<Menu>(QStringLiteral("compactar")));
    EXPECT_EQ(asked.dialogTitle, QStringLiteral("Datenbank zum compaktieren auswählen"));
    EXPECT_EQ(asked.initDir, workDir());
    EXPECT_EQ(asked.fileName, QString());
}

TEST_F(PictureCommandsTest, EnlargingShowsNaturalSizeOrScreenFit) {
    picture("bild.png", 100, 50);
    openAddresses({{{"Telex", "bild.png"}}});
    auto& pv = forms().get<prever>();
    moveOver(hm().Image1);
    EXPECT_EQ(status(), "Clicken um das Bild zu bearbeiten / Bild vergrössern auf Originalgrösse");
    clickOn(hm().Image1, Qt::LeftButton); // without the option: natural size
    EXPECT_TRUE(pv.isShown());
    // 100 pixels of 15 twips each make a width of 1500.
    EXPECT_NEAR(pv.width(), 100 * 15, 1);
    clickOn(main("SSCommand10")); // the other size
    EXPECT_NEAR(pv.width(), forms().screen().width(), 1);

    // Right button: the picture opens with its registered program after a question.
    ProgramStarter::startRecording();
    plat::sys::WinIni::registerProgram(QStringLiteral("png"), QStringLiteral("/usr/bin/paint"));
    dialogs().answerMsgBox(vbYes, QStringLiteral("Bild bearbeiten ?"));
    clickOn(hm().Image1, Qt::RightButton);
    // Exactly one start is required before the last one is read; on an empty list that read would
    // be invalid.
    ASSERT_EQ(ProgramStarter::recorded().size(), 1);
    EXPECT_EQ(ProgramStarter::recorded().back(),
              (ProgramStarter::Start{"/usr/bin/paint", {work("bild.png")}}));
    ProgramStarter::stopRecording();
}

TEST_F(PictureCommandsTest, PersonalPictureKeepsItsProportionsAndRightClickShowsTheStandardEntry) {
    const QString wide = picture("ich.png", 300, 60);
    // 120 entries, so that both 12 and 120 exist and a number matched only by its beginning would
    // show.
    QList<Row> rows(120);
    rows[11] = {{"Nachname", "Zwölf"}};
    openAddresses(rows);
    dialogs().answerMsgBox(vbYes, QStringLiteral("Persönliches Bild auswählen ?")).answerOpen(wide);
    clickOn(hm().Image2, Qt::LeftButton);
    EXPECT_EQ(hm().Label17.caption(), wide);
    // 300 x 60 pixels are 4500 x 900 twips; a third of that is 1500 x 300, the same 5 to 1.
    EXPECT_NEAR(hm().Image2.width(), 1500, 1);
    EXPECT_NEAR(hm().Image2.height(), 300, 1);

    // A cancelled choice changes nothing.
    dialogs().answerMsgBox(vbYes).cancelCommon(CommonDialogKind::Open);
    clickOn(hm().Image2, Qt::LeftButton);
    EXPECT_EQ(hm().Label17.caption(), wide);

    // A number no entry has, an empty one and one that is no number are all reported.
    const struct {
        const char* standard;
        const char* shown;
        bool missing;
    } cases[] = {{"12", "12", false}, {"0", "12", true},   {"", "12", true},      {"-3", "12", true},
                 {"abc", "12", true}, {"12x", "12", true}, {"120", "120", false}, {"999", "120", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        setConfigText("Text1", -1, QString::fromLatin1(c.standard));
        if (c.missing)
            dialogs().answerMsgBox(vbOK, QStringLiteral("Eintrag exsistiert nicht !"));
        clickOn(hm().Image2, Qt::RightButton);
        EXPECT_EQ(shown(), c.shown);
    }
}

} // namespace velmora::test

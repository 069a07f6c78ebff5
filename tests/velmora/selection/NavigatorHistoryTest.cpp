/*
 * Exercises the navigator window and the history window against the 13-entry fixture table. The
 * navigator tests run on a second recordset that SetUp places in the shared state before the
 * window opens; they search, link entries by number, show pictures and hand an entry to the main
 * window. The history tests work on list files in the working folder, where a file has to be
 * written before the window is loaded again. Dialog answers are queued before the click that
 * raises the dialog.
 */
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "tests/velmora/selection/SelectionFixture.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/HistoryListFile.h"
#include "velmora/selection/replay.h"

#include <QImage>

namespace velmora::test {

using namespace plat::forms;

class Navigator : public SelectionTest {
protected:
    // The navigator works on AddressDb2 and AddressRs2, so both are set before the click that
    // opens it. A failed ASSERT here returns before the empty result is dereferenced, and the test
    // body is then skipped.
    void SetUp() override {
        SelectionTest::SetUp();
        openFixture();
        auto t = vm().AddressDb.openRecordset(vm().AddressTableName);
        ASSERT_TRUE(t);
        vm().AddressDb2 = vm().AddressDb;
        vm().AddressRs2 = *t;
        clickOn(mainCtl("Command3"));
    }
    Aform& nav() { return forms().get<Aform>(); }
    CommandButton& button(const char* name) { return nav().ctl<CommandButton>(QString::fromLatin1(name)); }
};

TEST_F(Navigator, SearchAsYouTypeFindsByTheBeginningOfTheChosenField) {
    ASSERT_TRUE(nav().isShown());
    clickOn(nav().SuchOption(5)); // Nachname
    EXPECT_EQ(nav().NavigatorSearchField, "[Nachname]");
    // "Mei" begins the last names of entries 1 (Meier) and 6 (Meierhof). Brameier in entry 2
    // contains the letters but does not begin with them.
    typeInto(nav().Text1, "Mei");
    EXPECT_EQ(nav().Infolabel(1).caption(), "1"); // Meier before Meierhof, never Brameier
    EXPECT_EQ(nav().Infolabel(5).caption(), "Meier");
    EXPECT_EQ(nav().Infolabel(6).caption(), "Acme");
    clickOn(button("Command3")); // next match
    EXPECT_EQ(nav().Infolabel(1).caption(), "6");
    clickOn(button("Command3")); // none further: back to the entry shown
    EXPECT_EQ(nav().Infolabel(1).caption(), "6");
    // typeInto appends to what the box holds, so the search text is now "Meix", which no name
    // begins with, and the shown entry is cleared.
    typeInto(nav().Text1, "x");
    EXPECT_EQ(nav().Infolabel(1).caption(), "");
    // A quote in the typed text is a character like any other.
    clickOn(nav().SuchOption(11)); // Stadt
    nav().Text1.setText(QString());
    typeInto(nav().Text1, "O'H");
    EXPECT_EQ(nav().Infolabel(1).caption(), "9");
    EXPECT_EQ(nav().Infolabel(6).caption(), "*"); // Firma Null
}

TEST_F(Navigator, LinkNumberBoxesTakeExactlyTheTypedNumber) {
    // Typing appends, so the box reads "1", then "12", then "120". Each state is looked up as a
    // whole number: entry 1, entry 12, and then nothing, because the table ends at 13. A lookup by
    // beginning would already find several entries for "1".
    typeInto(nav().Suchtext(3), "1");
    EXPECT_EQ(nav().FeldA(3).text(), "Anna Meier");
    EXPECT_EQ(nav().feldB(3).caption(), "1");
    typeInto(nav().Suchtext(3), "2");
    EXPECT_EQ(nav().FeldA(3).text(), "Lena Vogel");
    EXPECT_EQ(nav().feldB(3).caption(), "12");
    typeInto(nav().Suchtext(3), "0");
    EXPECT_EQ(nav().FeldA(3).text(), "");
    EXPECT_EQ(nav().feldB(3).caption(), "");
    // A double click into an empty box links the entry the navigator shows.
    clickOn(button("Command12"));
    EXPECT_EQ(nav().Infolabel(1).caption(), "13");
    doubleClickOn(nav().Suchtext(2));
    EXPECT_EQ(nav().Suchtext(2).text(), "13");
    EXPECT_EQ(nav().FeldA(2).text(), "Moritz Engel");
    moveOver(nav().Suchtext(3));
    EXPECT_EQ(nav().Label2.caption(), "Doppelklick um den aktuellen Eintrag hinzuzufügen  3");
}

TEST_F(Navigator, ConnectedButtonFollowsTheLinkRowsAndSwitchesTheMainWindow) {
    // Typing 12 creates the link in row 4. The click on that row's number then shows entry 12 in
    // the navigator and makes Command6 the button that activates it.
    typeInto(nav().Suchtext(4), "12");
    clickOn(nav().feldB(4));
    EXPECT_EQ(nav().Command6.caption(), "Eintrag: 12 aktivieren");
    EXPECT_TRUE(nav().Command6.enabled());
    EXPECT_EQ(nav().Infolabel(1).caption(), "12");
    clickOn(nav().Command6);
    EXPECT_EQ(shown(), "12");
    // Entry 12 has no links of its own: the button no longer names one.
    EXPECT_EQ(nav().Command6.caption(), "Conected");
    EXPECT_FALSE(nav().Command6.enabled());
    // After the jump to entry 12, this brings the navigator back to the first entry, and Command8
    // makes the main window follow it.
    clickOn(button("Command9"));
    clickOn(nav().Command8);
    EXPECT_EQ(shown(), "1");
}

TEST_F(Navigator, TheEightyCharacterLimitHoldsForTypingOnly) {
    const QString stored(100, QLatin1Char('s'));
    // Text set by the program may exceed the limit, so a stored value of 100 characters is not cut
    // when it is loaded.
    nav().FeldA(5).setText(stored);
    EXPECT_EQ(nav().FeldA(5).text(), stored);
    nav().FeldA(5).setText(QString(79, QLatin1Char('a')));
    // 79 characters leave room for one more: "b" is accepted as the 80th, "c" and "d" are dropped.
    typeInto(nav().FeldA(5), "bcd");
    EXPECT_EQ(nav().FeldA(5).text(), QString(79, QLatin1Char('a')) + "b");
}

TEST_F(Navigator, PicturesFitTheAreaAndAMissingOneShowsNone) {
    // The first two cases keep their 2:1 shape and end at width 3180: 6360 x 3180 is halved, 1590
    // x 795 is doubled. A picture without width gives an empty size instead of a division by zero.
    const struct {
        double w, h, fw, fh;
    } cases[] = {{6360, 3180, 3180, 1590}, {1590, 795, 3180, 1590}, {0, 100, 0, 0}};
    for (const auto& c : cases) {
        const QSizeF s = Aform::fittedSize(c.w, c.h);
        EXPECT_NEAR(s.width(), c.fw, 0.5);
        EXPECT_NEAR(s.height(), c.fh, 0.5);
    }
    // Here the height is the tighter bound. Fitting by width alone would leave 3180 x 6360 as it
    // is, so the height must come down to 2484 or less, with the width at half of it.
    const QSizeF tall = Aform::fittedSize(3180, 6360);
    EXPECT_LE(tall.height(), 2484.0);
    EXPECT_NEAR(tall.width() * 2, tall.height(), 1.0);

    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(work("p.png")));
    // This is the navigator's own recordset. Each record is edited and updated before moving on;
    // the first gets the path of a real picture, the second a path with no file behind it.
    auto& rs = vm().AddressRs2;
    rs.moveFirst();
    rs.edit();
    rs.setValue(QStringLiteral("Telex"), work("p.png"));
    rs.update();
    rs.moveNext();
    rs.edit();
    rs.setValue(QStringLiteral("Telex"), work("missing.png"));
    rs.update();
    clickOn(button("Command9"));
    EXPECT_FALSE(nav().Image1.picture().isNull());
    EXPECT_NEAR(nav().Image1.width(), 3180, 15);
    // The step to the second entry must also remove the first entry's picture, not just fail to
    // load a new one.
    clickOn(button("Command11"));
    EXPECT_TRUE(nav().Image1.picture().isNull());
}

TEST_F(Navigator, SizesAndTheStoredPlace) {
    moveOver(nav().Command7);
    EXPECT_EQ(nav().Label2.caption(), "Fenster vergrössern");
    clickOn(nav().Command7);
    EXPECT_DOUBLE_EQ(nav().width(), Aform::kLargeWidth);
    // The hint is set as the mouse moves over the button, so the pointer has to pass over it again
    // after the size has changed.
    moveOver(nav().Command7);
    EXPECT_EQ(nav().Label2.caption(), "Fenster verkleinern");
    nav().move(600, 900);
    clickOn(nav().Command1);
    EXPECT_FALSE(nav().isShown());
    EXPECT_DOUBLE_EQ(nav().width(), Aform::kCompactWidth);
    // move takes left before top, while the settings hold top (126) before left (127), so 600, 900
    // is stored as "900", "600". Closing also returns the window to its compact width.
    EXPECT_EQ(vm().Settings[126], "900");
    EXPECT_EQ(vm().Settings[127], "600");
}

class History : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        openFixture();
    }
    // The window reads lastuser.dat while loading, so it is unloaded first; otherwise get would
    // hand back the form with its old list.
    replay& reload() {
        forms().unload<replay>();
        return forms().get<replay>();
    }
};

TEST_F(History, FileLayoutIsNumbersMarkerAndFixedDate) {
    ASSERT_TRUE(HistoryListFile::write(work("a.dat"), {7, -3, 12}, fixedNow()));
    // Each number has a line of its own, negative ones included. The marker "D" separates the
    // numbers from the quoted date, which is written month first.
    EXPECT_EQ(bytes("a.dat"), QByteArray("7\r\n-3\r\n12\r\n\"D\"\r\n\"03-14-2026 10:30:00\"\r\n"));
    ASSERT_TRUE(HistoryListFile::write(work("e.dat"), {}, fixedNow()));
    EXPECT_EQ(bytes("e.dat"), QByteArray("\"D\"\r\n\"03-14-2026 10:30:00\"\r\n"));
    EXPECT_TRUE(HistoryListFile::read(work("e.dat")).isEmpty());

    QByteArray many;
    for (int i = 1; i <= 150; ++i)
        many += QByteArray::number(i) + "\r\n";
    // Reading stops at 100 numbers or at the marker, whichever comes first: 150 lines give 100,
    // and a 5 behind the marker is not counted. A last line without a line end still counts, and
    // so does a line holding just a quote.
    const struct {
        QByteArray bytes;
        int count;
    } cases[] = {{many + "\"D\"\r\n", 100}, {"5\r\n6", 2}, {"\"D\"\r\n5\r\n", 0}, {"5\r\n\"", 2}};
    for (const auto& c : cases) {
        writeBytes("x.dat", c.bytes);
        EXPECT_EQ(HistoryListFile::read(work("x.dat")).size(), c.count) << c.bytes.left(20).constData();
    }
}

TEST_F(History, LoadingShowsEachNumberExactlyAndClicksJump) {
    writeBytes("lastuser.dat", "1\r\n2\r\n99\r\nabc\r\n12\r\n\"D\"\r\n\"03-14-2026 10:30:00\"\r\n");
    replay& w = reload();
    // The five lines before the marker all become rows, including 99, which has no entry, and
    // "abc", which is no number and gets 0 as its item data.
    ASSERT_EQ(w.Schnelleauswahlliste.listCount(), 5);
    EXPECT_EQ(w.Schnelleauswahlliste.list(0), "1\tAcme\tAnna\tMeier");
    EXPECT_EQ(w.Schnelleauswahlliste.list(1), "2\t------------------------");
    EXPECT_EQ(w.Schnelleauswahlliste.list(2), "99\t(kein Eintrag)");
    EXPECT_EQ(w.Schnelleauswahlliste.itemData(3), 0);
    EXPECT_EQ(w.Schnelleauswahlliste.itemData(4), 12);
    EXPECT_FALSE(w.Command5.enabled());
    w.show();
    clickRow(w.Schnelleauswahlliste, 4);
    EXPECT_EQ(shown(), "12");
    // Entry 1 was shown before the jump, so it moves to dataold.
    EXPECT_EQ(hm().dataold.caption(), "1");
    // A number without entry leaves the main window and dataold as they were.
    clickRow(w.Schnelleauswahlliste, 2);
    EXPECT_EQ(shown(), "12");
    EXPECT_EQ(hm().dataold.caption(), "1");
    // The row of 99 is still selected from the failed jump. Removing it leaves four rows and no
    // selection, which disables the button again.
    clickOn(w.Command5);
    EXPECT_EQ(w.Schnelleauswahlliste.listCount(), 4);
    EXPECT_FALSE(w.Command5.enabled());
}

TEST_F(History, CancelledDialogsAndRefusedOverwriteChangeNothing) {
    writeBytes("lastuser.dat", "1\r\n\"D\"\r\n");
    replay& w = reload();
    dialogs().cancelCommon(CommonDialogKind::Open);
    clickOn(w.Command3D5);
    EXPECT_EQ(w.Schnelleauswahlliste.listCount(), 1);
    dialogs().cancelCommon(CommonDialogKind::Save);
    clickOn(w.Command3D2);
    writeBytes("keep.dat", "old");
    // The two answers are used in order: first the file name, then the question about overwriting.
    // With No, the file must keep its old bytes.
    dialogs().answerSave(work("keep.dat")).answerMsgBox(vbNo, "Bestehende Datei überschreiben");
    clickOn(w.Command3D2);
    EXPECT_EQ(bytes("keep.dat"), "old");
    dialogs().answerSave(work("keep.dat")).answerMsgBox(vbYes, "Bestehende Datei überschreiben");
    clickOn(w.Command3D2);
    // The date line follows the marker; comparing the beginning alone keeps the check independent
    // of it.
    EXPECT_TRUE(bytes("keep.dat").startsWith("1\r\n\"D\"\r\n"));
    dialogs().answerMsgBox(vbNo, "Gesamte Verlaufsliste");
    clickOn(w.Command3d4);
    EXPECT_EQ(w.Schnelleauswahlliste.listCount(), 1);
    dialogs().answerMsgBox(vbYes, "Gesamte Verlaufsliste");
    clickOn(w.Command3d4);
    EXPECT_EQ(w.Schnelleauswahlliste.listCount(), 0);
}

TEST_F(History, CloseStoresTheGeometryAndEscapeOnlyHides) {
    replay& w = forms().get<replay>();
    w.show();
    w.move(300, 400, 6000, 5500);
    clickOn(w.Command3D6);
    EXPECT_FALSE(w.isShown());
    // Stored as top, left, height, width, while move takes left, top, width, height.
    EXPECT_EQ(vm().Settings[114], "400");
    EXPECT_EQ(vm().Settings[115], "300");
    EXPECT_EQ(vm().Settings[116], "5500");
    EXPECT_EQ(vm().Settings[117], "6000");
    w.show();
    w.move(100, 100, 3000, 3000);
    EXPECT_DOUBLE_EQ(w.width(), 5000);
    typeKey(w.Schnelleauswahlliste, Qt::Key_Escape);
    EXPECT_FALSE(w.isShown());
    // Escape hid the window at top 100, yet the setting still holds the 400 from the close button.
    EXPECT_EQ(vm().Settings[114], "400");
}

} // namespace velmora::test

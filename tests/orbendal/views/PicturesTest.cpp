/*
 * Checks the picture of a day from choosing it to viewing it, and the buttons that fill the screen
 * with the main window. Two tests call the rules for the dialog's start and the viewer's size
 * directly. The others share a started planner with one day that has a picture and one that has
 * none, and drive it by clicks and keys. A chosen path goes into Feld(3) first and reaches the
 * file when the edit is stored; the viewer Form4 shows the picture of the current day. Answers to
 * dialogs are queued before the click that opens them.
 */
#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/views/DayPicture.h"
#include "orbendal/views/Form4.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;

TEST(DayPictureRules, TheDialogStartsAtTheStoredPictureWhateverItsForm) {
    const QString work = QStringLiteral("/w");
    const struct {
        const char* stored;
        const char* file;
        const char* folder;
        // The expected index depends on the case of the ending: .BMP, .WMF, .ICO and .JPG give 1
        // to 4, while .jpg and .ico give 0. With nothing stored it is 1, and the folder is the
        // working one.
        int filter;
    } cases[] = {
        {"", "", "/w", 1},
        {"C:\\Bilder\\foto.jpg", "C:\\Bilder\\foto.jpg", "C:\\Bilder", 0},
        {"D:\\BILDER\\FOTO.JPG", "D:\\BILDER\\FOTO.JPG", "D:\\BILDER", 4},
        {"x:\\a.ico", "x:\\a.ico", "x:", 0},
        {"\\\\server\\teil\\a.BMP", "\\\\server\\teil\\a.BMP", "\\\\server\\teil", 1},
        {"/home/u/p.ICO", "/home/u/p.ICO", "/home/u", 3},
        {"foto.WMF", "/w/foto.WMF", "/w", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto d = DayPicture::dialogStart(QString::fromLatin1(c.stored), work);
        EXPECT_EQ(d.fileName, c.file);
        EXPECT_EQ(d.folder, c.folder);
        EXPECT_EQ(d.filterIndex, c.filter);
    }
}

TEST(DayPictureRules, TheViewerFitAlwaysEnds) {
    // Filling the width of 2100 would give a height of 3150, more than 3100. The expected size is
    // that one cut twice by 1 percent: 3150, 3118.5, 3087.3.
    QSizeF s = Form4::fitSize({2000, 3000}, {2100, 3100}, 0);
    EXPECT_NEAR(s.width(), 2058.21, 0.01);
    EXPECT_NEAR(s.height(), 3087.31, 0.01);
    s = Form4::fitSize({3000, 2000}, {3100, 2100}, 0);
    EXPECT_NEAR(s.width(), 3100, 0.01);
    EXPECT_NEAR(s.height(), 2066.67, 0.01);
    // The third value exceeds the box height of 2100, so no height can fit; the call must still
    // return, with next to nothing left. A picture of size zero must come back as zero too.
    EXPECT_LE(Form4::fitSize({3000, 2000}, {3100, 2100}, 5000).height(), 1.0) << "a box below the window";
    EXPECT_EQ(Form4::fitSize({0, 0}, {3100, 2100}, 0), QSizeF(0, 0));
}

class PicturesTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        ASSERT_TRUE(wide.save(work("breit.bmp")));
        QFile bad(work("kaputt.jpg"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("no picture");
        bad.close();
        // The rows must be in the file before the planner starts, because it reads its days then.
        makeRows({{"10.03.2026", "Mit Bild", "1000000", "", "08:00:00", {}, work("breit.bmp")},
                  {"12.03.2026", "Ohne Bild", "1000000", ""}});
        startPlanner();
    }
    // Queues the answers in the order the click asks for them: the question, the file dialog, then
    // the message if one is expected.
    void choosePicture(const QString& file, const char* thenSaid = nullptr) {
        dialogs().answerMsgBox(vbYes, "Bild für den aktuellen tag suchen");
        dialogs().answerOpen(file);
        if (thenSaid)
            dialogs().answerMsgBox(vbOK, QString::fromUtf8(thenSaid));
        clickOn(hm().desenho);
    }
};

TEST_F(PicturesTest, WhileEditingThePictureButtonChoosesOrRemovesThePicture) {
    auto& w = hm();
    clickOn(w.desenho);
    EXPECT_TRUE(forms().get<mesviewer>().isShown()) << "browsing, the button opens the month overview";
    forms().get<mesviewer>().hide();

    typeKey(w.Bemerkung, Qt::Key_F3);
    ASSERT_TRUE(w.editOpen());
    // Equal cache keys mean both controls hold the same pixmap, so the button has changed its face
    // for the edit.
    EXPECT_EQ(w.desenho.picture().cacheKey(), w.Bildbild.picture().cacheKey());
    dialogs().answerMsgBox(vbYes, "Bild für den aktuellen tag suchen");
    dialogs().cancelCommon(plat::forms::CommonDialogKind::Open);
    clickOn(w.desenho);
    EXPECT_EQ(w.Feld(3).text(), "") << "a cancelled dialog changes nothing";
    EXPECT_EQ(dialogs().asked().back().state.initDir, workDir());

    // kaputt.jpg has a picture's ending but holds text, so the ending alone does not get a file
    // accepted.
    for (const char* unreadable : {"kaputt.jpg", "bild.wmf"}) {
        SCOPED_TRACE(unreadable);
        choosePicture(work(QString::fromLatin1(unreadable)), "Das Bild kann nicht gelesen werden");
        EXPECT_EQ(w.Feld(3).text(), "");
    }
    choosePicture(work("breit.bmp"));
    EXPECT_EQ(w.Feld(3).text(), work("breit.bmp"));
    EXPECT_TRUE(w.Image1.visible());
    EXPECT_LE(w.Image1.width(), w.Panel3D4.width());
    EXPECT_NEAR(w.Image1.width() / w.Image1.height(), 2.0, 0.02);
    // F3 opened the edit and now stores it; the path lands in the column Departamento and the
    // button gets its calendar face back.
    typeKey(w.Bemerkung, Qt::Key_F3);
    EXPECT_EQ(stored("14.03.2026", "Departamento"), work("breit.bmp"));
    EXPECT_EQ(w.desenho.picture().cacheKey(), w.Bildcalendario.picture().cacheKey());

    typeKey(w.Bemerkung, Qt::Key_F3);
    // Declining the search leads to the second question, whether to remove the picture. The
    // removal clears the field of the open edit, so Escape can still bring the stored path back.
    dialogs().answerMsgBox(vbNo, "Bild für den aktuellen tag suchen");
    dialogs().answerMsgBox(vbYes, "Aktuelles Bild entfernen");
    clickOn(w.desenho);
    EXPECT_EQ(w.Feld(3).text(), "");
    EXPECT_FALSE(w.Image1.visible());
    typeKey(w.Bemerkung, Qt::Key_Escape);
    EXPECT_EQ(w.Feld(3).text(), work("breit.bmp")) << "cancelling the edit shows the stored picture";
}

TEST_F(PicturesTest, TheViewerShowsThePictureAtItsSizeOrFittedAndFollowsTheDay) {
    auto& w = hm();
    clickOn(w.Command3D16);
    ASSERT_EQ(w.Feld(3).text(), work("breit.bmp"));
    clickOn(w.Image1);
    auto& v = forms().get<Form4>();
    ASSERT_TRUE(v.isShown());
    EXPECT_EQ(v.left(), 0);
    EXPECT_EQ(v.top(), 0);
    // One pixel is 15 units: 200 by 100 pixels make 3000 by 1500, and the viewer adds 100 units
    // each way.
    EXPECT_EQ(v.width(), 3100);
    EXPECT_EQ(v.height(), 1600);
    EXPECT_EQ(v.Image1.width(), 3000) << "its own size without Scale image";
    // What is drawn: the whole red picture in the corner, the black margin right and below,
    // no frame and no title.
    EXPECT_EQ(v.caption(), "");
    const QImage drawn = v.clientArea()->grab().toImage();
    ASSERT_GE(drawn.width(), 205);
    ASSERT_GE(drawn.height(), 105);
    for (const QPoint at : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99)})
        EXPECT_EQ(drawn.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    // The margin of 100 units is a little over 6 pixels, so column 203 and row 103 lie just
    // outside the picture.
    for (const QPoint at : {QPoint(203, 50), QPoint(100, 103), QPoint(203, 103)})
        EXPECT_EQ(drawn.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();

    dragOn(v.Image1, QPoint(10, 5));
    EXPECT_EQ(v.Image1.left(), 150);
    EXPECT_EQ(v.Image1.top(), 75);
    // F2 hides the viewer without unloading it, which is why the dragged place survives until the
    // next click on the picture.
    typeKey(v.Image1, Qt::Key_F2);
    EXPECT_FALSE(v.isShown());
    clickOn(forms().get<Styles>().Check1);
    clickOn(w.Image1);
    EXPECT_TRUE(v.isShown());
    EXPECT_EQ(v.Image1.left(), 150) << "hidden, the viewer kept the dragged place";
    EXPECT_TRUE(v.Image1.stretch());

    clickOn(w.EinznachHinten);
    EXPECT_EQ(v.width(), 5000) << "a day without a picture: an empty viewer";
    EXPECT_EQ(v.height(), 4000);
    EXPECT_TRUE(v.Image1.picture().isNull());
    dialogs().answerMsgBox(vbOK, "Tastaturbelegung");
    typeKey(v.Image1, Qt::Key_F1);
    doubleClickOn(v.Image1);
    // Asked of forms() and not of v, because the double click has unloaded the viewer that v
    // refers to.
    EXPECT_FALSE(forms().isLoaded<Form4>());
}

TEST_F(PicturesTest, TheWindowSizeButtonsFillTheScreenAndGiveThePlaceBack) {
    auto& w = hm();
    const QRectF place(w.left(), w.top(), w.width(), w.height());
    clickOn(w.Image12);
    EXPECT_EQ(QRectF(w.left(), w.top(), w.width(), w.height()), place) << "nothing to restore before a fill";
    moveOver(w.Image11);
    EXPECT_EQ(w.Panel3D3.caption(), "Maximizar janela");
    EXPECT_EQ(w.Image11.picture().cacheKey(), w.Image16.picture().cacheKey());
    // The highlight of Image11 goes when the pointer moves over other controls, so the moves come
    // before the check.
    moveOver(w.Command3D9);
    moveOver(w.Panel3D2);
    EXPECT_EQ(w.Image11.picture().cacheKey(), w.Image17.picture().cacheKey());
    clickOn(w.Image11);
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.top(), 0);
    EXPECT_EQ(w.width(), forms().screen().width());
    EXPECT_FALSE(w.Image11.visible());
    clickOn(w.Image12);
    EXPECT_EQ(QRectF(w.left(), w.top(), w.width(), w.height()), place);
    EXPECT_TRUE(w.Image11.visible());
    EXPECT_FALSE(w.Image12.visible());
}

} // namespace orbendal::test

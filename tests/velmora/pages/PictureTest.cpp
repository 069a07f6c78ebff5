#include "tests/velmora/pages/PagesFixture.h"

#include "platform/forms/Screen.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/pages/PictureFit.h"
#include "velmora/pages/prever.h"

namespace velmora::test {

using plat::forms::vbModeless;

TEST(PictureFitTest, WidthFirstScalesThenShrinksByStepsUntilTheLimitHolds) {
    const struct {
        QSizeF size;
        double target;
        PictureFit::Limit limit;
        QSizeF expected;
    } cases[] = {
        // A 4:3 picture in the about box ends after 45 steps.
        {{640 * 15, 480 * 15}, 2970, {2160, 1425}, {1889.6, 1417.2}},
        // Small pictures grow to the target width when nothing limits them.
        {{300, 150}, 3000, {0, 5000}, {3000, 1500}},
        // A limit that is not positive shrinks nothing.
        {{1000, 4000}, 1000, {0, 0}, {1000, 4000}},
        {{1000, 4000}, 1000, {0, -200}, {1000, 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const QSizeF s = PictureFit::widthFirst(c.size, c.target, c.limit);
        EXPECT_NEAR(s.width(), c.expected.width(), 1);
        EXPECT_NEAR(s.height(), c.expected.height(), 1);
    }
    // A limit of a fraction of a twip would take thousands of steps: capped.
    const QSizeF tiny = PictureFit::widthFirst({1000, 1000}, 1000, {0, 1e-9});
    EXPECT_GT(tiny.height(), 0);
}

TEST(PictureFitTest, WithinNeverEnlargesAndKeepsTheProportions) {
    const QSizeF box(1500, 1200);
    EXPECT_EQ(PictureFit::within({600, 300}, box), QSizeF(600, 300));
    EXPECT_EQ(PictureFit::within({3000, 1500}, box), QSizeF(1500, 750));
    EXPECT_EQ(PictureFit::within({1200, 2400}, box), QSizeF(600, 1200));
    EXPECT_EQ(PictureFit::sizeText({640 * 15, 480 * 15}), " 640 x  480");
}

TEST_F(PagesTest, EntryPictureIsFittedToItsFrameWithItsSizeBelowIt) {
    picture("quer.png", 400, 100);
    picture("hoch.jpg", 100, 400, "JPEG");
    openAddresses({{{"Telex", "quer.png"}},
                   {{"Telex", "hoch.jpg"}},
                   {{"Telex", "C:\\Bilder\\fehlt.jpg"}},
                   {{"Telex", work("kaputt.png")}}});
    QFile broken(work("kaputt.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    hm().setHeight(9000);
    showEntry(1);
    auto& panel = hm().Panel3D2;

    EXPECT_EQ(hm().Label16.caption(), " 400 x  100");
    EXPECT_NEAR(hm().Image1.width(), panel.width() - 48, 1);
    EXPECT_NEAR(hm().Image1.height(), (panel.width() - 48) / 4, 1);
    EXPECT_TRUE(hm().Image1.stretch());
    EXPECT_NEAR(hm().Label16.top(), hm().Image1.top() + hm().Image1.height(), 1);

    showEntry(2); // too tall for the frame: shrunk below its height less 200
    EXPECT_EQ(hm().Label16.caption(), " 100 x  400");
    EXPECT_LE(hm().Image1.height(), panel.height() - 200);
    EXPECT_NEAR(hm().Image1.width() * 4, hm().Image1.height(), 40);

    for (int entry : {3, 4}) { // a missing old path, a file that is no picture
        SCOPED_TRACE(entry);
        showEntry(entry);
        EXPECT_TRUE(hm().Image1.picture().isNull());
        EXPECT_EQ(hm().Label16.caption(), QString());
    }
}

TEST_F(PagesTest, PreviewFollowsBrowsingAndClosesWithoutAPicture) {
    picture("a.png", 200, 100);
    picture("b.png", 50, 100);
    openAddresses({{{"Telex", "a.png"}}, {{"Telex", "b.png"}}, {{"Nachname", "ohne"}}});
    tick("SSCheck9", true);
    showEntry(1);
    auto& pv = forms().get<prever>();
    ASSERT_TRUE(pv.isShown());
    const double screenWidth = forms().screen().width();
    EXPECT_NEAR(pv.width(), screenWidth, 1);
    EXPECT_EQ(pv.left(), 0);

    clickOn(pv.Label1); // ">"
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(hm().dataold.caption(), "1");
    EXPECT_TRUE(pv.isShown());
    EXPECT_LE(pv.height(), forms().screen().height());

    clickOn(pv.Label1); // to an entry without a picture: the preview closes
    EXPECT_EQ(shown(), "3");
    EXPECT_FALSE(pv.isShown());
    EXPECT_TRUE(pv.Image1.picture().isNull());

    clickOn(pv.Label1); // past the end: the last entry again
    EXPECT_EQ(shown(), "3");
    clickOn(pv.Label2);
    clickOn(pv.Label2);
    clickOn(pv.Label2);
    EXPECT_EQ(shown(), "1");

    // While an entry is open for input the buttons do nothing.
    startEdit();
    clickOn(pv.Label1);
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
}

TEST_F(PagesTest, PreviewClosesByKeyRightButtonAndCross) {
    picture("a.png", 200, 100);
    openAddresses({{{"Telex", "a.png"}}});
    tick("SSCheck9", true);
    auto& pv = forms().get<prever>();
    const auto reopen = [&] {
        showEntry(1);
        ASSERT_TRUE(pv.isShown());
        ASSERT_FALSE(pv.Image1.picture().isNull());
    };
    reopen();
    typeKey(pv, Qt::Key_Escape);
    EXPECT_FALSE(pv.isShown());
    reopen();
    pressOn(pv.Image1, Qt::RightButton);
    EXPECT_FALSE(pv.isShown());
    releaseOn(pv.Image1, Qt::RightButton);
    reopen();
    // The hover effect flips the colour and makes the text bold.
    moveOver(pv.Label4);
    EXPECT_TRUE(pv.Label4.fontBold());
    clickOn(pv.Label3);
    EXPECT_FALSE(pv.isShown());
    EXPECT_TRUE(pv.Image1.picture().isNull());
}

} // namespace velmora::test

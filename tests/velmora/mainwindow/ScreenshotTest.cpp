#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "velmora/mainwindow/MainWindowResize.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace velmora::test {

using namespace plat::forms;

namespace {

// Where the control table puts a box inside the entry panel, in pixels of the client area
// (15 twips a pixel) once the window is laid out at the minimum size.
struct Place {
    const char* control;
    double left, top; // twips within the entry panel
};
const Place kBoxes[] = {{"feld(0)", 1125, 72},    {"feld(4)", 1125, 990}, {"feld(13)", 6200, 72},
                        {"feld(18)", 6200, 3915}, {"Partido", 6200, 360}, {"Bemerkung", 30, 4680}};
const Place kCaptions[] = {
    {"beschreibung(0)", 24, 72}, {"beschreibung(4)", 30, 990}, {"beschreibung(13)", 5300, 72}};

int brightness(QRgb p) {
    return (qRed(p) + qGreen(p) + qBlue(p)) / 3;
}

} // namespace

TEST_F(MainWindowTest, RenderedWindowShowsBoxesAndCaptionsWhereTheTableSaysAndTheEntry) {
    openAddresses({{{"Nachname", "Adler"}, {"Vorname", "Anna"}, {"Firma", "Adler & Co."}}});
    hm().move(0, 0, 12000, 10700);
    MainWindowResize::layoutPass(hm());
    hm().show();
    ASSERT_EQ(hm().feld(4).text(), "Adler");
    const QImage shot = hm().clientArea()->grab().toImage();
    // For a person to look at; never into the folder the test runs in, which may be the tree.
    shot.save(QDir::temp().filePath(QStringLiteral("mainwindow-shot.png")));
    const QPoint panel =
        hm().ctl<Control>(QStringLiteral("SSPanel2")).widget()->mapTo(hm().clientArea(), QPoint());
    EXPECT_NEAR(panel.x(), 1995 / 15.0, 2);
    for (const Place& p : kBoxes) {
        SCOPED_TRACE(p.control);
        QWidget* w = hm().control(QString::fromLatin1(p.control))->widget();
        const QPoint at = w->mapTo(hm().clientArea(), QPoint());
        EXPECT_NEAR(at.x(), panel.x() + p.left / 15, 2);
        EXPECT_NEAR(at.y(), panel.y() + p.top / 15, 2);
        // The box's inside is drawn in its light background.
        EXPECT_GT(brightness(shot.pixel(at.x() + w->width() - 4, at.y() + w->height() / 2)), 200);
    }
    for (const Place& p : kCaptions) {
        SCOPED_TRACE(p.control);
        QWidget* w = hm().control(QString::fromLatin1(p.control))->widget();
        const QPoint at = w->mapTo(hm().clientArea(), QPoint());
        EXPECT_NEAR(at.x(), panel.x() + p.left / 15, 2);
        EXPECT_NEAR(at.y(), panel.y() + p.top / 15, 2);
        // A caption shows text: some pixels differ from the panel behind it.
        const QRgb back = shot.pixel(at.x() + w->width() - 2, at.y() + 1);
        int differing = 0;
        for (int x = at.x(); x < at.x() + w->width() / 2; ++x)
            for (int y = at.y(); y < at.y() + w->height(); ++y)
                differing += shot.pixel(x, y) != back;
        EXPECT_GT(differing, 10);
    }
}

} // namespace velmora::test

/*
 * Checks how windows and controls translate the old units, colours, fonts and pointers into their
 * Qt counterparts. The tests take a Testmaske from forms(), change it through setters or by
 * property name, and compare both the value read back and what the Qt widget shows. The two may
 * differ: the property keeps the number as given, while the widget gets whole pixels or a resolved
 * colour.
 */
#include "Testmaske.h"
#include "tests/support/TestBase.h"

#include "platform/forms/Application.h"
#include "platform/forms/Clipboard.h"
#include "platform/print/Surface.h"

#include <QApplication>
#include <QScreen>

namespace plat::forms::test {
namespace {

class Units : public suite::test::TestBase {};

TEST_F(Units, TwipsAreFifteenAPixelAndReadBackExactly) {
    Testmaske& w = forms().get<Testmaske>();
    TextBox& t = w.Text1;
    EXPECT_EQ(t.widget()->geometry(), QRect(8, 8, 200, 20));
    // In pixels 1234 / 15 is 82.27 and 301 / 15 is 20.07, so the widget lands on 82 and 20 while
    // the properties keep 1234 and 301.
    t.move(1234, 30, 1500, 301);
    EXPECT_DOUBLE_EQ(t.left(), 1234); // not rounded to pixels
    EXPECT_EQ(t.get("Height"), 301.0);
    EXPECT_EQ(t.widget()->geometry(), QRect(82, 2, 100, 20));
    EXPECT_DOUBLE_EQ(w.scaleWidth(), 9000);
    // 4620 twips less the frame's 120 leave 4500, which is 300 pixels. QWidget::width() is named
    // in full because Form has a width() of its own, in twips.
    w.set("Width", 4500 + 120); // the outer width: a sizable frame of 4 pixels a side
    EXPECT_EQ(w.QWidget::width(), 300);
    Zweitmaske& fixed = forms().get<Zweitmaske>(); // a dialog border: only code sizes it
    // Here the frame takes 3 pixels a side, 90 twips, so 6000 twips or 400 pixels remain; minimum
    // and maximum must move along with the new size.
    fixed.setWidth(6000 + 90);
    EXPECT_EQ(fixed.QWidget::width(), 400);
    EXPECT_EQ(fixed.minimumWidth(), 400);
    EXPECT_EQ(fixed.maximumWidth(), 400);
    EXPECT_DOUBLE_EQ(forms().screen().width(), QApplication::primaryScreen()->geometry().width() * 15.0);
}

TEST_F(Units, ColoursAreOldNumbersAndSystemColoursStayAsGiven) {
    Testmaske& w = forms().get<Testmaske>();
    struct Case {
        OleColor number;
        QColor shown;
    } cases[] = {
        {RGB(255, 0, 0), QColor(255, 0, 0)},
        {0x808000, QColor(0, 0x80, 0x80)}, // dark cyan: blue and green
        {vbButtonFace, QApplication::palette().color(QPalette::Button)},
        {vbWindowText, QApplication::palette().color(QPalette::Text)},
        {qint64(qint32(0x80000005)), QApplication::palette().color(QPalette::Base)}, // as a negative number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(toQColor(c.number), c.shown);
        w.Label1.setBackColor(c.number);
        // The number must come back unchanged, also the negative one: 0x80000005 as a signed
        // 32-bit value is -2147483643.
        EXPECT_EQ(w.Label1.get("BackColor").toLongLong(), c.number);
        EXPECT_EQ(w.Label1.widget()->palette().color(QPalette::Window), c.shown);
    }
    // Red is the lowest byte and blue the highest: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(QBColor(1), 0x800000);
    EXPECT_EQ(QBColor(12), 0x0000FF);
}

TEST_F(Units, FontNamesAreKeptAsGiven) {
    Testmaske& w = forms().get<Testmaske>();
    w.Label1.setFontName("MS Sans Serif");
    w.Label1.setFontSize(8.25);
    w.Label1.setFontBold(true);
    EXPECT_EQ(w.Label1.get("FontName"), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(w.Label1.fontSize(), 8.25);
    EXPECT_TRUE(w.Label1.fontBold());
    // The window's own font name comes from its design, not from the label set above.
    EXPECT_EQ(w.get("FontName"), "MS Sans Serif");
}

TEST_F(Units, WindowPropertiesByName) {
    Testmaske& w = forms().get<Testmaske>();
    EXPECT_TRUE(w.set("Caption", "Neu"));
    EXPECT_EQ(w.windowTitle(), "Neu");
    EXPECT_TRUE(w.set("MousePointer", vbHourglass));
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(w.set("KeyPreview", true));
    EXPECT_EQ(w.get("KeyPreview"), true);
    w.show();
    w.setWindowState(vbMinimized);
    EXPECT_EQ(w.get("WindowState"), vbMinimized);
    w.setWindowState(vbNormal);
    EXPECT_EQ(w.windowState(), vbNormal);
    forms().screen().setMousePointer(vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The override cursor belongs to the whole application, so it has to be taken back or it would
    // stay for later tests.
    forms().screen().setMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.set("Gibtsnicht", 1));
    EXPECT_FALSE(w.Text1.get("Gibtsnicht").isValid());
}

TEST_F(Units, WindowsDrawOnTheirOwnSurface) {
    Testmaske& w = forms().get<Testmaske>();
    w.setBackColor(vbWhite);
    EXPECT_TRUE(w.image().isNull());
    // The filled box covers 300 / 15 = 20 pixels each way, so pixel 10 lies inside it and pixel
    // 100 shows the background.
    w.surface().line(plat::print::Pt{0, 0}, plat::print::Pt{300, 300}, vbBlue, plat::print::Box::BF);
    EXPECT_EQ(w.image().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(w.image().pixelColor(100, 100), QColor(Qt::white));
    w.cls();
    EXPECT_EQ(w.image().pixelColor(10, 10), QColor(Qt::white));
}

TEST_F(Units, ClipboardKeepsText) {
    Clipboard::setText("Müller, Berlin");
    EXPECT_EQ(Clipboard::getText(), "Müller, Berlin");
    Clipboard::clear();
    EXPECT_EQ(Clipboard::getText(), "");
}

} // namespace
} // namespace plat::forms::test

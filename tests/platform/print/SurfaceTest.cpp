#include "platform/print/Printer.h"
#include "platform/print/RecordingSurface.h"
#include "tests/support/TestBase.h"

#include <functional>
#include <numbers>

using namespace plat::print;

namespace {

// Recording metrics at 10 pt: a character is 100 twips wide, a line 240 twips high.
constexpr double kChar = 100;
constexpr double kLine = 240;

class SurfaceTest : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        s.setFontSize(10);
    }
    std::vector<Recorded> texts() const { return s.pages().back().texts(); }
    // The text run with this text on the last page.
    Recorded run(const QString& text) const {
        for (const Recorded& r : texts())
            if (r.text == text)
                return r;
        ADD_FAILURE() << "no run " << text.toStdString();
        return {};
    }
    RecordingSurface s{QSizeF(12000, 16000)};
};

struct PrintCase {
    const char* name;
    std::vector<PrintItem> items;
    const char* probe; // text run whose position is checked
    QPointF at;        // its top left in twips
    QPointF after;     // CurrentX, CurrentY after the statement
};

TEST_F(SurfaceTest, PrintPlacesItemsWithSemicolonCommaTabAndSpc) {
    using P = PrintItem;
    const PrintCase cases[] = {
        {"items follow each other", {"ab", "cd"}, "cd", {2 * kChar, 0}, {0, kLine}},
        {"tab to a column", {"ab", P::tab(5), "c"}, "c", {4 * kChar, 0}, {0, kLine}},
        {"tab column 1 is the left edge", {P::tab(1), "c"}, "c", {0, 0}, {0, kLine}},
        {"passed column goes to the next line",
         {"abcdefgh", P::tab(3), "c"},
         "c",
         {2 * kChar, kLine},
         {0, 2 * kLine}},
        {"tab on the column itself stays", {"ab", P::tab(3), "c"}, "c", {2 * kChar, 0}, {0, kLine}},
        {"comma moves to the next zone", {"a", P::comma(), "b"}, "b", {14 * kChar, 0}, {0, kLine}},
        {"trailing semicolon keeps the line", {"abc", P::semicolon()}, "abc", {0, 0}, {3 * kChar, 0}},
        {"trailing comma keeps the line in the next zone",
         {"abc", P::comma()},
         "abc",
         {0, 0},
         {14 * kChar, 0}},
        {"spc puts blanks", {"a", P::spc(3), "b"}, "b", {4 * kChar, 0}, {0, kLine}},
        {"line break inside the text", {"a\r\nbc"}, "bc", {0, kLine}, {0, 2 * kLine}},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.killDoc();
        s.print(c.items);
        Recorded r = run(QString::fromUtf8(c.probe));
        EXPECT_DOUBLE_EQ(r.from.x(), c.at.x());
        EXPECT_DOUBLE_EQ(r.from.y(), c.at.y());
        EXPECT_DOUBLE_EQ(s.currentX(), c.after.x());
        EXPECT_DOUBLE_EQ(s.currentY(), c.after.y());
    }
}

TEST_F(SurfaceTest, PrintKeepsFontColourAndPositionOfEachRun) {
    s.setFontName("MS Sans Serif");
    s.setFontBold(true);
    s.setForeColor(0x0000FF); // red in the old numbering
    s.setCurrentX(1000);
    s.setCurrentY(500);
    s.print({"x"});
    s.print();
    s.print({"y"});
    ASSERT_EQ(texts().size(), 2u);
    Recorded x = run("x");
    EXPECT_EQ(x.from, QPointF(1000, 500));
    EXPECT_EQ(x.font.name, "MS Sans Serif");
    EXPECT_TRUE(x.font.bold);
    EXPECT_EQ(x.color, QColor(255, 0, 0));
    // A new line starts at x = 0; an empty Print is one line.
    EXPECT_EQ(run("y").from, QPointF(0, 500 + 2 * kLine));
    EXPECT_DOUBLE_EQ(s.textWidth("abcd"), 4 * kChar);
    EXPECT_DOUBLE_EQ(s.textHeight(), kLine);
    EXPECT_DOUBLE_EQ(s.textHeight("a\r\nb"), 2 * kLine);
}

TEST_F(SurfaceTest, MirroredScaleKeepsTheMarginAndFlowsTextRightwards) {
    // Corners (2, 3) and (-20, -20): x grows to the left, y upwards; 0, 0 lies inside.
    s.scale(2, 3, -20, -20);
    EXPECT_EQ(s.scaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.scaleWidth(), -22);
    EXPECT_DOUBLE_EQ(s.scaleHeight(), -23);
    const double ux = 12000.0 / -22, uy = 16000.0 / -23;
    QPointF origin(-2 * ux, -3 * uy);
    EXPECT_NEAR(s.toTwips(0, 0).x(), origin.x(), 1e-9);
    EXPECT_NEAR(s.fromTwips(s.toTwips(-7.5, 1.25)).x(), -7.5, 1e-9);

    s.setCurrentX(0);
    s.setCurrentY(0);
    s.print({"ab", "cd"});
    s.print({PrintItem::tab(3), "ef"});
    EXPECT_NEAR(run("ab").from.x(), origin.x(), 1e-6);
    EXPECT_NEAR(run("cd").from.x(), origin.x() + 2 * kChar, 1e-6);
    EXPECT_NEAR(run("cd").from.y(), origin.y(), 1e-6);
    // The next line goes down the paper and starts at the margin again.
    EXPECT_NEAR(run("ef").from.x(), origin.x() + 2 * kChar, 1e-6);
    EXPECT_NEAR(run("ef").from.y(), origin.y() + kLine, 1e-6);
    // Lengths are lengths, whatever the direction.
    EXPECT_NEAR(s.textWidth("ab"), 2 * kChar / -ux, 1e-9);

    s.scale();
    EXPECT_EQ(s.scaleMode(), ScaleMode::Twip);
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 12000);
}

TEST_F(SurfaceTest, PositionStaysOnThePaperWhenTheScaleChanges) {
    // A start 2 cm down in twips, then a margin scale: printing goes on from the same spot,
    // and the following lines start at the margin, x = 0 of the scale.
    s.setCurrentY(2 * 567);
    s.scale(1, 2, -20, -20);
    const double marginX = 12000.0 / 21;
    EXPECT_NEAR(s.currentY(), 2 + 2 * 567 / (16000.0 / -22), 1e-9);
    s.print({"a"});
    s.print({"b"});
    EXPECT_EQ(run("a").from, QPointF(0, 2 * 567));
    EXPECT_NEAR(run("b").from.x(), marginX, 1e-9);
    EXPECT_NEAR(run("b").from.y(), 2 * 567 + kLine, 1e-9);
    // Cls and NewPage go to 0, 0 of the scale.
    s.newPage();
    EXPECT_NEAR(s.currentX(), 0, 1e-9);
    EXPECT_NEAR(s.currentY(), 0, 1e-9);
    // A scale whose 0, 0 lies off the paper starts at the paper's edge.
    s.scale(100, 100, 200, 200);
    s.cls();
    EXPECT_DOUBLE_EQ(s.currentX(), 100);
    EXPECT_DOUBLE_EQ(s.currentY(), 100);
}

TEST_F(SurfaceTest, ScaleModesConvertUnits) {
    EXPECT_DOUBLE_EQ(s.scaleX(1, ScaleMode::Centimeter, ScaleMode::Twip), 567);
    EXPECT_DOUBLE_EQ(s.scaleY(1, ScaleMode::Inch, ScaleMode::Point), 72);
    EXPECT_DOUBLE_EQ(s.scaleX(2, ScaleMode::Pixel, ScaleMode::Twip), 30);
    s.setScaleMode(ScaleMode::Centimeter);
    EXPECT_NEAR(s.scaleWidth(), 12000.0 / 567, 1e-9);
    s.setCurrentX(1);
    s.print({"a"});
    EXPECT_NEAR(run("a").from.x(), 567, 1e-9);
    // Setting ScaleLeft turns the scale into a user scale with the same extent.
    s.setScaleLeft(5);
    EXPECT_EQ(s.scaleMode(), ScaleMode::User);
    EXPECT_NEAR(s.toTwips(6, 0).x(), 567, 1e-9);
    // A scale of no extent is refused and leaves the scale as it was.
    s.scale(1, 1, 1, 5);
    EXPECT_FALSE(s.lastError().isEmpty());
    EXPECT_DOUBLE_EQ(s.scaleLeft(), 5);
}

TEST_F(SurfaceTest, LinesWithStepAndBoxes) {
    s.setForeColor(0x00FF00);
    s.setCurrentX(100);
    s.setCurrentY(200);
    s.line(std::nullopt, Step(300, 0));     // Line -Step(300, 0)
    s.line(Pt{1000, 1000}, Step(500, 250)); // Line (1000,1000)-Step(500,250)
    s.line(Step(10, 10), Pt{0, 0}, 0xFF0000, Box::B);
    s.setFillStyle(FillSolid);
    s.setFillColor(0x0000FF);
    s.line(Pt{0, 0}, Pt{100, 100}, Box::B);
    s.line(Pt{200, 200}, Pt{100, 100}, 0xFF, Box::BF);
    auto lines = s.pages().back().ofKind(Recorded::Kind::Line);
    auto rects = s.pages().back().ofKind(Recorded::Kind::Rect);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(lines[0].from, QPointF(100, 200));
    EXPECT_EQ(lines[0].to, QPointF(400, 200));
    EXPECT_EQ(lines[0].pen.color, QColor(0, 255, 0));
    EXPECT_EQ(lines[1].to, QPointF(1500, 1250));
    // B without fill settings is transparent and in the given colour.
    EXPECT_EQ(rects[0].rect, QRectF(0, 0, 1510, 1260));
    EXPECT_EQ(rects[0].pen.color, QColor(0, 0, 255));
    EXPECT_EQ(rects[0].fill.style, FillTransparent);
    // B uses FillStyle/FillColor; BF fills with the line colour.
    EXPECT_EQ(rects[1].fill.style, FillSolid);
    EXPECT_EQ(rects[1].fill.color, QColor(255, 0, 0));
    EXPECT_EQ(rects[2].rect, QRectF(100, 100, 100, 100));
    EXPECT_EQ(rects[2].fill.color, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(s.currentX(), 100);
}

TEST_F(SurfaceTest, CircleArcsAndPoints) {
    s.circle(Pt{1000, 1000}, 500);
    s.circle(Step(0, 0), 500, std::nullopt, -0.0001, std::numbers::pi, 0.5);
    s.circle(Pt{0, 0}, 100, std::nullopt, std::nullopt, std::nullopt, 2.0);
    s.pset(Step(10, 20), 0xFF);
    auto e = s.pages().back().ofKind(Recorded::Kind::Ellipse);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].rect, QRectF(500, 500, 1000, 1000));
    EXPECT_TRUE(e[0].full);
    EXPECT_EQ(e[1].rect, QRectF(500, 750, 1000, 500));
    EXPECT_FALSE(e[1].full);
    EXPECT_DOUBLE_EQ(e[1].end, std::numbers::pi);
    // Aspect above 1: the radius is the vertical one.
    EXPECT_EQ(e[2].rect, QRectF(-50, -100, 100, 200));
    auto p = s.pages().back().ofKind(Recorded::Kind::Point);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].from, QPointF(10, 20));
    EXPECT_EQ(p[0].pen.color, QColor(255, 0, 0));
}

TEST_F(SurfaceTest, PrintStartsANewPageWhenTheLineNoLongerFits) {
    RecordingSurface small(QSizeF(5000, 1100), QMarginsF(0, 50, 0, 50)); // 1000 twips of room
    small.setFontSize(10);
    for (int i = 0; i < 6; ++i)
        small.print({QString::number(i)});
    ASSERT_EQ(small.pages().size(), 2u);
    EXPECT_EQ(small.page(), 2);
    ASSERT_EQ(small.pages()[0].texts().size(), 4u); // 0, 240, 480, 720; 960 + 240 > 1000
    auto second = small.pages()[1].texts();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].from, QPointF(0, 0));
    EXPECT_EQ(second[1].from, QPointF(0, kLine));
    EXPECT_TRUE(small.endDoc());
    ASSERT_EQ(small.documents().size(), 1u);
    EXPECT_EQ(small.documents()[0].size(), 2u);
    EXPECT_EQ(small.page(), 1);

    // Without the automatic new page the text runs off the page.
    small.setAutoNewPage(false);
    for (int i = 0; i < 6; ++i)
        small.print({QString::number(i)});
    EXPECT_EQ(small.pages().size(), 1u);
}

TEST_F(SurfaceTest, NewPageEndDocAndKillDoc) {
    // Cls on paper starts no print job; inside one it clears the page.
    s.setCurrentX(500);
    s.cls();
    EXPECT_FALSE(s.inDocument());
    EXPECT_EQ(s.currentX(), 0);
    s.print({"a"});
    s.cls();
    EXPECT_EQ(s.pages().back().ofKind(Recorded::Kind::Clear).size(), 1u);
    EXPECT_TRUE(s.inDocument());
    EXPECT_TRUE(s.newPage());
    EXPECT_EQ(s.page(), 2);
    EXPECT_EQ(s.currentY(), 0);
    s.print({"b"});
    s.killDoc();
    EXPECT_EQ(s.killedDocuments(), 1);
    EXPECT_FALSE(s.inDocument());
    EXPECT_TRUE(s.documents().empty());
    // EndDoc with nothing drawn hands nothing on.
    EXPECT_TRUE(s.endDoc());
    EXPECT_TRUE(s.documents().empty());
}

// However a job ends, the next one finds the printer's own scale, position, font and colours.
TEST_F(SurfaceTest, EveryWayAJobEndsGivesThePrinterBackAsItWas) {
    const struct {
        const char* name;
        bool draws; // the job has a page when it ends
        std::function<void(RecordingSurface&)> end;
    } ends[] = {
        {"EndDoc", true, [](RecordingSurface& p) { p.endDoc(); }},
        {"KillDoc", true, [](RecordingSurface& p) { p.killDoc(); }},
        {"EndDoc with nothing drawn", false, [](RecordingSurface& p) { p.endDoc(); }},
        {"a start that fails", false,
         [](RecordingSurface& p) {
             p.setFailing(true);
             p.print({"x"});
             p.setFailing(false);
         }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        s.scale(2, -3, -20, 20);
        s.setFont({.name = "Courier", .size = 20, .bold = true});
        s.setForeColor(255);
        s.setFillStyle(FillSolid);
        if (e.draws)
            s.print({"a"});
        s.setCurrentX(5);
        e.end(s);
        EXPECT_EQ(s.scaleMode(), ScaleMode::Twip);
        EXPECT_EQ(s.scaleLeft(), 0);
        EXPECT_EQ(s.scaleTop(), 0);
        EXPECT_EQ(s.currentX(), 0);
        EXPECT_EQ(s.currentY(), 0);
        EXPECT_EQ(s.font(), FontSpec());
        EXPECT_EQ(s.foreColor(), 0);
        EXPECT_EQ(s.fillStyle(), FillTransparent);
        s.print({"b"});
        EXPECT_EQ(run("b").from, QPointF(0, 0));
        s.killDoc();
    }
}

TEST_F(SurfaceTest, PaintPictureTakesTheSourceRectangleInTheSurfaceScale) {
    QImage pic(200, 100, QImage::Format_RGB32); // 96 dpi: 3000 x 1500 twips
    pic.setDotsPerMeterX(3780);
    pic.setDotsPerMeterY(3780);
    pic.fill(Qt::white);
    EXPECT_TRUE(s.paintPicture(pic, 100, 200));
    EXPECT_TRUE(s.paintPicture(pic, 100, 200, 1000, 500, 150, 0, 1500, 750));
    EXPECT_TRUE(s.paintPicture(pic, 100, 200, -1000, 500, 0, 0, 1500, -750));
    auto p = s.pages().back().ofKind(Recorded::Kind::Picture);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].rect, QRectF(100, 200, 3000, 1500));
    EXPECT_EQ(p[0].source, QRectF(0, 0, 200, 100));
    EXPECT_EQ(p[1].rect, QRectF(100, 200, 1000, 500));
    EXPECT_EQ(p[1].source, QRectF(10, 0, 100, 50));
    EXPECT_FALSE(p[1].flipX || p[1].flipY);
    // Negative sizes mirror, on either side.
    EXPECT_EQ(p[2].rect, QRectF(-900, 200, 1000, 500));
    EXPECT_TRUE(p[2].flipX);
    EXPECT_TRUE(p[2].flipY);

    // A mirrored page scale with the source at its own top left corner takes the picture from 0, 0.
    s.scale(2, -3, -20, 20);
    EXPECT_TRUE(s.paintPicture(pic, 0, 0, -4, 2, 2, -3, -4, 2));
    Recorded last = s.pages().back().ofKind(Recorded::Kind::Picture).back();
    EXPECT_NEAR(last.source.left(), 0, 1e-9);
    EXPECT_NEAR(last.source.top(), 0, 1e-9);
    EXPECT_FALSE(last.flipX || last.flipY);

    EXPECT_FALSE(s.paintPicture(QImage(), 0, 0));
}

TEST_F(SurfaceTest, AFailingDeviceDrawsNothingAndSaysSo) {
    s.setFailing(true);
    s.print({"a"});
    s.line(Pt{0, 0}, Pt{10, 10});
    EXPECT_FALSE(s.newPage());
    EXPECT_FALSE(s.lastError().isEmpty());
    EXPECT_FALSE(s.inDocument());
    EXPECT_TRUE(s.endDoc());
}

// A page that cannot be started cuts the job for every print command: it is dropped at once,
// nothing more is drawn, no new job starts, and its end fails with the reason.
TEST_F(SurfaceTest, APageThatCannotBeStartedCutsTheJob) {
    const struct {
        const char* name;
        std::function<void(RecordingSurface&)> nextPage;
    } ways[] = {
        {"NewPage", [](RecordingSurface& r) { r.newPage(); }},
        {"a line past the page's end",
         [](RecordingSurface& r) {
             r.setCurrentY(15900);
             r.print({"unten"});
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        RecordingSurface p{QSizeF(12000, 16000)};
        p.print({"Seite 1"});
        p.setFailing(true);
        w.nextPage(p);
        p.setFailing(false);
        EXPECT_FALSE(p.lastError().isEmpty());
        EXPECT_EQ(p.killedDocuments(), 1) << "the job was not dropped at the page";
        p.print({"Seite 2"});
        p.line(Pt{0, 0}, Pt{10, 10});
        EXPECT_FALSE(p.newPage());
        EXPECT_TRUE(p.pages().empty()) << "drawn after the cut";
        EXPECT_FALSE(p.endDoc());
        EXPECT_FALSE(p.lastError().isEmpty());
        EXPECT_TRUE(p.documents().empty());
        // The next job is whole again.
        p.print({"neu"});
        EXPECT_TRUE(p.endDoc());
        ASSERT_EQ(p.documents().size(), 1u);
    }
}

TEST_F(SurfaceTest, TheInstalledPrinterReplacesTheSystemPrinter) {
    auto rec = std::make_unique<RecordingSurface>();
    RecordingSurface* raw = rec.get();
    installPrinter(std::move(rec));
    Printer().print({"Hallo"});
    Printer().endDoc();
    EXPECT_EQ(raw->documents().size(), 1u);
    installPrinter(nullptr);
}

TEST(ColorNumbers, OldNumbersAndSystemColours) {
    EXPECT_EQ(colorFromNumber(255), QColor(255, 0, 0));
    EXPECT_EQ(colorFromNumber(0xC40000), QColor(0, 0, 196));
    EXPECT_EQ(colorFromNumber(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(numberFromColor(QColor(0x56, 0x34, 0x12)), 0x123456);
    // Negative numbers are system colours; they never crash and give a valid colour.
    EXPECT_TRUE(colorFromNumber(-2147483643).isValid());
    EXPECT_TRUE(colorFromNumber(0x800000FF).isValid());
}

} // namespace

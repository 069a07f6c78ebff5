#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/settings/Styles.h"
#include "platform/forms/Constants.h"

namespace orbendal::test {

using namespace plat::forms;

class ExtraFieldsTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
    }
    Styles& open() {
        clickOn(hm().menubotao(1));
        return forms().get<Styles>();
    }
    // Top, left and width of the fourteen boxes of the grid, in grid order.
    std::vector<double> gridPlaces() {
        std::vector<double> places;
        for (int i : {5, 8, 4, 9, 14, 10, 15, 7, 16, 12, 6, 0, 2, 3})
            for (double v : {hm().Feld(i).top(), hm().Feld(i).left(), hm().Feld(i).width()})
                places.push_back(v);
        return places;
    }
};

// Set, the switch shortens the note and puts the fourteen boxes under it in seven rows of
// two, spaced by the height of Feld(5) alone, each half the note wide; cleared, it hides
// them and the note takes their place. Title, date and weekday keep their own visibility.
TEST_F(ExtraFieldsTest, TheSwitchLaysOutOrHidesTheExtraFields) {
    auto& w = hm();
    auto& s = open();
    w.Feld(5).setHeight(300);
    w.Feld(5).setLeft(70);
    w.Feld(4).setLeft(123);
    w.Feld(13).setVisible(false);
    ASSERT_EQ(s.Check3d1.value(), 0);

    clickOn(s.Check3d1);
    EXPECT_EQ(s.Check3d1.value(), 1);
    EXPECT_EQ(w.Command1.caption(), "E");
    EXPECT_EQ(w.Bemerkung.height(), w.height() - 3664);
    const double base = w.Bemerkung.top() + w.Bemerkung.height();
    const double half = w.Bemerkung.width() / 2;
    const int grid[7][2] = {{5, 8}, {4, 9}, {14, 10}, {15, 7}, {16, 12}, {6, 0}, {2, 3}};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        auto& left = w.Feld(grid[r][0]);
        auto& right = w.Feld(grid[r][1]);
        EXPECT_EQ(left.top(), base + r * 300);
        EXPECT_EQ(right.top(), base + r * 300);
        EXPECT_EQ(left.width(), half);
        EXPECT_EQ(right.width(), half);
        EXPECT_EQ(right.left(), 70 + half) << "the right column starts where Feld(5) ends";
    }
    EXPECT_EQ(w.Feld(4).left(), 123) << "the left boxes keep their own place";
    for (int i = 0; i <= 17; ++i)
        EXPECT_TRUE(w.Feld(i).visible()) << i;
    const auto first = gridPlaces();

    w.Feld(13).setVisible(false);
    w.Feld(11).setVisible(false);
    clickOn(s.Check3d1);
    EXPECT_EQ(w.Command1.caption(), "V");
    EXPECT_EQ(w.Bemerkung.height(), w.height() - 1744);
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16})
        EXPECT_FALSE(w.Feld(i).visible()) << i;
    EXPECT_TRUE(w.Feld(11).visible()) << "the time of the last change stays in sight";
    EXPECT_FALSE(w.Feld(13).visible());
    EXPECT_TRUE(w.Feld(1).visible());
    EXPECT_TRUE(w.Feld(17).visible());

    // Laid out again, every box lands where it was: nothing builds on the last layout.
    clickOn(s.Check3d1);
    EXPECT_EQ(gridPlaces(), first);
}

// The main window's own field button moves the switch, and the switch's layout follows.
TEST_F(ExtraFieldsTest, TheFieldButtonAndTheSwitchAgree) {
    auto& w = hm();
    auto& s = forms().get<Styles>();
    clickOn(w.Command1);
    EXPECT_EQ(s.Check3d1.value(), 1);
    EXPECT_EQ(w.Bemerkung.height(), w.height() - 3664);
    EXPECT_TRUE(w.Feld(17).visible());
    clickOn(w.Command1);
    EXPECT_EQ(s.Check3d1.value(), 0);
    EXPECT_EQ(w.Bemerkung.height(), w.height() - 1744);
}

// A main window lower than the margins leaves the note without height, never below zero.
TEST_F(ExtraFieldsTest, ALowWindowGivesTheNoteNoNegativeHeight) {
    auto& w = hm();
    auto& s = open();
    w.setWindowState(vbMinimized);
    w.setHeight(1200);
    ASSERT_LT(w.height(), 1744);
    for (int value : {1, 0}) {
        SCOPED_TRACE(value);
        clickOn(s.Check3d1);
        EXPECT_EQ(s.Check3d1.value(), value);
        EXPECT_EQ(w.Bemerkung.height(), 0);
    }
}

} // namespace orbendal::test

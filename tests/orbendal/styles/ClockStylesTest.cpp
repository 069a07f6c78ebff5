#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/settings/Styles.h"

namespace orbendal::test {

using namespace plat::forms;

class ClockStylesTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
    }
};

// "Systemzeit dunkel" gives the clock and date display cyan on black, cleared black on
// light grey; both in 12-point bold "Ms Sans Serif", each label 288 twips high. The month
// number keeps its look, and the window's preview shows the new one.
TEST_F(ClockStylesTest, TheDarkSwitchChoosesTheClockLook) {
    auto& w = hm();
    clickOn(w.menubotao(1));
    auto& s = forms().get<Styles>();
    w.Label20.setFontItalic(true);
    const OleColor monthFore = w.mes.foreColor(), monthBack = w.mes.backColor();
    const double monthHeight = w.mes.height();
    const struct {
        int value;
        OleColor fore, back;
    } cases[] = {{1, 0xFFFF00, 0x000000}, {0, 0x000000, 0xC0C0C0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        clickOn(s.SSCheck2);
        ASSERT_EQ(s.SSCheck2.value(), c.value);
        for (Control* l : {static_cast<Control*>(&w.Label14), static_cast<Control*>(&w.dia),
                           static_cast<Control*>(&w.Label4), static_cast<Control*>(&w.Label15),
                           static_cast<Control*>(&w.ano), static_cast<Control*>(&w.Label20),
                           static_cast<Control*>(&w.label1)}) {
            SCOPED_TRACE(l->name().toStdString());
            EXPECT_EQ(l->foreColor(), c.fore);
            EXPECT_EQ(l->backColor(), c.back);
            EXPECT_EQ(l->height(), 288);
            EXPECT_EQ(l->fontName(), QStringLiteral("Ms Sans Serif"));
            EXPECT_EQ(l->fontSize(), 12);
            EXPECT_TRUE(l->fontBold());
            EXPECT_FALSE(l->fontItalic());
        }
        EXPECT_EQ(w.Panel3D2.backColor(), c.back);
        EXPECT_EQ(w.mes.foreColor(), monthFore);
        EXPECT_EQ(w.mes.backColor(), monthBack);
        EXPECT_EQ(w.mes.height(), monthHeight);
        EXPECT_EQ(s.Label2.foreColor(), c.fore);
        EXPECT_EQ(s.Label2.backColor(), c.back);
    }
}

} // namespace orbendal::test

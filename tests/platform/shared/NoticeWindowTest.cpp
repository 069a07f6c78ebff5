#include "tests/platform/shared/FormsFixture.h"

#include "platform/shared/NoticeWindow.h"

using namespace plat::forms;

namespace {

int& flag() {
    static int f = 1;
    return f;
}

class TestMessage : public plat::shared::NoticeWindow {
public:
    TestMessage() : NoticeWindow(QStringLiteral("Velmora beenden")) {}

protected:
    void resetSearchFlag() override { flag() = 0; }
};

class NoticeWindowTest : public plat::shared::test::FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        flag() = 1;
    }
};

} // namespace

TEST_F(NoticeWindowTest, TimeoutClosesAndResetsTheSearchFlag) {
    auto& m = app->get<TestMessage>();
    EXPECT_EQ(m.width(), m.label1.width());
    m.label1.setCaption("Sortierung der Datenbank:");
    m.Timer1.setInterval(1000);
    m.show();
    EXPECT_TRUE(app->isLoaded<TestMessage>());
    app->tickTimers();
    EXPECT_FALSE(app->isLoaded<TestMessage>());
    EXPECT_EQ(flag(), 0);
}

TEST_F(NoticeWindowTest, NoTimeoutStaysUntilEscOrF5) {
    struct {
        int key;
        bool closes;
    } cases[] = {{vbKeyEscape, true}, {116, true}, {vbKeyReturn, false}, {112, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        flag() = 1;
        auto& m = app->get<TestMessage>();
        m.show();
        EXPECT_EQ(app->tickTimers(), 0);
        m.pressKey(c.key);
        app->doEvents();
        EXPECT_EQ(app->isLoaded<TestMessage>(), !c.closes);
        EXPECT_EQ(flag(), c.closes ? 0 : 1);
        app->unload<TestMessage>();
    }
}

TEST_F(NoticeWindowTest, ButtonClosesWithoutTouchingTheFlag) {
    auto& m = app->get<TestMessage>();
    EXPECT_FALSE(m.Command1.visible());
    EXPECT_EQ(m.Command1.caption(), "Velmora beenden");
    m.Command1.setVisible(true);
    m.show();
    m.Command1.click();
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<TestMessage>());
    EXPECT_EQ(flag(), 1);
}

TEST_F(NoticeWindowTest, DraggingThePanelMovesTheWindow) {
    auto& m = app->get<TestMessage>();
    m.show();
    m.move(1500, 3000);
    m.label1.mouseDown(vbLeftButton, 0, 100, 200);
    m.label1.mouseMove(vbLeftButton, 0, 400, 350);
    EXPECT_EQ(m.left(), 1800);
    EXPECT_EQ(m.top(), 3150);
    m.label1.mouseUp(vbLeftButton, 0, 400, 350);
    m.label1.mouseMove(0, 0, 900, 900);
    EXPECT_EQ(m.left(), 1800);
    EXPECT_EQ(m.top(), 3150);
}

/*
 * Drives the notice window through its ways of closing and through dragging, using simulated
 * timers, keys and mouse events. TestMessage turns the window's reset hook into a visible effect
 * on flag(), which SetUp puts at 1, so a 0 afterwards proves that the hook ran. Timeout, Esc and
 * F5 reset the flag, while the button closes the window and leaves it alone.
 */
#include "tests/platform/shared/FormsFixture.h"

#include "platform/shared/NoticeWindow.h"

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::sendMouse;
using suite::test::typeKey;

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
    // FormsFixture::SetUp() calls this to fill the registry, so app->get<TestMessage>() works from
    // the start of each test.
    FormRegistry windows() const override {
        return FormRegistry().add<TestMessage>(QStringLiteral("Message"));
    }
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
        int qtKey;
        bool closes;
    } cases[] = {{Qt::Key_Escape, true}, {Qt::Key_F5, true}, {Qt::Key_Return, false}, {Qt::Key_F1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        flag() = 1;
        auto& m = app->get<TestMessage>();
        m.show();
        // No interval was set, so no timer may run; a count above 0 would mean the window could
        // close by itself.
        EXPECT_EQ(app->tickTimers(), 0);
        typeKey(m, Qt::Key(c.qtKey));
        app->doEvents();
        EXPECT_EQ(app->isLoaded<TestMessage>(), !c.closes);
        EXPECT_EQ(flag(), c.closes ? 0 : 1);
        // Return and F1 leave the window open, so it is unloaded here to give the next case a new
        // one.
        app->unload<TestMessage>();
    }
}

TEST_F(NoticeWindowTest, ButtonClosesWithoutTouchingTheFlag) {
    auto& m = app->get<TestMessage>();
    EXPECT_FALSE(m.Command1.visible());
    EXPECT_EQ(m.Command1.caption(), "Velmora beenden");
    m.Command1.setVisible(true);
    m.show();
    clickOn(m.Command1);
    app->doEvents();
    EXPECT_FALSE(app->isLoaded<TestMessage>());
    EXPECT_EQ(flag(), 1);
}

TEST_F(NoticeWindowTest, DraggingThePanelMovesTheWindow) {
    auto& m = app->get<TestMessage>();
    m.show();
    m.move(1500, 3000);
    // Dragged by 20 x 10 pixels: 300 x 150 twips.
    sendMouse(m.label1, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(7, 13));
    sendMouse(m.label1, QEvent::MouseMove, Qt::LeftButton, {}, QPoint(27, 23));
    EXPECT_EQ(m.left(), 1800);
    EXPECT_EQ(m.top(), 3150);
    sendMouse(m.label1, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(27, 23));
    // The release ended the drag. Were it still on, this move to 60, 60 would shift the window
    // again.
    sendMouse(m.label1, QEvent::MouseMove, Qt::NoButton, {}, QPoint(60, 60));
    EXPECT_EQ(m.left(), 1800);
    EXPECT_EQ(m.top(), 3150);
}

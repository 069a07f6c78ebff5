#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/settings/Message.h"

#include <QImage>
#include <QWidget>

namespace orbendal::test {

using namespace plat::forms;

class NoticeTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
    }
    // A fresh notice, as a caller shows it.
    Message& notice(const QString& text) {
        forms().unload<Message>();
        auto& m = forms().get<Message>();
        m.label1.setCaption(text);
        m.show();
        return m;
    }
};

// The count label stands empty on the panel until a caller writes a count into it.
TEST_F(NoticeTest, TheEmptyCountLabelShowsNoBox) {
    auto& m = notice(QStringLiteral(" Drucken..."));
    const QImage shot = m.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QWidget* count = m.Label3.widget();
    const QPoint inCount = count->mapTo(&m, count->rect().center());
    const QPoint besideIt = count->mapTo(&m, QPoint(-20, count->height() / 2));
    EXPECT_EQ(shot.pixelColor(inCount), shot.pixelColor(besideIt));
}

// No key closes the planner's notice; only its caller, its button once shown, or its timer
// once started do.
TEST_F(NoticeTest, OnlyTheCallerTheButtonOrTheTimerCloseTheNotice) {
    auto& m = notice(QStringLiteral("Liste wird gefüllt..."));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F1, Qt::Key_F5, Qt::Key_Return}) {
        SCOPED_TRACE(int(key));
        typeKey(m.label1, key);
        forms().doEvents();
        EXPECT_TRUE(forms().isLoaded<Message>());
    }
    EXPECT_EQ(m.Timer1.interval(), 0);
    for (int i = 0; i < 5; ++i)
        forms().tickTimers();
    EXPECT_TRUE(forms().isLoaded<Message>());

    m.Timer1.setInterval(2000);
    forms().tickTimers();
    EXPECT_FALSE(forms().isLoaded<Message>());
    // A new notice starts with its timer stopped.
    EXPECT_EQ(notice(QStringLiteral("Sicherheitskopie")).Timer1.interval(), 0);

    auto& result = notice(QStringLiteral("Die Sicherheitskopie ist fertig."));
    EXPECT_EQ(result.Command1.caption(), "Beenden");
    result.Command1.setVisible(true);
    clickOn(result.Command1);
    forms().doEvents();
    EXPECT_FALSE(forms().isLoaded<Message>());
}

// Pressing and releasing on the panel without moving leaves the window where it is, and a
// later move without the button does not drag it; a drag moves it by the pointer's way.
TEST_F(NoticeTest, ThePanelDragsTheWindowOnlyWhileTheButtonIsDown) {
    auto& m = notice(QStringLiteral("Message"));
    const double left = m.left(), top = m.top();
    pressOn(m.label1);
    releaseOn(m.label1);
    moveOver(m.label1);
    EXPECT_FALSE(m.dragging());
    EXPECT_EQ(m.left(), left);
    EXPECT_EQ(m.top(), top);
    dragOn(m.label1, QPoint(20, 10));
    EXPECT_EQ(m.left(), left + 300);
    EXPECT_EQ(m.top(), top + 150);
    EXPECT_FALSE(m.dragging());
}

} // namespace orbendal::test

#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/settings/AboutBox.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

namespace orbendal::test {

using namespace plat::forms;

class AboutBoxTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
        // The splash of the start-up has closed by now.
        for (int i = 0; i < 10 && forms().isLoaded<AboutBox>(); ++i)
            forms().tickTimers();
        ASSERT_FALSE(forms().isLoaded<AboutBox>());
    }
    AboutBox& openFromMenu() {
        clickOn(hm().menubotao(0));
        return forms().get<AboutBox>();
    }
};

// Opened from the main window the box names the database and describes this system: the
// file-system line is filled but hidden, the resolution is the screen's in pixels. Its
// countdown does not run.
TEST_F(AboutBoxTest, TheAboutViewDescribesTheDatabaseAndThisSystem) {
    auto& about = openFromMenu();
    EXPECT_TRUE(about.isShown());
    EXPECT_EQ(about.Aboutlabel(0).caption(), workDir());
    EXPECT_EQ(about.Aboutlabel(1).caption(), "Plenvo.mdb");
    EXPECT_EQ(about.Aboutlabel(4).caption(), "Plenvo");
    EXPECT_EQ(about.Label3.caption(), "Orbendal");
    EXPECT_EQ(about.Label3.foreColor(), hm().Panel3D2.backColor());
    EXPECT_EQ(about.Lbl_Info(0).caption(), QSysInfo::prettyProductName());
    EXPECT_TRUE(about.Lbl_Info(1).caption().contains(QSysInfo::kernelVersion()));
    EXPECT_TRUE(about.Lbl_Info(2).caption().startsWith("Dateeiensystem: "));
    EXPECT_FALSE(about.Lbl_Info(2).visible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(about.Lbl_Info(5).caption(),
              QStringLiteral("Auflösung: %1 x %2").arg(screen.width()).arg(screen.height()));
    EXPECT_EQ(about.noMouse.visible(), !AboutBox::mousePresent());
    EXPECT_EQ(about.width(), about.Shape2.width());
    EXPECT_EQ(about.Timer1.interval(), 0);
    for (int i = 0; i < 10; ++i)
        forms().tickTimers();
    EXPECT_TRUE(forms().isLoaded<AboutBox>());
}

// F1 names the keys and leaves the box open; Esc or a click on the closing picture close
// it, other keys do nothing; each opening is a new window with the bar at its design width.
TEST_F(AboutBoxTest, KeysAndTheClosingPicture) {
    struct Case {
        const char* what;
        std::function<void(AboutBox&)> act;
        bool closes;
    } cases[] = {
        {"F1",
         [this](AboutBox& a) {
             dialogs().answerMsgBox(vbOK, " \rESC = Sair \r");
             typeKey(a.Aboutlabel(0), Qt::Key_F1);
         },
         false},
        {"F5", [](AboutBox& a) { typeKey(a.Lbl_Info(5), Qt::Key_F5); }, false},
        {"Enter", [](AboutBox& a) { typeKey(a.Image3, Qt::Key_Return); }, false},
        {"click on the title", [](AboutBox& a) { clickOn(a.Label3); }, false},
        {"Esc", [](AboutBox& a) { typeKey(a.Label3, Qt::Key_Escape); }, true},
        {"click on Image1", [](AboutBox& a) { clickOn(a.Image1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& about = openFromMenu();
        EXPECT_EQ(about.Label4.width(), 15);
        c.act(about);
        forms().doEvents();
        EXPECT_EQ(forms().isLoaded<AboutBox>(), !c.closes);
        EXPECT_EQ(dialogs().pending(), 0);
        forms().unload<AboutBox>();
    }
}

// The countdown takes 1000 twips a tick and closes the box once the bar is below 1000; a
// bar already shorter closes it at the first tick.
TEST_F(AboutBoxTest, TheCountdownClosesTheBoxWhenTheBarRunsOut) {
    struct {
        double width;
        int ticks;
    } cases[] = {{5000, 5}, {1500, 1}, {500, 1}, {2000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto& about = forms().get<AboutBox>();
        about.show();
        about.Label4.setWidth(c.width);
        about.Timer1.setInterval(10);
        int ticks = 0;
        while (forms().isLoaded<AboutBox>() && ticks < 10) {
            forms().tickTimers();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_FALSE(forms().isLoaded<AboutBox>());
    }
}

} // namespace orbendal::test

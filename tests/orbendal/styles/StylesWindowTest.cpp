/*
 * Drives the settings window with real clicks and keys and checks what its buttons change in the
 * main window, the two list windows, the about box and its own previews. The fixture starts the
 * planner on a single stored day, and the tests then reach the windows through forms() and hm().
 * Dialogs are scripted, so an answer or a cancel has to be queued in dialogs() before the click or
 * key that raises the dialog. Afterwards dialogs().last() tells what was asked, while the effect
 * is read from the controls themselves.
 */
#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDir>
#include <QImage>

namespace orbendal::test {

using namespace plat::forms;

class StylesWindowTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
    }
    Styles& styles() { return forms().get<Styles>(); }
    void open() { clickOn(hm().menubotao(1)); }
    // Finds a control by a path such as "Hauptmaske.Feld(13)", form first, then control and index.
    // The result is dereferenced unchecked, so the path must name an existing control.
    Control& at(const char* path) { return *forms().find(QString::fromLatin1(path)); }
};

// The settings button shows the window over the main window; Esc and "Beenden" only hide
// it, so what was typed is still there next time; F1 tells the key.
TEST_F(StylesWindowTest, ClosingHidesAndKeepsEveryValue) {
    open();
    auto& s = styles();
    ASSERT_TRUE(s.isShown());
    // Centred vertically on the main window: with a top of 1000 and a height of 8000, a settings
    // window 4000 high belongs at 1000 + 4000 - 2000 = 3000.
    EXPECT_EQ(s.top(), hm().top() + hm().height() / 2 - s.height() / 2);
    retype(s.Text1(3), QStringLiteral("Vorlage"));
    dialogs().answerMsgBox(vbOK, QStringLiteral("ESC = Schliessen"));
    typeKey(s.Text1(3), Qt::Key_F1);
    // The queued answer named only the start of the prompt; here the whole text counts, with its
    // trailing space and carriage return.
    EXPECT_EQ(dialogs().last().prompt, QStringLiteral("ESC = Schliessen \r"));
    typeKey(s.Text1(3), Qt::Key_Escape);
    EXPECT_FALSE(s.isShown());
    // Hidden but still loaded is what keeps the typed text, and it also keeps the reference s
    // valid for the rest of the test.
    EXPECT_TRUE(forms().isLoaded<Styles>());
    open();
    EXPECT_EQ(s.Text1(3).text(), QStringLiteral("Vorlage"));
    clickOn(s.Command7);
    EXPECT_FALSE(s.isShown());
    EXPECT_EQ(s.Text1(3).text(), QStringLiteral("Vorlage"));
}

// The previews show the main window's look as it is when the window loads.
TEST_F(StylesWindowTest, PreviewsFollowTheMainWindow) {
    auto& w = hm();
    w.Feld(13).setFontSize(14);
    w.Feld(13).setFontItalic(true);
    w.Feld(13).setBackColor(0x202020);
    w.Feld(0).setBackColor(0x303030);
    w.dia.setForeColor(0x404040);
    w.Panel3D2.setBackColor(0x505050);
    w.setBackColor(0x606060);
    // The previews are filled at load, so an instance loaded before the changes above would show
    // the old look. It is dropped first, and s is taken only afterwards, from the newly loaded
    // window.
    forms().get<Styles>().unload();
    auto& s = styles();
    EXPECT_EQ(s.backColor(), OleColor(0x606060));
    EXPECT_EQ(s.label1.fontSize(), 14);
    EXPECT_TRUE(s.label1.fontItalic());
    EXPECT_EQ(s.label1.backColor(), OleColor(0x202020));
    EXPECT_EQ(s.Label2.foreColor(), OleColor(0x404040));
    EXPECT_EQ(s.Label2.backColor(), OleColor(0x505050));
    for (int k = 0; k <= 11; ++k)
        EXPECT_EQ(s.Text1(k).backColor(), OleColor(0x303030)) << k;
}

// Each colour button starts the dialog from the current value and writes the choice into
// every target; a cancelled dialog changes nothing.
TEST_F(StylesWindowTest, ColourButtonsWriteTheirTargets) {
    open();
    auto& s = styles();
    forms().get<mala>();
    forms().get<malasp>();
    constexpr OleColor chosen = 0x123456;
    // In each row, back chooses whether background or text colour is compared. The untouched
    // controls are near neighbours of the targets, so a button that writes too widely fails:
    // Command25 must colour Feld(0) and Feld(16) but pass over 11, 13 and 17.
    const struct {
        const char* button;
        bool back;
        std::vector<const char*> targets;
        std::vector<const char*> untouched;
    } cases[] = {
        {"Command11",
         true,
         {"Hauptmaske.Panel3D2", "Hauptmaske.dia", "Hauptmaske.ano", "Styles.Label2"},
         {"Hauptmaske.Feld(13)", "Hauptmaske.mes"}},
        {"Command1",
         false,
         {"Hauptmaske.Label14", "Hauptmaske.label1", "Styles.Label2", "Hauptmaske.Feld(11)",
          "Hauptmaske.Feld(13)", "Hauptmaske.Feld(17)"},
         {"Hauptmaske.mes", "Hauptmaske.Feld(0)"}},
        {"Command14", true, {"mala.Schnelleauswahlliste"}, {"malasp.Schnelleauswahlliste"}},
        {"Command17", false, {"malasp.Schnelleauswahlliste"}, {"mala.Schnelleauswahlliste"}},
        {"Command25",
         true,
         {"Hauptmaske.Feld(0)", "Hauptmaske.Feld(16)", "Styles.Text1(0)", "Styles.Text1(11)"},
         {"Hauptmaske.Feld(11)", "Hauptmaske.Feld(13)", "Hauptmaske.Feld(17)"}},
        {"Command4",
         false,
         {"Hauptmaske.Feld(12)", "Styles.Text1(5)"},
         {"Hauptmaske.Feld(11)", "Hauptmaske.Feld(17)"}},
        {"Command3", true, {"Hauptmaske.Bemerkung", "Styles.Bemerkung"}, {"Hauptmaske.Feld(0)"}},
    };
    auto colour = [&](const char* path, bool back) {
        return back ? at(path).backColor() : at(path).foreColor();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Control& button = *s.control(QString::fromLatin1(c.button));
        std::vector<OleColor> before;
        for (const char* t : c.targets)
            before.push_back(colour(t, c.back));
        // The cancelled round comes first, while the targets still hold their earlier colours;
        // after a choice, a wrongly applied cancel could go unnoticed.
        dialogs().cancelCommon(CommonDialogKind::Color);
        clickOn(button);
        for (size_t i = 0; i < c.targets.size(); ++i)
            EXPECT_EQ(colour(c.targets[i], c.back), before[i]) << c.targets[i];
        // Read just before the choice, so the comparison below covers that one click.
        std::vector<OleColor> others;
        for (const char* t : c.untouched)
            others.push_back(colour(t, c.back));
        dialogs().answerColor(chosen);
        clickOn(button);
        EXPECT_EQ(dialogs().last().state.flags, 64);
        for (const char* t : c.targets)
            EXPECT_EQ(colour(t, c.back), chosen) << t;
        for (size_t i = 0; i < c.untouched.size(); ++i)
            EXPECT_EQ(colour(c.untouched[i], c.back), others[i]) << c.untouched[i];
        // Put back so the next row starts from another colour.
        for (const char* t : c.targets)
            c.back ? at(t).setBackColor(0x010101) : at(t).setForeColor(0x010101);
    }
    // "Standart" puts the display's own orange and white back, the table fields untouched.
    const OleColor table = hm().Feld(0).foreColor();
    // An OleColor holds blue, green, red from the high byte down: 0x0055D3 is red D3, green 55,
    // blue 00, hence orange.
    clickOn(s.Command26);
    for (const char* t : {"Hauptmaske.Panel3D2", "Hauptmaske.Label14", "Hauptmaske.ano", "Styles.Label2"})
        EXPECT_EQ(at(t).backColor(), OleColor(0x0055D3)) << t;
    for (const char* t : {"Hauptmaske.label1", "Styles.Label2", "Hauptmaske.Feld(13)"})
        EXPECT_EQ(at(t).foreColor(), OleColor(0xFFFFFF)) << t;
    EXPECT_EQ(hm().Feld(0).foreColor(), table);
}

// The clock font is capped at 16 points, weekday and time two points smaller; the date
// font keeps the fields 285 twips high; list fonts go to their list only.
TEST_F(StylesWindowTest, FontButtonsFollowTheirRules) {
    open();
    auto& s = styles();
    auto& w = hm();
    // Queues one answer for the next font dialog. The size is captured by value because the answer
    // runs at the later click, when font() has already returned.
    auto font = [&](double size) {
        dialogs().answerCommon(CommonDialogKind::Font, [size](CommonDialogState& st) {
            st.fontName = QStringLiteral("Arial");
            st.fontSize = size;
            st.fontBold = true;
            st.fontItalic = true;
            return true;
        });
    };
    // The large size is the smaller of the choice and 16, the small one is two less: 20 gives 16
    // and 14, 16 stays 16 with 14, 10 gives 10 and 8.
    const struct { double chosen, big, small; } clock[] = {{20, 16, 14}, {16, 16, 14}, {10, 10, 8}};
    for (const auto& c : clock) {
        SCOPED_TRACE(c.chosen);
        font(c.chosen);
        clickOn(s.Command2);
        for (auto* l : {&w.Label14, &w.dia, &w.Label4, &w.Label15, &w.ano}) {
            EXPECT_EQ(l->fontSize(), c.big);
            EXPECT_EQ(l->height(), 350);
        }
        EXPECT_EQ(w.Label20.fontSize(), c.small);
        EXPECT_EQ(w.label1.fontSize(), c.small);
        EXPECT_EQ(s.Label2.fontSize(), c.big);
        EXPECT_TRUE(w.Label14.fontItalic());
    }
    const QString mes = w.mes.fontName();
    font(20);
    clickOn(s.Command9);
    // The cap of the clock font does not hold here: 20 stays 20, and the field height is still
    // 285.
    for (int k : {11, 13, 17}) {
        EXPECT_EQ(w.Feld(k).fontSize(), 20);
        EXPECT_EQ(w.Feld(k).height(), 285);
    }
    EXPECT_EQ(s.label1.fontSize(), 20);
    EXPECT_EQ(w.mes.fontName(), mes);

    auto& list = forms().get<mala>().Schnelleauswahlliste;
    const double other = forms().get<malasp>().Schnelleauswahlliste.fontSize();
    // Cancelling first shows that the list was not in Arial beforehand, so the later match must
    // come from the accepted choice.
    dialogs().cancelCommon(CommonDialogKind::Font);
    clickOn(s.Command13);
    EXPECT_NE(list.fontName(), QStringLiteral("Arial"));
    font(11);
    clickOn(s.Command13);
    EXPECT_EQ(dialogs().last().state.flags, 3);
    EXPECT_EQ(list.fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(list.fontSize(), 11);
    EXPECT_EQ(forms().get<malasp>().Schnelleauswahlliste.fontSize(), other);
}

// The picture dialog starts from the current picture; a chosen one is shown in the about
// box for five seconds; a cancel or "löschen" changes nothing else.
TEST_F(StylesWindowTest, ThePersonalPictureIsChosenShownAndRemoved) {
    open();
    auto& s = styles();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(work(QStringLiteral("ich.jpg"))));
    // The current path alone decides the preset: empty gives filter 3, a .bmp with a folder gives
    // filter 1 and that folder, and a bare .gif leaves the filter alone and the folder empty.
    const struct {
        QString current;
        int filterIndex; // 0: left as it was
        QString initDir;
    } cases[] = {{QString(), 3, QString()},
                 {work(QStringLiteral("alt.bmp")), 1, workDir()},
                 {QStringLiteral("bild.gif"), 0, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current.toStdString());
        hm().Text8.setText(c.current);
        // The dialog state outlives a click. Without this reset the .gif row would find the 1 left
        // by the .bmp row instead of 0.
        s.CMDialog1.state().filterIndex = 0;
        dialogs().cancelCommon(CommonDialogKind::Open);
        clickOn(s.Command21);
        const auto& asked = dialogs().last().state;
        EXPECT_EQ(asked.filterIndex, c.filterIndex);
        EXPECT_EQ(asked.initDir, c.initDir);
        EXPECT_EQ(asked.fileName, c.current);
        EXPECT_EQ(hm().Text8.text(), c.current);
    }
    dialogs().answerOpen(work(QStringLiteral("ich.jpg")));
    clickOn(s.Command21);
    EXPECT_EQ(hm().Text8.text(), work(QStringLiteral("ich.jpg")));
    // Taken as a pointer and checked for null, since the click itself must have loaded the about
    // box.
    auto* about = forms().peek<AboutBox>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isShown());
    // Five seconds are 5000 milliseconds; the interval is checked rather than waited for.
    EXPECT_EQ(about->Timer2.interval(), 5000);
    EXPECT_EQ(about->Aboutlabel(1).caption(), QStringLiteral("Plenvo.mdb"));
    EXPECT_EQ(QDir::currentPath(), workDir());
    clickOn(s.Command24);
    EXPECT_EQ(hm().Text8.text(), QString());
}

} // namespace orbendal::test

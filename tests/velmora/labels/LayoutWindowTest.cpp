/*
 * Drives the label layout window and its preview through keys, clicks, scroll bars and answered
 * dialogs, then checks what the controls show. Each test starts with the address book open on its
 * first entry and both label windows open. Later steps in a test often build on the values left by
 * earlier ones, so their order matters. Lengths in the boxes are centimetres, while window
 * positions are twips.
 */
#include "tests/support/CaptionFit.h"
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "velmora/labels/etiquet.h"
#include "velmora/labels/form4.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace velmora::test {
namespace {

using namespace plat::forms;

class LayoutWindow : public LabelsTest {
protected:
    // The labels are opened last because the window takes its entry number from the entry shown at
    // that moment.
    void SetUp() override {
        LabelsTest::SetUp();
        openFixture();
        openLabels();
    }
};

TEST_F(LayoutWindow, EtikettenOpensThePreviewAndTheWindowOnTheShownEntry) {
    showEntry(3);
    openLabels();
    EXPECT_TRUE(sheet().isShown());
    EXPECT_TRUE(labels().isShown());
    EXPECT_EQ(labels().Label38.caption(), "3");
    EXPECT_EQ(text("Text11"), "29.7"); // the A4 page of the recording printer
    EXPECT_EQ(text("Text14"), "21");
    EXPECT_FALSE(sheet().image().isNull());

    // Esc closes: the preview goes, the window hides with its values, the number is fresh.
    set("Text1", "4.2");
    // The entry changes while the window still carries number 3, so the "2" expected after closing
    // cannot be a leftover from opening.
    showEntry(2);
    typeKey(at("Text1"), Qt::Key_Escape);
    forms().doEvents();
    EXPECT_FALSE(labels().isShown());
    EXPECT_FALSE(forms().isLoaded<form4>());
    EXPECT_EQ(labels().Label38.caption(), "2");
    openLabels();
    EXPECT_EQ(text("Text1"), "4.2");
}

// Cleaning runs after each keystroke, so the result can differ from cleaning the finished text.
// For "1.2.3" the second point is removed as soon as it is typed, and the 3 then joins the rest as
// "1.23"; cleaning the whole text at once would give "1.2".
TEST_F(LayoutWindow, TypedLengthsAreCleanedAsTheyAreTyped) {
    const struct {
        const char* box;
        const char* typed;
        const char* left;
    } cases[] = {
        {"Text5", "2,54", "2.54"}, {"tabh", "1.2.3", "1.23"}, {"Text1", "-2", ".2"},
        {"Text2", "30", "30"},     {"Text2", "29", "29"},     {"disver", "4a5b", "4.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.box), QString::fromLatin1(c.left));
        // Rewriting the text must leave the caret at its end, or the next typed character would
        // land in the wrong place.
        EXPECT_EQ(at(c.box).get("SelStart").toInt(), int(strlen(c.left)));
    }
    // Emptying a box gives "0".
    typeKey(at("Text6"), Qt::Key_Home);
    typeKey(at("Text6"), Qt::Key_End, Qt::ShiftModifier);
    typeKey(at("Text6"), Qt::Key_Delete);
    EXPECT_EQ(text("Text6"), "0");
}

TEST_F(LayoutWindow, CountsFollowTheirScrollBarsAndTheRowsFitThePage) {
    retype("Quantidade", "3");
    retype("colunas", "8");
    // Labels on a sheet are the two counts multiplied: 3 * 8 = 24.
    EXPECT_EQ(text("Text12"), "24");
    EXPECT_EQ(labels().ctl<ScrollBar>("HScroll1").value(), 8);
    EXPECT_EQ(labels().ctl<ScrollBar>("HScroll2").value(), 3);
    EXPECT_EQ(text("Text9"), "24.7"); // 8 rows of 3 cm with 0.1 cm between

    retype("colunas", "x");
    // A text without a number falls back to one, the smallest count.
    EXPECT_EQ(text("colunas"), "1");
    retype("Quantidade", "1000");
    EXPECT_EQ(text("Quantidade"), "1000");                       // beyond the scroll bar, which stays
    EXPECT_EQ(labels().ctl<ScrollBar>("HScroll2").value(), 100); // as "100" was typed

    // Ten rows of 3 cm do not fit 29.7 cm: nine do.
    retype("colunas", "10");
    // Ten rows need 10 * 3 + 9 * 0.1 = 30.9 cm, nine need 27.8.
    EXPECT_EQ(text("colunas"), "9");
    EXPECT_EQ(text("Text9"), "27.8");
    // With a bottom margin of 12 (capped at 10), seven rows of 19.7 cm.
    retype("impborda", "12");
    EXPECT_EQ(text("impborda"), "10");
    // The margin leaves 29.7 - 10 = 19.7 cm. Seven rows would need 21.6 cm, six need 18.5.
    EXPECT_EQ(text("colunas"), "6");
    // A single row taller than the page stays one row and the fitting ends.
    retype("Text2", "29");
    // The margin of 10 still holds, so even one row of 29 cm exceeds the room; fitting must stop
    // at one instead of going on to zero.
    EXPECT_EQ(text("colunas"), "1");
    EXPECT_EQ(labels().ctl<ScrollBar>("HScroll1").value(), 1);

    // Here the change runs the other way, from the scroll bar into the box.
    labels().ctl<ScrollBar>("HScroll2").drag(5);
    EXPECT_EQ(text("Quantidade"), "5");
}

TEST_F(LayoutWindow, OptionsShowTheirControls) {
    const struct {
        const char* option;
        std::vector<const char*> shown;
    } cases[] = {
        {"Check4", {"bordercolor", "Label40"}},
        {"Check5", {"Text13", "Label22", "Check6"}},
        {"Check7", {"Label32", "HScroll3", "Label33", "HScroll4", "Label34", "HScroll5"}},
        {"Check3", {"Line2"}},
    };
    // Each option is clicked on and off again, which proves both directions and leaves it off for
    // the steps below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        for (const char* n : c.shown)
            EXPECT_FALSE(at(n).visible()) << n;
        clickOn(at(c.option));
        for (const char* n : c.shown)
            EXPECT_TRUE(at(n).visible()) << n;
        clickOn(at(c.option));
        for (const char* n : c.shown)
            EXPECT_FALSE(at(n).visible()) << n;
    }
    // The notes font box is enabled and disabled by this option, not shown and hidden like the
    // controls in the table.
    clickOn(at("Check5"));
    EXPECT_TRUE(at("InfoFontname").enabled());
    clickOn(at("Check5"));
    EXPECT_FALSE(at("InfoFontname").enabled());

    clickOn(at("Check7"));
    labels().ctl<ScrollBar>("HScroll4").largeStep(1);
    EXPECT_EQ(labels().ctl<Label>("Label33").caption(), "6000");

    // With every option on, each caption shows whole: none wider than its control, none cut
    // by the window's edge or by the text of another control.
    for (const char* option : {"Check3", "Check4", "Check5"})
        clickOn(at(option));
    QStringList cut;
    for (const auto& found :
         {suite::test::CaptionFit::overflows(labels()), suite::test::CaptionFit::cuts(labels())})
        for (const auto& o : found)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4 %5")
                       .arg(o.control, o.text)
                       .arg(o.needed)
                       .arg(o.room)
                       .arg(o.cutBy);
    // Comparing the whole list with an empty one makes a failure print each caption that does not
    // fit, with its measurements.
    EXPECT_EQ(cut, QStringList());
}

TEST_F(LayoutWindow, ColourAndFontChoosersPresetAndKeepOnCancel) {
    dialogs().answerColor(RGB(255, 0, 0));
    clickOn(at("Campoforecolor"));
    EXPECT_EQ(at("Campoforecolor").backColor(), RGB(255, 0, 0));
    // The chosen colour goes to the clicked field's background and to the text of the font name
    // box, which serves as a sample.
    EXPECT_EQ(at("Text8").foreColor(), RGB(255, 0, 0));
    dialogs().cancelCommon(CommonDialogKind::Color);
    clickOn(at("Campoforecolor"));
    EXPECT_EQ(at("Campoforecolor").backColor(), RGB(255, 0, 0));

    set("Text8", "");
    set("Text7", "0");
    // With no font name and a size of 0, the defaults ARIAL and 8 are filled in before the chooser
    // opens, so they remain even after a cancel.
    dialogs().cancelCommon(CommonDialogKind::Font);
    clickOn(at("Text7"));
    EXPECT_EQ(dialogs().last().state.fontName, "ARIAL");
    EXPECT_EQ(text("Text8"), "ARIAL");
    EXPECT_EQ(text("Text7"), "8");

    dialogs().answerCommon(CommonDialogKind::Font, [](CommonDialogState& s) {
        s.fontName = "Courier";
        s.fontSize = 10.5;
        s.fontBold = true;
        return true;
    });
    clickOn(at("Text8"));
    EXPECT_EQ(text("Text8"), "Courier");
    EXPECT_EQ(text("Text7"), "10,5"); // the German decimal sign
    // Bold has no text box of its own; the chooser's answer ticks this check box.
    EXPECT_EQ(labels().ctl<CheckBox>("Check1").value(), 1);
}

TEST_F(LayoutWindow, TheEntryIsChosenByItsWholeNumberOnly) {
    // The cases run in order on one window, so "120" is what the unusable answers must leave
    // shown. Leading digits decide: "3 x" finds entry 3. Zero, an empty answer and "abc" change
    // nothing without a message, while 999 is a usable number with no entry and is reported.
    const struct {
        const char* answer;
        const char* shownAfter;
        bool missing;
    } cases[] = {
        {"12", "12", false},   {"120", "120", false}, {"0", "120", false},         {"", "120", false},
        {"abc", "120", false}, {"999", "120", true},  {"1') OR (1=1", "1", false}, {"3 x", "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs().answerInputBox(QString::fromLatin1(c.answer), "Geben Sie eine Registriernummer ein");
        if (c.missing)
            dialogs().answerMsgBox(vbOK, "Eintrag exsistiert nicht !");
        clickOn(at("Command3D12"));
        EXPECT_EQ(shown(), c.shownAfter);
    }
    // The caption keeps the last answer as typed, with a blank added, although only its number
    // chose the entry.
    EXPECT_EQ(labels().Label38.caption(), "3 x ");

    // Its caption's question puts one blank after the default number.
    dialogs().answerInputBox("123", "Laufendenummer eingeben");
    clickOn(at("Label39"));
    EXPECT_EQ(dialogs().last().title, "Eintrag auswählen");
    EXPECT_EQ(shown(), "123");
}

// A double click on the preview: narrower than the screen it grows by a quarter where it
// stands; as wide as the screen it is centred and keeps its size.
TEST_F(LayoutWindow, ADoubleClickOnThePreviewGrowsItOrCentresIt) {
    openLabels();
    form4& preview = sheet();
    const double screenWidth = forms().screen().width(), screenHeight = forms().screen().height();
    preview.move(300, 450, 6000, 4800);
    doubleClickOn(preview, QPoint(20, 20));
    // A quarter more: 6000 * 1.25 = 7500 and 4800 * 1.25 = 6000.
    EXPECT_DOUBLE_EQ(preview.width(), 7500);
    EXPECT_DOUBLE_EQ(preview.height(), 6000);
    EXPECT_DOUBLE_EQ(preview.left(), 300);
    EXPECT_DOUBLE_EQ(preview.top(), 450);

    // The preview starts away from the corner, so that a left and top of 0 show it was moved; at
    // full screen size, centred means exactly there.
    preview.move(300, 450, screenWidth, screenHeight);
    doubleClickOn(preview, QPoint(20, 20));
    EXPECT_DOUBLE_EQ(preview.width(), screenWidth);
    EXPECT_DOUBLE_EQ(preview.left(), 0);
    EXPECT_DOUBLE_EQ(preview.top(), 0);
}

TEST_F(LayoutWindow, KeysHintsAndDragging) {
    dialogs().answerMsgBox(vbOK, "Funktions Tasten Belegung");
    typeKey(at("Text1"), Qt::Key_F1);
    EXPECT_TRUE(dialogs().last().prompt.contains("F8 = Etiketten verlassen\r"));
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F9, Qt::Key_F12})
        typeKey(at("Text1"), k); // nothing

    auto& status = labels().ctl<Frame>("Panel3D2");
    moveOver(at("Text2"), QPoint(5, 5));
    EXPECT_EQ(status.caption(), "Höhe der Etiketten");
    moveOver(at("Command1"), QPoint(5, 5));
    EXPECT_EQ(status.caption(), "Etiketteneinstellung laden");
    // Moving onto the panel clears the hint to a single blank, not to an empty text.
    moveOver(at("Panel3D1"), QPoint(2, 2));
    EXPECT_EQ(status.caption(), " ");

    labels().setWindowState(vbNormal);
    const double left = labels().left(), top = labels().top();
    sendMouse(labels(), QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(600, 190));
    // This text marks a drag in progress and must be gone once the button is released.
    EXPECT_EQ(labels().Label31.caption(), "MOVENDO");
    sendMouse(labels(), QEvent::MouseMove, Qt::LeftButton, {}, QPoint(620, 180));
    // The release repeats the point of the last move, so it adds no further distance.
    sendMouse(labels(), QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(620, 180));
    EXPECT_EQ(labels().Label31.caption(), "");
    // The pointer went 20 pixels right and 10 up; at 15 twips a pixel the window moves by 300 and
    // -150.
    EXPECT_EQ(labels().left(), left + 20 * 15);
    EXPECT_EQ(labels().top(), top - 10 * 15);
    EXPECT_EQ(status.caption(), "");
}

} // namespace
} // namespace velmora::test

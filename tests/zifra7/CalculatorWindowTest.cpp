/*
 * Runs the calculator window with simulated clicks and keys and compares what a user would see:
 * captions, colours, focus, place and the saved file. The fixture starts the program through its
 * registry, press() turns the key names of the key-sequence table into clicks or keystrokes, and
 * display() reads the result back. Dialog answers are queued before the action that opens the
 * dialog. Tests that need other settings write them to a file first and then call restart(),
 * because the window picks them up while loading.
 */
#include "zifra7/Calculator.h"
#include "zifra7/ProgramRegistry.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/OnScreen.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"
#include "tests/zifra7/KeySequences.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <map>
#include <vector>

namespace zifra7::test {
namespace {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::moveOver;
using suite::test::sendMouse;
using suite::test::typeKey;

// The calculator as the program starts it, on the test base's runtime; End is counted.
class CalculatorWindow : public suite::test::TestBase {
protected:
    // The end handler is in place before the program starts. It only counts, so a test can go on
    // looking at the window and the files after the program has ended.
    void SetUp() override {
        TestBase::SetUp();
        forms().onEnd = [this](int) { ++ends_; };
        ProgramRegistry::install(forms());
        ProgramRegistry::start(forms()); // as main() starts the program
    }

    // The next start of the program: a fresh window that loads its settings again.
    void restart() {
        // Unloading comes first so that the next lookup does not hand back the old window with its
        // state. The tests look up win() and c() again afterwards rather than keep references.
        forms().unload<Calculator>();
        win().show();
    }

    Form& win() { return *forms().byName(QStringLiteral("Calculator")); }
    Calculator& calc() { return forms().get<Calculator>(); }
    Control& c(const QString& name) {
        Control* ctl = win().control(name);
        EXPECT_NE(ctl, nullptr) << name.toStdString();
        return *ctl;
    }
    QString caption(const QString& name) { return c(name).get(QStringLiteral("Caption")).toString(); }
    QString display() { return caption(QStringLiteral("readout")); }

    // Presses a key of the key-sequence table as a user would.
    void press(const QString& key) {
        // Many control names say nothing about their key, so this table pairs them. PI is a button
        // while P is a keystroke, and the two differ in the display (only PI leaves a trailing
        // point) and in where the focus ends up.
        static const std::map<QString, QString> buttons = {
            {".", "decimal"},       {"+", "operator(3)"},  {"-", "operator(1)"},  {"X", "operator(0)"},
            {"/", "operator(2)"},   {"=", "operator(4)"},  {"C", "cancel"},       {"CE", "cancelEntry"},
            {"%", "percent"},       {"x2", "x2"},          {"x3", "x3"},          {"1/x", "um_x"},
            {"CINT", "SSCommand2"}, {"SQR", "rais"},       {"SIN", "Command3D2"}, {"COS", "Command3D3"},
            {"TAN", "Command3D1"},  {"ATN", "Command3D4"}, {"PI", "SSCommand3"},  {"M+", "Command3D8"},
            {"MR", "Command3D6"},
        };
        // The length is checked as well, so 1/x is not taken for the digit 1.
        if (key.size() == 1 && key[0].isDigit())
            clickOn(c(QStringLiteral("Number(%1)").arg(key)));
        else if (key == u"BS")
            typeKey(win(), Qt::Key_Backspace);
        else if (key == u"P")
            typeKey(win(), Qt::Key_P);
        else if (auto it = buttons.find(key); it != buttons.end())
            clickOn(c(it->second));
        else
            ADD_FAILURE() << "unknown key " << key.toStdString();
    }

    void writeProgramFile(const QString& name, const QByteArray& bytes) {
        QFile f(programDir() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readProgramFile(const QString& name) {
        QFile f(programDir() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int ends_ = 0;
};

class CalculatorKeys : public CalculatorWindow, public ::testing::WithParamInterface<KeySequence> {};

// Answers are queued before the first key, since a message box opens in the middle of a key press.
// At the end pending() must be 0, which catches a message that the row expects but that never
// came. In "C 5 / 0 =" the one answer is used up at the = key.
TEST_P(CalculatorKeys, DisplayAfterEachKey) {
    const KeySequence& s = GetParam();
    for (const char* m : s.messages)
        dialogs().answerMsgBox(vbOK, QString::fromUtf8(m));
    ASSERT_EQ(display(), "0");
    const QStringList keys = keysOf(s);
    // The loop below takes its index from the keys, so a row with too few displays has to stop
    // here.
    ASSERT_EQ(keys.size(), qsizetype(s.displays.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i << " " << keys[i].toStdString());
        press(keys[i]);
        EXPECT_EQ(display().toStdString(), s.displays[size_t(i)]);
    }
    EXPECT_EQ(dialogs().pending(), 0);
    for (const auto& q : dialogs().asked())
        EXPECT_EQ(q.title, "Zifra7");
}

// The row name becomes part of the test name, so it has to be unique and free of spaces and signs.
INSTANTIATE_TEST_SUITE_P(All, CalculatorKeys, ::testing::ValuesIn(keySequences()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorWindow, SumTypedOnTheKeyboardIsHandledOncePerKey) {
    // Real key events, each to the control that has the focus (the window has no keyboard
    // focus offscreen, so they are delivered there as the window system would).
    struct Key {
        Qt::Key key;
        bool keypad;
    };
    struct Case {
        const char* typed;
        std::vector<Key> keys;
        const char* display;
    };
    // A key handled by both the window and the focused control would show up as doubled digits: 12
    // + 7 would turn into 1122 + 77 and give 1199 instead of 19.
    const Case cases[] = {
        {"12 + 7 Enter",
         {{Qt::Key_1, false},
          {Qt::Key_2, false},
          {Qt::Key_Plus, true},
          {Qt::Key_7, false},
          {Qt::Key_Return, false}},
         "19"},
        {"keypad 9 * 3 Enter",
         {{Qt::Key_9, true}, {Qt::Key_Asterisk, true}, {Qt::Key_3, true}, {Qt::Key_Enter, true}},
         "27"},
        {"100 - 1 Enter",
         {{Qt::Key_1, false},
          {Qt::Key_0, false},
          {Qt::Key_0, false},
          {Qt::Key_Minus, true},
          {Qt::Key_1, false},
          {Qt::Key_Return, false}},
         "99"},
        {"123 Backspace",
         {{Qt::Key_1, false}, {Qt::Key_2, false}, {Qt::Key_3, false}, {Qt::Key_Backspace, false}},
         "123"}, // the first Backspace takes the decimal point
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // C clears the sum of the case before and leaves the focus on the = key, where the first
        // key of the case then arrives.
        press(QStringLiteral("C"));
        for (const Key& key : k.keys) {
            // The focus is asked for before each key because handling the last one may have moved
            // it.
            Control* focused = win().activeControl();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused->widget(), key.key, key.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        }
        EXPECT_EQ(display(), QString::fromLatin1(k.display));
    }
}

TEST_F(CalculatorWindow, StartsAsMainStartsItShownWithFocusOnEquals) {
    EXPECT_TRUE(win().isVisible());
    EXPECT_EQ(&win(), forms().byName(QStringLiteral("calculator"))); // known by name
    EXPECT_EQ(display(), "0");
    EXPECT_TRUE(c("operator(4)").hasFocus());
}

// No settings file has been written, so place and colours are the built-in ones, with white text
// on black.
TEST_F(CalculatorWindow, StartsWithEmptyLabelsAndDesignedPlace) {
    EXPECT_EQ(display(), "0"); // the activation turns the empty display into 0
    EXPECT_EQ(caption("Label1"), "x");
    EXPECT_EQ(caption("Label2"), "");
    EXPECT_EQ(caption("Label3"), "");
    EXPECT_EQ(caption("Label4"), "");
    EXPECT_EQ(win().left(), 2970);
    EXPECT_EQ(win().top(), 3825);
    EXPECT_EQ(win().width(), 4605);
    EXPECT_EQ(win().height(), 1875 + 600 + 270);
    EXPECT_EQ(c("readout").backColor(), 0x000000);
    EXPECT_EQ(c("readout").foreColor(), 0xFFFFFF);
    EXPECT_TRUE(c("operator(4)").hasFocus());
}

// zifra7.cfg places the window: a place far off the screen is brought onto it. On a
// screen that reports no free area at all (the copy of this test started below) the
// window keeps the file's place and its own size.
TEST_F(CalculatorWindow, APlaceFromTheSettingsFileFitsTheScreen) {
    // The same body plays two parts, and this variable tells the copy from the first run. The copy
    // checks its place and returns early; without that return each copy would start another.
    const bool noFreeArea = qEnvironmentVariableIsSet("SUITE_SCREENS");
    // The first run uses 20-digit numbers, too large for a 64-bit integer, one positive and one
    // negative, so the window has to be brought back from both directions.
    writeProgramFile("zifra7.cfg",
                     noFreeArea
                         ? " 600 \r\n 450 \r\n 0 \r\n 16777215 \r\n0\r\n"
                         : " 99999999999999999999 \r\n-99999999999999999999 \r\n 0 \r\n 16777215 \r\n0\r\n");
    restart();
    if (noFreeArea) {
        EXPECT_EQ(win().left(), 600);
        EXPECT_EQ(win().top(), 450);
        EXPECT_EQ(win().width(), 4605);
        EXPECT_EQ(win().height(), 1875 + 600 + 270);
        return;
    }
    EXPECT_EQ(suite::test::offScreen(win()), QString());
    EXPECT_EQ(win().width(), 4605);

    // The zero-sized screen is described in the environment of a new process, because this one
    // already has its screen.
    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SUITE_SCREENS",
               R"({"screens": [{"name": "Leer", "x": 0, "y": 0, "width": 0, "height": 0}]})");
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=CalculatorWindow.APlaceFromTheSettingsFileFitsTheScreen"});
    ASSERT_TRUE(copy.waitForFinished(60000));
    const QByteArray said = copy.readAll();
    EXPECT_EQ(copy.exitCode(), 0) << said.toStdString();
    // GoogleTest can also exit with 0 when the filter matches nothing, so the line with one passed
    // test is needed as proof. If this test is renamed, the filter text has to follow.
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
}

TEST_F(CalculatorWindow, LabelsFollowTheKeys) {
    for (const char* k : {"C", "5", "+", "3", "="})
        press(QString::fromLatin1(k));
    // 5 + 3 gives 8 in Label2; squaring then notes "8 ^2" in Label3, and M+ copies the 64 to
    // Label4.
    EXPECT_EQ(caption("Label2"), "8");
    EXPECT_EQ(caption("Label1"), "2");
    press(QStringLiteral("x2"));
    EXPECT_EQ(caption("Label3"), "8 ^2");
    press(QStringLiteral("M+"));
    EXPECT_EQ(caption("Label4"), "64");
    // C empties the labels of the running calculation but not the memory, so Label4 keeps its 64.
    press(QStringLiteral("C"));
    EXPECT_EQ(caption("Label2"), "");
    EXPECT_EQ(caption("Label3"), "");
    EXPECT_EQ(caption("Label4"), "64");
    typeKey(win(), Qt::Key_P);
    EXPECT_EQ(caption("Label3"), "3.14159265358979");
}

// The steps form one chain, so a display depends on the steps before it: 12.5 times 2 shows 25
// when + is pressed, plus 4 shows 29 at the slash, and divided by 2 shows 14.5 at the minus. A
// step added in the middle can change those after it up to the next Escape. The period after 12
// changes nothing visible because the point already stands there.
TEST_F(CalculatorWindow, KeyboardMap) {
    constexpr auto pad = Qt::KeypadModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* display;
    } steps[] = {
        {Qt::Key_1, {}, "1."},
        {Qt::Key_2, pad, "12."},
        {Qt::Key_Period, pad, "12."},
        {Qt::Key_5, pad, "12.5"},
        {Qt::Key_Asterisk, pad, "12.5"},
        {Qt::Key_2, {}, "2."},
        {Qt::Key_Plus, pad, "25"},
        {Qt::Key_4, {}, "4."},
        {Qt::Key_Slash, pad, "29"},
        {Qt::Key_2, {}, "2."},
        {Qt::Key_Minus, pad, "14.5"},
        {Qt::Key_Escape, {}, "0"},
        {Qt::Key_9, {}, "9."},
        {Qt::Key_Q, {}, "81"},
        {Qt::Key_R, {}, "9"},
        {Qt::Key_Backspace, {}, "0"},
        {Qt::Key_3, {}, "3."},
        {Qt::Key_0, {}, "30."},
        {Qt::Key_S, {}, "0.5"},
        {Qt::Key_Escape, {}, "0"},
        {Qt::Key_6, {}, "6."},
        {Qt::Key_0, {}, "60."},
        {Qt::Key_C, {}, "0.5"},
        {Qt::Key_Escape, {}, "0"},
        {Qt::Key_4, {}, "4."},
        {Qt::Key_5, {}, "45."},
        {Qt::Key_T, {}, "1"},
        {Qt::Key_P, {}, "3.14159265358979"},
        {Qt::Key_X, {}, "3.14159265358979"}, // no meaning
        // Return reaches the focused "=" key.
        {Qt::Key_Escape, {}, "0"},
        {Qt::Key_2, {}, "2."},
        {Qt::Key_Plus, pad, "2."},
        {Qt::Key_3, {}, "3."},
        {Qt::Key_Return, {}, "5"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        typeKey(win(), s.key, s.modifiers);
        EXPECT_EQ(display(), s.display);
    }
}

TEST_F(CalculatorWindow, HelpKeyShowsTheKeyList) {
    // The queued answer carries just one line of the message; the full text, with the spaces
    // before its line ends, is compared below.
    dialogs().answerMsgBox(vbOK, QStringLiteral("BACK = Apagar numero da direita"));
    typeKey(win(), Qt::Key_F1);
    ASSERT_EQ(dialogs().asked().size(), 1u);
    EXPECT_EQ(dialogs().last().prompt,
              " \nZifra7\n \nBACK = Apagar numero da direita \nESCAPE = C \nEND = End \n"
              "D = WINDOWSTATE = 1 \nU = WINDOWSTATE = 0 \nT = TAN \nS = SIN \nC = COS \nR = RAIS \n"
              "Q = X2 \nP = PI ");
    EXPECT_EQ(dialogs().last().title, "Zifra7");
}

TEST_F(CalculatorWindow, MinimiseAndRestore) {
    typeKey(win(), Qt::Key_D);
    EXPECT_EQ(win().windowState(), vbMinimized);
    // U is sent while the window is minimised and must still be handled.
    typeKey(win(), Qt::Key_U);
    EXPECT_EQ(win().windowState(), vbNormal);
    clickOn(c("Command3D7"));
    EXPECT_EQ(win().windowState(), vbMinimized);
}

TEST_F(CalculatorWindow, HintsInTheInfoBar) {
    const struct {
        const char* control;
        const char* hint;
    } rows[] = {
        {"Number(0)", "0"},
        {"Number(7)", "7"},
        {"operator(0)", "X"},
        {"operator(1)", "-"},
        {"operator(2)", "/"},
        {"operator(3)", "+"},
        {"operator(4)", "Operation ausführen"},
        {"decimal", "Decimalpunkt"},
        {"percent", "Procent (x/100)"},
        {"x2", "X * X"},
        {"x3", "X * X * X"},
        {"um_x", "Valor reverso"},
        {"rais", "SQRT"},
        {"SSCommand3", "PI"},
        {"Command3D2", "Sinus"},
        {"Command3D3", "Cosinus"},
        {"Command3D1", "Tangente"},
        {"Command3D4", "Atangente"},
        {"cancel", "Alles lóschen"},
        {"cancelEntry", "Letzte Eingabe löschen"},
        {"Command3D8", "kopieren"},
        {"Command3D6", "Einfügen"},
        {"Command3D7", "Minimizieren"},
        {"Command3D5", "Programm schliessen"},
        {"Label4", "Immer sichtbar"},
        {"readout", "Shift + mousebutton 1 ou 2"},
        {"SSCommand2", ""},
        {"SSCommand4", ""},
        {"Label2", ""},
        {"Label3", ""},
        {"infobar", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        // The bar gets other text first, so a row with an empty hint proves that the bar was
        // cleared and not just left empty by the row before.
        c(QStringLiteral("infobar")).set(QStringLiteral("Caption"), QStringLiteral("vorher"));
        moveOver(c(QString::fromLatin1(r.control)), QPoint(2, 2));
        EXPECT_EQ(caption(QStringLiteral("infobar")), QString::fromUtf8(r.hint));
    }
}

// The title takes over the display only when that is above zero: after 7 it stays "7." through the
// displays 0, -0 and -4. and changes again with 2. The two pi keys leave it at 8 although pi is
// positive, so not every change of the display reaches the title.
TEST_F(CalculatorWindow, TitleFollowsPositiveDisplay) {
    const struct {
        const char* key;
        const char* title;
    } steps[] = {
        {"7", "7."}, {"C", "7."}, {"-", "7."}, {"4", "7."}, {"C", "7."},
        {"2", "2."}, {"x3", "8"}, {"PI", "8"}, {"CE", "8"}, {"P", "8"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        press(QString::fromLatin1(s.key));
        EXPECT_EQ(win().caption(), s.title);
    }
    // A resize applies the rule to what the display shows now.
    c("readout").set(QStringLiteral("Caption"), QStringLiteral("42"));
    // 150 twips are 10 pixels at 15 twips a pixel, enough for a real change of size.
    win().setWidth(win().width() + 150);
    EXPECT_EQ(win().caption(), "42");
}

TEST_F(CalculatorWindow, FocusGoesToEqualsExceptAfterPiAndTrigonometry) {
    const struct {
        const char* key;
        bool equals;
    } rows[] = {
        {"7", true},    {"+", true},    {"C", true},    {"CE", true},   {"%", true}, {"x2", true},
        {"x3", true},   {"1/x", true},  {"CINT", true}, {"SQR", true},  {"P", true}, {"PI", false},
        {"SIN", false}, {"COS", false}, {"TAN", false}, {"ATN", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // The focus is first moved away from the = key; otherwise a row that expects it there
        // could pass on the focus left by the row before.
        c("Number(1)").setFocus();
        press(QString::fromLatin1(r.key));
        EXPECT_EQ(c("operator(4)").hasFocus(), r.equals);
    }
}

// Shift with the left button chooses the background, Shift with the right button the text colour.
// Each dialog opens with the colour in use.
TEST_F(CalculatorWindow, ShiftClickOnDisplayChoosesColours) {
    dialogs().answerColor(0x0000FF);
    clickOn(c("readout"), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(dialogs().asked().size(), 1u);
    EXPECT_EQ(dialogs().last().kind, "Color");
    EXPECT_EQ(dialogs().last().state.color, 0x000000); // preset to the background
    EXPECT_EQ(c("readout").backColor(), 0x0000FF);

    dialogs().answerColor(0x00FF00);
    clickOn(c("readout"), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(dialogs().last().state.color, 0xFFFFFF); // preset to the text colour
    EXPECT_EQ(c("readout").foreColor(), 0x00FF00);

    // Cancelling has to keep the 0x0000FF chosen in the first step, and the press must not leave a
    // drag begun.
    dialogs().cancelCommon(CommonDialogKind::Color);
    clickOn(c("readout"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(c("readout").backColor(), 0x0000FF);
    EXPECT_FALSE(calc().WindowGrabbed);

    // Without Shift (or with more than Shift) a press starts a drag instead.
    sendMouse(c("readout"), QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
              QPoint(7, 7));
    EXPECT_TRUE(calc().WindowGrabbed);
    sendMouse(c("readout"), QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(7, 7));
    EXPECT_FALSE(calc().WindowGrabbed);
    // These are the three dialogs of the Shift clicks; the press with Ctrl+Shift opened none.
    EXPECT_EQ(dialogs().asked().size(), 3u);
}

TEST_F(CalculatorWindow, DraggingMovesTheWindow) {
    for (const char* area : {"Panel3D1", "Panel3D2", "readout"}) {
        SCOPED_TRACE(area);
        // Read again for each area, because the drag before has already moved the window.
        const double left = win().left(), top = win().top();
        Control& grip = c(QString::fromLatin1(area));
        moveOver(grip, QPoint(26, 26)); // no drag yet
        EXPECT_EQ(win().left(), left);
        // 15 twips a pixel: dragged by 300 x 30 twips.
        sendMouse(grip, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(10, 20));
        // From (10, 20) to (30, 22) is 20 pixels across and 2 down, times 15.
        sendMouse(grip, QEvent::MouseMove, Qt::LeftButton, {}, QPoint(30, 22));
        EXPECT_EQ(win().left(), left + 300);
        EXPECT_EQ(win().top(), top + 30);
        sendMouse(grip, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(30, 22));
        // The button is up again, so this move must not shift the window; it would if the release
        // did not end the grab.
        moveOver(grip, QPoint(60, 60));
        EXPECT_EQ(win().left(), left + 300);
    }
}

// Changing window flags makes Qt hide the window and may set it up anew, so place and size have to
// be carried over.
TEST_F(CalculatorWindow, MemoryLabelPutsWindowOnTop) {
    win().move(1500, 1200);
    const double w = win().width(), h = win().height();
    clickOn(c("Label4"));
    EXPECT_TRUE(win().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(win().left(), 1500);
    EXPECT_EQ(win().top(), 1200);
    EXPECT_EQ(win().width(), w);
    EXPECT_EQ(win().height(), h);
}

// Goes once round: place, one colour and the display are changed, saved by the exit button and
// read back by a new window. 0x808000 is written in decimal as 8421376, and the untouched text
// colour is saved too.
TEST_F(CalculatorWindow, ExitSavesAndNextStartRestores) {
    win().move(1500, 1200);
    dialogs().answerColor(0x808000);
    clickOn(c("readout"), Qt::LeftButton, Qt::ShiftModifier);
    for (const char* k : {"C", "7", "8", ".", "5"})
        press(QString::fromLatin1(k));
    clickOn(c("Command3D5"));
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(readProgramFile("zifra7.cfg"),
              QByteArray(" 1500 \r\n 1200 \r\n 8421376 \r\n 16777215 \r\n78.5\r\n"));

    restart();
    EXPECT_EQ(win().left(), 1500);
    EXPECT_EQ(win().top(), 1200);
    EXPECT_EQ(c("readout").backColor(), 0x808000);
    EXPECT_EQ(c("readout").foreColor(), 0xFFFFFF);
    EXPECT_EQ(display(), "78.5");
    // The restored text is the memory and the number being typed.
    press(QStringLiteral("MR"));
    EXPECT_EQ(display(), "78.5");
    press(QStringLiteral("-"));
    press(QStringLiteral("8"));
    press(QStringLiteral("="));
    EXPECT_EQ(display(), "70.5");
}

// The text is put back before each key, so a key meets the malformed display and not the result of
// the key before it. It is also saved as the display item, so loading has to cope with it too;
// 1E+999 is too large for a double, and 1,2,3 holds the comma that separates items in the file.
// The test asks only that some text remains in the display.
TEST_F(CalculatorWindow, MalformedDisplayNeverBreaksAKey) {
    const QStringList keys =
        QStringLiteral("x2 x3 % 1/x CINT SIN COS TAN ATN + 5 X MR = - X BS M+ CE . PI =").split(u' ');
    for (const char* text :
         {"abc", "-", "--5", "1E+999", "1,2,3", "1.2.3", "\"7", "9999999999999999999999999"}) {
        SCOPED_TRACE(text);
        writeProgramFile("zifra7.cfg", QByteArray(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n") + text + "\r\n");
        restart();
        for (const QString& k : keys) {
            c("readout").set(QStringLiteral("Caption"), QString::fromUtf8(text));
            press(k);
            EXPECT_FALSE(display().isEmpty()) << k.toStdString();
        }
    }
}

// The End key does not go through the saving exit, so the 7 typed before it leaves no file behind.
// doEvents() lets anything still queued run before the count and the file are checked.
TEST_F(CalculatorWindow, EndQuitsWithoutSaving) {
    press(QStringLiteral("7"));
    typeKey(win(), Qt::Key_End);
    forms().doEvents();
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(QFile::exists(programDir() + "/zifra7.cfg"));
}

// The decimal sign comes from sDecimal in win.ini and is picked up when the window loads, so the
// file has to be written and closed before restart().
TEST_F(CalculatorWindow, RegionalCommaStillShowsPoint) {
    writeProgramFile("zifra7.cfg", " 0 \r\n 0 \r\n 0 \r\n 16777215 \r\n0\r\n");
    QFile ini(windowsDir() + "/win.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Intl]\r\nsDecimal=,\r\n");
    ini.close();
    restart();
    EXPECT_EQ(calc().engine().RegionalDecimalSign, ",");
    for (const char* k : {"5", "/", "2", "="})
        press(QString::fromLatin1(k));
    EXPECT_EQ(display(), "2.5");
    // A display with the regional sign is turned to a point before it is used.
    c("readout").set(QStringLiteral("Caption"), QStringLiteral("1,5"));
    press(QStringLiteral("X"));
    EXPECT_EQ(display(), "1.5");
}

} // namespace
} // namespace zifra7::test

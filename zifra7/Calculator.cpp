/*
 * Builds the calculator window from tables and connects its controls to the engine that does the
 * arithmetic. One key table supplies both the layout and the click actions, and most keyboard
 * shortcuts click the same buttons, so mouse and keyboard share one path. Engine operations run
 * through apply(), which copies the display texts into the engine, runs the operation and copies
 * the results back. Handlers are attached by install() after construction; loading then restores
 * position, colours and display from the settings file, and the EXIT key writes them back.
 */
#include "zifra7/Calculator.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/WinIni.h"
#include "zifra7/CalculatorSettingsFile.h"
#include "zifra7/KeyPictures.h"

#include <QDir>
#include <QMetaObject>
#include <QStringList>
#include <vector>

namespace zifra7 {

using namespace plat::forms;
using Fn = CalculatorEngine::Function;

namespace {

constexpr OleColor kLightGrey = 0xC0C0C0;

// What a key of the keypad does when clicked.
enum class Act {
    Digit,
    Decimal,
    Operator,
    Clear,
    ClearEntry,
    Function,
    Pi,
    Copy,
    Paste,
    Minimize,
    Exit,
    None
};

// One row of the keypad table. The same row is used twice: controlTable() turns it into a control
// and wireKeys() gives that control its action, so both must find it under the same name and
// index.
struct Key {
    const char* name;
    // Position in a control array, or -1 for a key that stands alone. For Number keys it is also
    // the digit passed to the engine.
    int index;
    int row; // 0..3
    double x, width, height;
    const char* caption;
    double fontSize;
    const char* picture; // a KeyPictures id, or ""
    const char* hint;
    Act act;
    // Only looked at when act is Function; the default merely lets the other rows leave it out.
    Fn fn = Fn::Percent;
};

// Tops of the four key rows within the keypad.
constexpr double kRowTop[] = {12, 468, 916, 1370};

// clang-format off
const Key kKeys[] = {
    {"Number", 7, 0, 24, 504, 456, "7", 13.5, "", "7", Act::Digit},
    {"Number", 8, 0, 528, 504, 456, "8", 13.5, "", "8", Act::Digit},
    {"Number", 9, 0, 1032, 504, 456, "9", 13.5, "", "9", Act::Digit},
    {"operator", 2, 0, 1536, 504, 456, "/", 12, "", "/", Act::Operator},
    {"percent", -1, 0, 2025, 510, 450, "%", 12, "", "Procent (x/100)", Act::Function, Fn::Percent},
    {"SSCommand2", -1, 0, 2550, 510, 450, "CINT", 9.75, "", "", Act::Function, Fn::CInt},
    {"Command3D2", -1, 0, 3054, 504, 456, "", 8.4, "SIN", "Sinus", Act::Function, Fn::Sin},
    {"cancel", -1, 0, 3584, 504, 456, "C", 13.5, "", "Alles lóschen", Act::Clear},
    {"Command3D7", -1, 0, 4090, 510, 450, "", 8.4, "triangle", "Minimizieren", Act::Minimize},

    {"Number", 4, 1, 24, 504, 456, "4", 13.5, "", "4", Act::Digit},
    {"Number", 5, 1, 528, 504, 456, "5", 13.5, "", "5", Act::Digit},
    {"Number", 6, 1, 1032, 504, 456, "6", 13.5, "", "6", Act::Digit},
    {"operator", 0, 1, 1524, 504, 456, "X", 12, "", "X", Act::Operator},
    {"x2", -1, 1, 2028, 504, 456, "", 8.4, "x2", "X * X", Act::Function, Fn::Square},
    {"um_x", -1, 1, 2544, 504, 456, "", 8.4, "1/x", "Valor reverso", Act::Function, Fn::Reciprocal},
    {"Command3D3", -1, 1, 3054, 504, 456, "", 8.4, "COS", "Cosinus", Act::Function, Fn::Cos},
    {"cancelEntry", -1, 1, 3584, 504, 456, "CE", 9.75, "", "Letzte Eingabe löschen", Act::ClearEntry},
    {"Command3D8", -1, 1, 4090, 510, 450, "", 8.4, "copy", "kopieren", Act::Copy},

    {"Number", 1, 2, 24, 504, 456, "1", 13.5, "", "1", Act::Digit},
    {"Number", 2, 2, 528, 504, 456, "2", 13.5, "", "2", Act::Digit},
    {"Number", 3, 2, 1032, 504, 456, "3", 13.5, "", "3", Act::Digit},
    {"operator", 3, 2, 1524, 504, 456, "+", 12, "", "+", Act::Operator},
    {"x3", -1, 2, 2028, 504, 456, "", 8.4, "x3", "X * X * X", Act::Function, Fn::Cube},
    {"SSCommand3", -1, 2, 2544, 504, 456, "PI", 12, "", "PI", Act::Pi},
    {"Command3D1", -1, 2, 3054, 504, 456, "", 8.4, "TAN", "Tangente", Act::Function, Fn::Tan},
    {"Command3D5", -1, 2, 3584, 504, 456, "", 8.4, "EXIT", "Programm schliessen", Act::Exit},
    {"Command3D6", -1, 2, 4090, 504, 450, "", 8.4, "PASTE", "Einfügen", Act::Paste},

    {"Number", 0, 3, 24, 504, 456, "0", 13.5, "", "0", Act::Digit},
    {"decimal", -1, 3, 528, 1008, 456, ".", 13.5, "", "Decimalpunkt", Act::Decimal},
    {"operator", 1, 3, 1524, 504, 456, "-", 12, "", "-", Act::Operator},
    {"rais", -1, 3, 2028, 504, 456, "", 8.4, "root", "SQRT", Act::Function, Fn::Sqrt},
    {"SSCommand4", -1, 3, 2544, 504, 456, "", 8.4, "", "", Act::None},
    {"Command3D4", -1, 3, 3054, 504, 456, "", 8.4, "ATN", "Atangente", Act::Function, Fn::Atn},
    {"operator", 4, 3, 3584, 1030, 450, "=", 9.75, "", "Operation ausführen", Act::Operator},
};

// clang-format on

const FormDesign kForm{.name = "Calculator",
                       .caption = "Zifra7",
                       .left = 2970,
                       .top = 3825,
                       .width = 4635,
                       .height = 2760,
                       .backColor = kLightGrey,
                       .borderStyle = 0,
                       .controlBox = false,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. The panels come first and the keys are appended after them, with Panel3D2 as their
// container.
const std::vector<ControlDesign>& controlTable() {
    static const std::vector<ControlDesign> table = [] {
        // clang-format off
        std::vector<ControlDesign> t = {
            {.kind = Kind::Panel3D, .name = "Panel3D1", .top = 30, .width = 4605, .height = 600, .backColor = vbBlack, .extra = "BevelOuter=1"},
            {.kind = Kind::Label, .name = "readout", .container = "Panel3D1", .left = 36, .top = 48, .width = 4512, .height = 300, .foreColor = vbYellow, .backColor = 0x808000, .fontName = "Arial", .fontSize = 13.5, .fontBold = true, .alignment = 1},
            {.kind = Kind::Label, .name = "Label2", .container = "Panel3D1", .left = 48, .top = 360, .width = 1788, .height = 192, .foreColor = vbCyan, .backColor = vbBlack, .fontName = "MS Sans Serif", .fontSize = 8.25, .alignment = 1},
            {.kind = Kind::Label, .name = "Label3", .container = "Panel3D1", .left = 1872, .top = 360, .width = 1620, .height = 192, .foreColor = vbCyan, .backColor = vbBlack, .fontName = "MS Sans Serif", .fontSize = 8.25, .alignment = 1},
            {.kind = Kind::Label, .name = "Label4", .container = "Panel3D1", .left = 3528, .top = 356, .width = 1020, .height = 192, .foreColor = vbCyan, .backColor = vbBlack, .fontName = "MS Sans Serif", .fontSize = 8.25, .alignment = 2},
            {.kind = Kind::Panel3D, .name = "Panel3D2", .top = 600, .width = 4605, .height = 1875, .backColor = kLightGrey},
            {.kind = Kind::Panel3D, .name = "infobar", .top = 2490, .width = 4635, .height = 270, .backColor = kLightGrey, .fontName = "MS Sans Serif", .fontSize = 8.25, .extra = "BevelOuter=1"},
            {.kind = Kind::Label, .name = "Label1", .container = "infobar", .left = 420, .top = 10, .width = 300, .height = 240, .caption = "x", .backColor = kLightGrey, .fontName = "MS Sans Serif", .fontSize = 8.25},
            {.kind = Kind::CommonDialog, .name = "CMDialog1"},
        };
        // clang-format on
        for (const Key& k : kKeys) {
            // An empty string means a text key, so picture must point to a string and not be null.
            const bool picture = *k.picture != '\0';
            // Positions are relative to the keypad panel. The key "5" has row 1 and x 528, so it
            // lands at left 528, top 468; row has to stay within 0 to 3, the entries of kRowTop.
            t.push_back({.kind = Kind::Command3D,
                         .name = k.name,
                         .index = k.index,
                         .container = "Panel3D2",
                         .left = k.x,
                         .top = kRowTop[k.row],
                         .width = k.width,
                         .height = k.height,
                         .caption = k.caption,
                         .backColor = kLightGrey,
                         .fontName = picture ? "MS Sans Serif" : "Arial",
                         .fontSize = k.fontSize,
                         .fontBold = true});
        }
        return t;
    }();
    return table;
}

// Shown line by line by showHelp(). The texts are separate from the switch in keyboard(), so a
// changed shortcut needs a change here as well.
const char* const kHelpLines[] = {
    " ",
    Calculator::ProductName,
    " ",
    "BACK = Apagar numero da direita ",
    "ESCAPE = C ",
    "END = End ",
    "D = WINDOWSTATE = 1 ",
    "U = WINDOWSTATE = 0 ",
    "T = TAN ",
    "S = SIN ",
    "C = COS ",
    "R = RAIS ",
    "Q = X2 ",
    "P = PI ",
};

} // namespace

// Creates the form and its controls only; no handler is set until install() runs.
Calculator::Calculator() : Form(kForm, controlTable()) {}

void Calculator::install(Calculator& window) {
    window.wire();
}

void Calculator::wire() {
    onLoad = [this] { start(); };
    onActivate = [this] { activate(); };
    onResize = [this] { titleRule(); };
    onKeyDown = [this](int& KeyCode, int Shift) { keyboard(KeyCode, Shift); };
    onMouseMove = [this](int, int, double, double) { hint(QStringLiteral("Pode mover a janela aqui")); };

    // The engine reports through this callback, which leaves the choice of message box and title
    // to the window.
    engine_.onMessage = [](const QString& text) { MsgBox(text, vbOKOnly, QString::fromLatin1(ProductName)); };
    readout.setMousePointer(vbSizeAll);
    wireKeys();

    Label4.onClick = [this] { ALWAYSonTOP(); };
    Label4.onMouseMove = [this](int, int, double, double) { hint(QStringLiteral("Immer sichtbar")); };
    // A null text clears the info bar, so the hint of the key left last does not stay behind.
    for (Control* c : std::initializer_list<Control*>{&Label2, &Label3, &infobar})
        c->onMouseMove = [this](int, int, double, double) { hint({}); };

    readout.onMouseDown = [this](int Button, int Shift, double X, double Y) {
        readoutMouseDown(Button, Shift, X, Y);
    };
    readout.onMouseMove = [this](int, int, double X, double Y) {
        dragTo(X, Y);
        hint(QStringLiteral("Shift + mousebutton 1 ou 2"));
    };
    for (Frame* panel : {&Panel3D1, &Panel3D2}) {
        panel->onMouseDown = [this](int, int, double X, double Y) { grab(X, Y); };
        panel->onMouseMove = [this](int, int, double X, double Y) { dragTo(X, Y); };
    }
    // The release ends the drag on each of the three surfaces where a press can start one.
    for (Control* c : std::initializer_list<Control*>{&readout, &Panel3D1, &Panel3D2})
        c->onMouseUp = [this](int, int, double, double) { WindowGrabbed = false; };
}

void Calculator::wireKeys() {
    for (const Key& k : kKeys) {
        // The cast gives null when the control is absent or is not a button; such a row is left
        // without picture, hint and action.
        auto* button = dynamic_cast<CommandButton*>(control(QString::fromLatin1(k.name), k.index));
        if (!button)
            continue;
        if (*k.picture)
            button->setPicture(KeyPictures::picture(QString::fromLatin1(k.picture)));
        const QString hintText = QString::fromUtf8(k.hint);
        button->onMouseMove = [this, hintText](int, int, double, double) { hint(hintText); };

        // Copied into locals so that the click handlers can hold them by value, since they run
        // long after this loop has ended.
        const int index = k.index;
        const Fn fn = k.fn;
        switch (k.act) {
        case Act::Digit:
            button->onClick = [this, index] { apply([&] { return engine_.digit(index); }); };
            break;
        case Act::Decimal:
            button->onClick = [this] { apply([&] { return engine_.decimalPoint(); }); };
            break;
        case Act::Operator:
            // The operator logic goes by the caption, not by the index.
            button->onClick = [this, button] {
                // Read at the time of the click, so the caption in kKeys is part of the logic:
                // changing "X" to another sign changes what the engine is asked to do. This k
                // hides the table row of the outer loop.
                const QString k = button->caption();
                apply([&] { return engine_.operatorKey(k); });
            };
            break;
        case Act::Clear:
            button->onClick = [this] { apply([&] { return engine_.clearAll(); }); };
            break;
        case Act::ClearEntry:
            button->onClick = [this] { apply([&] { return engine_.clearEntry(); }); };
            break;
        case Act::Function:
            button->onClick = [this, fn] { apply([&] { return engine_.function(fn); }); };
            break;
        case Act::Pi:
            button->onClick = [this] { apply([&] { return engine_.piKey(); }); };
            break;
        case Act::Copy:
            button->onClick = [this] { apply([&] { return engine_.copyToMemory(); }); };
            break;
        case Act::Paste:
            button->onClick = [this] { apply([&] { return engine_.pasteFromMemory(); }); };
            break;
        case Act::Minimize:
            button->onClick = [this] { setWindowState(vbMinimized); };
            break;
        case Act::Exit:
            button->onClick = [this] { saveAndEnd(); };
            break;
        // The key keeps its mouse hint handler but gets no click action.
        case Act::None:
            break;
        }
    }
}

void Calculator::start() {
    QString sign = plat::sys::WinIni::decimalSign();
    // Cuts the text at the first NUL, so a comma followed by NULs becomes a plain ",". Without a
    // NUL, indexOf gives -1 and left(-1) returns the whole string.
    sign = sign.left(sign.indexOf(QChar(0)));
    engine_.RegionalDecimalSign = sign;

    const CalculatorSettings s = CalculatorSettingsFile::read(CalculatorSettingsFile::path());
    // Left and top are optional on their own; a value that is missing leaves the design position
    // in that direction.
    if (s.left)
        setLeft(*s.left);
    if (s.top)
        setTop(*s.top);
    readout.setBackColor(s.backColor);
    readout.setForeColor(s.foreColor);
    readout.setCaption(s.display);

    // Comes after the saved display has been put into the readout, because the engine starts from
    // that caption.
    engine_.start(readout.caption());
    // The window is sized to its three stacked parts. With the table's sizes that is 4605 wide and
    // 1875 + 600 + 270 = 2745 high, slightly less than the form design. The size is set before
    // fitToScreen() so that the check works on the final window.
    setWidth(Panel3D2.width());
    setHeight(Panel3D2.height() + Panel3D1.height() + infobar.height());
    // zifra7.cfg may place the window anywhere.
    fitToScreen();
}

void Calculator::activate() {
    // Index 4 is the "=" key in kKeys.
    operator_(4).setFocus();
    if (readout.caption().isEmpty())
        readout.setCaption(QStringLiteral("0"));
}

// The controls hold the texts between operations, so a caption set directly, such as the "0" from
// activate(), reaches the engine on the next call. The operation runs before this method returns,
// which is why callers may capture by reference.
void Calculator::apply(const std::function<unsigned()>& op) {
    engine_.readout = readout.caption();
    engine_.Label1 = Label1.caption();
    engine_.Label2 = Label2.caption();
    engine_.Label3 = Label3.caption();
    engine_.Label4 = Label4.caption();
    const unsigned after = op();
    readout.setCaption(engine_.readout);
    Label1.setCaption(engine_.Label1);
    Label2.setCaption(engine_.Label2);
    Label3.setCaption(engine_.Label3);
    Label4.setCaption(engine_.Label4);
    // The result is a set of flags, and both may be present. The title is handled after the
    // captions are written back, because titleRule() reads the readout again.
    if (after & CalculatorEngine::TitleRule)
        titleRule();
    if (after & CalculatorEngine::FocusEquals)
        operator_(4).setFocus();
}

void Calculator::titleRule() {
    // Refreshed here because a resize also leads to this method, without apply() having copied the
    // texts first.
    engine_.readout = readout.caption();
    const QString title = engine_.titleCandidate();
    // An empty candidate means the present title stays.
    if (!title.isEmpty())
        setCaption(title);
}

void Calculator::Zahl_Pi() {
    apply([&] { return engine_.Zahl_Pi(); });
}

void Calculator::decimalconvertor() {
    apply([&] {
        engine_.decimalconvertor();
        // The conversion asks for no follow-up, so neither the title nor the focus changes.
        return unsigned(CalculatorEngine::Nothing);
    });
}

void Calculator::keyboard(int& KeyCode, int Shift) {
    // Looks the control up by name and does nothing if it is not found. The click then runs the
    // handler set in wireKeys(), just as the mouse would.
    auto click = [this](const char* name, int index = -1) {
        if (Control* c = control(QString::fromLatin1(name), index))
            c->click();
    };
    // The offset from the zero key is the digit and also the array index: vbKeyNumpad0 + 7 clicks
    // Number(7). Shift is not consulted in this method.
    if (KeyCode >= vbKey0 && KeyCode <= vbKey0 + 9)
        Number(KeyCode - vbKey0).click();
    else if (KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyNumpad0 + 9)
        Number(KeyCode - vbKeyNumpad0).click();
    else
        switch (KeyCode) {
        case vbKeyF1:
            showHelp();
            break;
        case vbKeyMultiply:
            // The operator indexes follow kKeys, not the usual order of the signs: 0 is X, 1 is -,
            // 2 is /, 3 is + and 4 is =.
            operator_(0).click();
            break;
        case vbKeySubtract:
            operator_(1).click();
            break;
        case vbKeyDivide:
            operator_(2).click();
            break;
        case vbKeyAdd:
            operator_(3).click();
            break;
        case vbKeyDecimal:
            click("decimal");
            break;
        case vbKeyBack:
            // Has no button on the keypad, so it calls the engine directly.
            apply([&] { return engine_.deleteLast(); });
            break;
        case vbKeyEscape:
            click("cancel");
            break;
        // Goes straight to end() and does not pass through saveAndEnd() as the EXIT key does.
        case vbKeyEnd:
            // Ends once the key stroke is over: the window must outlive its own key handling.
            QMetaObject::invokeMethod(
                this, [this] { app().end(); }, Qt::QueuedConnection);
            break;
        // Letters are written as an offset from A: 'D' - 'A' is 3, which gives the code of the D
        // key.
        case vbKeyA + ('D' - 'A'):
            setWindowState(vbMinimized);
            break;
        case vbKeyA + ('U' - 'A'):
            setWindowState(vbNormal);
            break;
        case vbKeyA + ('T' - 'A'):
            click("Command3D1");
            break;
        case vbKeyA + ('S' - 'A'):
            click("Command3D2");
            break;
        case vbKeyA + ('C' - 'A'):
            click("Command3D3");
            break;
        case vbKeyA + ('R' - 'A'):
            click("rais");
            break;
        case vbKeyA + ('Q' - 'A'):
            click("x2");
            break;
        case vbKeyA + ('P' - 'A'):
            // Uses the engine's Zahl_Pi(), a different operation from the piKey() behind the PI
            // button.
            Zahl_Pi();
            break;
        default:
            break;
        }
}

void Calculator::showHelp() {
    QStringList lines;
    for (const char* line : kHelpLines)
        lines << QString::fromUtf8(line);
    MsgBox(lines.join(u'\n'), vbOKOnly, QString::fromLatin1(ProductName));
}

void Calculator::saveAndEnd() {
    CalculatorSettings s;
    s.left = left();
    s.top = top();
    s.backColor = readout.backColor();
    s.foreColor = readout.foreColor();
    s.display = readout.caption();
    // mkpath also succeeds when the folder already exists, so it can run at every exit.
    QDir().mkpath(plat::sys::Folders::programDir());
    CalculatorSettingsFile::write(CalculatorSettingsFile::path(), s);
    app().end();
}

void Calculator::hint(const QString& text) {
    infobar.setCaption(text);
}

void Calculator::grab(double X, double Y) {
    WindowGrabbed = true;
    GrabX = X;
    GrabY = Y;
}

void Calculator::dragTo(double X, double Y) {
    // Moves the window by the distance between the pointer and the grabbed point. Grabbed at X 100
    // with the pointer now at 130, a window at left 2970 goes to 3000. The pointer is then over
    // the grabbed point again, so GrabX and GrabY stay unchanged during the drag.
    if (WindowGrabbed)
        move(left() + X - GrabX, top() + Y - GrabY);
}

void Calculator::readoutMouseDown(int Button, int Shift, double X, double Y) {
    // The mask is compared for equality, so Shift together with Ctrl or Alt counts as a plain
    // press and starts a drag. The colour branches do not call grab(), so no drag is pending after
    // the dialog.
    if (Shift == vbShiftMask && Button == vbLeftButton)
        chooseColour(true);
    else if (Shift == vbShiftMask && Button == vbRightButton)
        chooseColour(false);
    else
        grab(X, Y);
}

void Calculator::chooseColour(bool background) {
    CMDialog1.state().color = background ? readout.backColor() : readout.foreColor();
    CMDialog1.state().flags = 1; // start from the current colour
    // False leaves both colours as they were.
    if (!CMDialog1.showColor())
        return;
    if (background)
        readout.setBackColor(CMDialog1.color());
    else
        readout.setForeColor(CMDialog1.color());
}

void Calculator::ALWAYSonTOP() {
    // Position and size are read before the switch and set again after it, so the window keeps its
    // place even if the change of state moves it.
    const double l = left(), t = top(), w = width(), h = height();
    setAlwaysOnTop(true);
    move(l, t, w, h);
}

} // namespace zifra7

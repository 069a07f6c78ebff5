/*
 * Dials numbers, waits for calls and resets a modem over one serial port, Comm1. Dialling, waiting
 * and resetting each run a loop inside their click handler; the loop calls pass(), which reads the
 * port and lets window events run, so other buttons act in the middle of it. Those handlers reach
 * the running loop through shared state: LoopStopFlag, the caption of Label7, line_ and the
 * background colour of label1. Modem settings come from Form10, replies appear in Form1, and calls
 * are logged through PhoneLog.
 */
#include "velmora/phone/DIALER.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowDrag.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/Sound.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/phone/DialerSettings.h"
#include "velmora/phone/Form1.h"
#include "velmora/phone/Form10.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/ModemCommands.h"
#include "velmora/phone/PhoneLog.h"
#include "velmora/settings/config.h"

#include <QThread>

namespace velmora {

using namespace plat::forms;

namespace {
// keyPreview lets the window's key handlers run before the focused box gets the key, which keys()
// relies on to take keys away from the text boxes.
const FormDesign DialerForm{.name = "DIALER",
                            .caption = "Dialer",
                            .left = 3000,
                            .top = 2000,
                            .width = 4800,
                            .height = 5340,
                            .borderStyle = 0,
                            .keyPreview = true};
// clang-format off
const ControlDesign DialerControls[] = {
    {.kind = Kind::Panel3D, .name = "Panel3D1", .width = 4800, .height = 5340},
    {.kind = Kind::Panel3D, .name = "SSPanel1", .container = "Panel3D1", .left = 60, .top = 60, .width = 4260, .height = 285, .extra = "BevelOuter=1"},
    {.kind = Kind::Image, .name = "Image5", .container = "Panel3D1", .left = 4380, .top = 60, .width = 360, .height = 285},
    {.kind = Kind::Panel3D, .name = "label1", .container = "Panel3D1", .left = 60, .top = 420, .width = 4680, .height = 375, .caption = "OFF LINE", .foreColor = vbBlack, .backColor = vbGreen, .fontName = "MS Sans Serif", .fontSize = 9.75, .fontBold = true},
    {.kind = Kind::TextBox, .name = "Text1", .container = "Panel3D1", .left = 60, .top = 870, .width = 3600, .height = 300, .tabIndex = 2},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Panel3D1", .left = 3720, .top = 870, .width = 1020, .height = 300, .tabIndex = 3},
    {.kind = Kind::TextBox, .name = "Text6", .container = "Panel3D1", .left = 60, .top = 1230, .width = 3600, .height = 375, .fontName = "Arial", .fontSize = 12, .fontBold = true, .tabIndex = 1},
    {.kind = Kind::Command3D, .name = "Abrir", .container = "Panel3D1", .left = 3720, .top = 1230, .width = 1020, .height = 735, .tabIndex = 0},
    {.kind = Kind::Command3D, .name = "SSCommand4", .container = "Panel3D1", .left = 60, .top = 1665, .width = 855, .height = 300, .caption = "<"},
    {.kind = Kind::Command3D, .name = "SSCommand2", .container = "Panel3D1", .left = 975, .top = 1665, .width = 855, .height = 300, .caption = "C"},
    {.kind = Kind::Command3D, .name = "SSCommand3", .container = "Panel3D1", .left = 1890, .top = 1665, .width = 855, .height = 300, .caption = "CA"},
    {.kind = Kind::Command3D, .name = "SSCommand1", .container = "Panel3D1", .left = 2805, .top = 1665, .width = 855, .height = 300, .caption = ">"},
    {.kind = Kind::Label, .name = "Label6", .container = "Panel3D1", .left = 60, .top = 2040, .width = 2220, .height = 210, .caption = "Vorhandene Nummern"},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 0, .container = "Panel3D1", .left = 60, .top = 2280, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 1, .container = "Panel3D1", .left = 60, .top = 2610, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 2, .container = "Panel3D1", .left = 60, .top = 2940, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 3, .container = "Panel3D1", .left = 60, .top = 3270, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 4, .container = "Panel3D1", .left = 60, .top = 3600, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 5, .container = "Panel3D1", .left = 60, .top = 3930, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 6, .container = "Panel3D1", .left = 60, .top = 4260, .width = 2220, .height = 300},
    {.kind = Kind::Command3D, .name = "number", .index = 1, .container = "Panel3D1", .left = 2400, .top = 2280, .width = 450, .height = 420, .caption = "1"},
    {.kind = Kind::Command3D, .name = "number", .index = 2, .container = "Panel3D1", .left = 2880, .top = 2280, .width = 450, .height = 420, .caption = "2"},
    {.kind = Kind::Command3D, .name = "number", .index = 3, .container = "Panel3D1", .left = 3360, .top = 2280, .width = 450, .height = 420, .caption = "3"},
    {.kind = Kind::Command3D, .name = "number", .index = 4, .container = "Panel3D1", .left = 2400, .top = 2730, .width = 450, .height = 420, .caption = "4"},
    {.kind = Kind::Command3D, .name = "number", .index = 5, .container = "Panel3D1", .left = 2880, .top = 2730, .width = 450, .height = 420, .caption = "5"},
    {.kind = Kind::Command3D, .name = "number", .index = 6, .container = "Panel3D1", .left = 3360, .top = 2730, .width = 450, .height = 420, .caption = "6"},
    {.kind = Kind::Command3D, .name = "number", .index = 7, .container = "Panel3D1", .left = 2400, .top = 3180, .width = 450, .height = 420, .caption = "7"},
    {.kind = Kind::Command3D, .name = "number", .index = 8, .container = "Panel3D1", .left = 2880, .top = 3180, .width = 450, .height = 420, .caption = "8"},
    {.kind = Kind::Command3D, .name = "number", .index = 9, .container = "Panel3D1", .left = 3360, .top = 3180, .width = 450, .height = 420, .caption = "9"},
    {.kind = Kind::Command3D, .name = "Command3d4", .container = "Panel3D1", .left = 2400, .top = 3630, .width = 450, .height = 420, .caption = "*"},
    {.kind = Kind::Command3D, .name = "number", .index = 0, .container = "Panel3D1", .left = 2880, .top = 3630, .width = 450, .height = 420, .caption = "0"},
    {.kind = Kind::Command3D, .name = "Command3D5", .container = "Panel3D1", .left = 3360, .top = 3630, .width = 450, .height = 420, .caption = "#"},
    {.kind = Kind::Command3D, .name = "Command3D8", .container = "Panel3D1", .left = 3900, .top = 2280, .width = 840, .height = 420},
    {.kind = Kind::Command3D, .name = "Command3D9", .container = "Panel3D1", .left = 3900, .top = 2730, .width = 840, .height = 420, .caption = "Reset"},
    {.kind = Kind::Command3D, .name = "Command3D2", .container = "Panel3D1", .left = 3900, .top = 3180, .width = 840, .height = 420, .caption = "Modem"},
    {.kind = Kind::Command3D, .name = "Command3D3", .container = "Panel3D1", .left = 3900, .top = 3630, .width = 840, .height = 420, .caption = "Ende"},
    {.kind = Kind::Panel3D, .name = "Panel3d5", .container = "Panel3D1", .left = 60, .top = 4680, .width = 4680, .height = 600, .extra = "BevelOuter=1"},
    {.kind = Kind::Label, .name = "Label2", .container = "Panel3d5", .left = 60, .top = 60, .width = 1200, .height = 225, .caption = "00:00:00"},
    {.kind = Kind::Label, .name = "Label4", .container = "Panel3d5", .left = 1500, .top = 60, .width = 1200, .height = 225, .caption = "00:00:00"},
    {.kind = Kind::Label, .name = "Label5", .container = "Panel3d5", .left = 3000, .top = 60, .width = 1200, .height = 225, .caption = "00:00:00"},
    {.kind = Kind::Label, .name = "Label3", .container = "Panel3d5", .left = 60, .top = 330, .width = 4500, .height = 225, .caption = "Uhr / Verbindung / Dauer - Klick: Anrufliste"},
    {.kind = Kind::Label, .name = "Label7", .left = -3000, .width = 900, .height = 225, .caption = "STOP"},
    {.kind = Kind::Image, .name = "Image1", .width = 480, .height = 480, .visible = false},
    {.kind = Kind::Image, .name = "Image4", .width = 480, .height = 480, .visible = false},
    {.kind = Kind::Image, .name = "Image2", .width = 480, .height = 480, .visible = false},
    {.kind = Kind::Image, .name = "reset1", .width = 480, .height = 480, .visible = false},
    {.kind = Kind::Image, .name = "reseting", .width = 480, .height = 480, .visible = false},
    {.kind = Kind::CommandButton, .name = "Command1", .width = 600, .height = 300, .caption = "add", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command2", .width = 600, .height = 300, .caption = "edit", .visible = false},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 100},
};
// clang-format on

struct Hint {
    const char* control;
    const char* text;
};
// The constructor looks each control up by its name, so a renamed control needs its row changed
// here. The texts hold umlauts and are decoded as UTF-8, so the source has to stay in that
// encoding.
const Hint Hints[] = {{"Abrir", "Nummer wählen"},
                      {"Command3D3", "Dialer schliessen"},
                      {"Command3D2", "Modem konfigurieren"},
                      {"Command3D8", "Anrufe annehmen"},
                      {"Command3D9", "Modem RESET"}};
// Position i belongs to Dialnumber(i), so the texts have to keep the order of the buttons 0 to 6.
const char* const DialnumberHints[7] = {"Telefone",      "Telefax",      "Celphone",    "Residencial 1",
                                        "Residencial 2", "Comerziell 1", "Comerziell 2"};

// The look of label1 for one status. The background is more than paint: statusIs() reads it back
// as the current status.
struct StatusLook {
    DIALER::Status status;
    OleColor back;
    OleColor fore;
    const char* caption;
};
// The guards in DialOrHangUp(), WaitForCalls() and digitEntry() compare these backgrounds as plain
// numbers: blue for Receiving, red for LineOpen, magenta for Awaiting. A colour changed here has
// to be changed there too. HungUp and OffLine share one green, so statusIs() cannot tell them
// apart.
const StatusLook Looks[] = {
    {DIALER::Status::Receiving, RGB(0, 0, 255), vbWhite, "Bitte warten..."},
    {DIALER::Status::LineOpen, RGB(255, 0, 0), vbWhite, "Verbindung offen..."},
    {DIALER::Status::NoDialtone, vbBlack, vbWhite, "Verbindung ohne Freizeichen"},
    {DIALER::Status::ConfigError, vbBlack, vbWhite, "Konfigurationsfehler"},
    {DIALER::Status::WrongPort, vbBlack, vbWhite, "Falscher PORT"},
    {DIALER::Status::HungUp, RGB(0, 255, 0), vbBlack, "OK"},
    {DIALER::Status::OffLine, RGB(0, 255, 0), vbBlack, "OFF LINE"},
    {DIALER::Status::Awaiting, RGB(255, 0, 255), vbWhite, "Warten auf Anruf..."},
    {DIALER::Status::Ring, RGB(128, 128, 0), vbWhite, "Anruf"},
};

// The three line pictures and the two of the reset button: plain round marks, told apart by
// colour. The reset button's are small, so its caption stays readable beside them.
QImage mark(QColor colour, int size = 32) {
    // A pixel belongs to the disc when it lies within 3/8 of the size from the centre; the rest
    // stays transparent. At size 32 the centre is 15.5 and the radius 12, so the middle rows fill
    // pixels 4 to 27; at 14 the radius is 5.25 and they fill 2 to 11.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const double centre = (size - 1) / 2.0, radius = size * 3 / 8.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) <= radius * radius)
                img.setPixelColor(x, y, colour);
    return img;
}

// Whole seconds since midnight, rounded to the nearest: 10:00:00.700 gives 36001. In the last half
// second of the day the result is 86400, not 0.
int secondsOfDay(const QTime& t) {
    return (t.msecsSinceStartOfDay() + 500) / 1000;
}

// Captions of Label7, which lies outside the window at -3000 and serves as a flag. STOP ends the
// loops of DialOrHangUp() and ModemReset() after their current pass; WaitForCalls() does not look
// at it.
const QString Stop = QStringLiteral("STOP");
const QString Go = QStringLiteral("WEITER");

config& settingsDialog() {
    return Application::current().get<config>();
}

bool soundsOn() {
    return settingsDialog().SSCheck7.value() == 1;
}
} // namespace

DIALER::DIALER() : Form(DialerForm, DialerControls) {
    // Hidden Image controls store the marks; setLine() and ModemReset() copy a picture from them
    // onto the buttons, so these have to be filled before the first copy below.
    Image1.setPicture(mark(QColor(128, 128, 128)));
    Image4.setPicture(mark(QColor(255, 200, 0)));
    Image2.setPicture(mark(QColor(220, 0, 0)));
    reset1.setPicture(mark(QColor(0, 160, 0), 14));
    reseting.setPicture(mark(QColor(255, 120, 0), 14));
    Image5.setPicture(mark(QColor(0, 0, 160)));
    Abrir.setPicture(Image1.picture());
    Command3D9.setPicture(reset1.picture());

    onLoad = [this] { load(); };
    onUnload = [this](int&) { Comm1.close(); };
    onKeyDown = [this](int& keyCode, int shift) { keys(keyCode, shift); };
    // keys() sets the flag on key down. It holds for the one key press that follows and is then
    // cleared, so the next character typed gets through.
    onKeyPress = [this](int& keyAscii) {
        if (swallowKeyPress_)
            keyAscii = 0;
        swallowKeyPress_ = false;
    };
    onResize = [this] {
        if (!Text6.text().isEmpty())
            setCaption(Text1.text() + QLatin1Char(' ') + Text6.text());
        if (Form1* reply = app().peek<Form1>(); reply && reply->Label1.caption() == QLatin1String("RING"))
            reply->setWindowState(vbNormal);
    };

    Abrir.onClick = [this] { DialOrHangUp(); };
    // Command1 and Command2 are hidden in the design. DialOrHangUp() clicks them in code: Command1
    // to start the log row on a connection, Command2 at the end of a run.
    Command1.onClick = [this] { PhoneLog::StartCallLogRow(Text6.text(), Text1.text()); };
    Command2.onClick = [] { PhoneLog::FinishCallLogRow(); };
    Command3D3.onClick = [this] { CloseDialer(); };
    Command3D8.onClick = [this] { WaitForCalls(); };
    Command3D9.onClick = [this] { ModemReset(); };
    Command3d4.onClick = [this] { ToneKey(QStringLiteral("*")); };
    Command3D5.onClick = [this] { ToneKey(QStringLiteral("#")); };
    Command3D2.onClick = [this] {
        Form10& settings = app().get<Form10>();
        if (settings.isShown())
            settings.hide();
        else
            settings.show();
    };
    // The text is copied into the handler, because the loop's own string is gone by the time the
    // mouse moves.
    for (const Hint& h : Hints) {
        const QString text = QString::fromUtf8(h.text);
        ctl<Control>(QString::fromLatin1(h.control)).onMouseMove = [this, text](int, int, double, double) {
            SSPanel1.setCaption(text);
        };
    }

    // Number entry
    for (int i = 0; i <= 6; ++i) {
        // Replaces the number entered so far, where the digit buttons append to it.
        Dialnumber(i).onClick = [this, i] { Text6.setText(Dialnumber(i).caption()); };
        Dialnumber(i).onMouseMove = [this, i](int, int, double, double) {
            if (!Dialnumber(i).caption().isEmpty())
                SSPanel1.setCaption(QString::fromUtf8(DialnumberHints[i]));
        };
    }
    for (int i = 0; i <= 9; ++i)
        number(i).onClick = [this, i] { digitEntry(i); };
    ctl<Button>(QStringLiteral("SSCommand1")).onClick = [this] {
        Text6.setText(Text6.text() + QLatin1Char(' '));
    };
    ctl<Button>(QStringLiteral("SSCommand2")).onClick = [this] { Text6.setText(QString()); };
    ctl<Button>(QStringLiteral("SSCommand3")).onClick = [this] {
        Text6.setText(QString());
        Text1.setText(QString());
        Text2.setText(QString());
        Label5.setCaption(QStringLiteral("00:00:00"));
        Label4.setCaption(QStringLiteral("00:00:00"));
    };
    // QString::chopped() must not be asked for more characters than there are, so an empty number
    // is cut by 0.
    ctl<Button>(QStringLiteral("SSCommand4")).onClick = [this] {
        Text6.setText(Text6.text().chopped(Text6.text().isEmpty() ? 0 : 1));
    };
    // A change of Text2 is only the signal to fetch number and name again; refreshFromMainWindow()
    // does not read the text itself.
    Text2.onChange = [this] { refreshFromMainWindow(); };
    Text6.onChange = [this] {
        if (Hauptmaske* hm = app().peek<Hauptmaske>())
            setCaption(hm->feld(5).text() + QLatin1Char(' ') + hm->feld(4).text() + QLatin1Char(' ') +
                       Text6.text());
    };

    // Clock, moving, minimising
    Timer1.onTimer = [this] {
        // The timer runs at 100 ms, so the shown second turns over about a tenth of a second late
        // at worst.
        Label2.setCaption(plat::sys::Clock::time().toString(QStringLiteral("HH:mm:ss")));
    };
    Image5.onClick = [this] { setWindowState(vbMinimized); };
    WindowDrag::install(*this);
    WindowDrag::install(*this, Panel3D1);
    WindowDrag::install(*this, Panel3d5);
    // The handler that WindowDrag installed is kept and called from the new one; without that call
    // the lower panel would no longer drag the window. The copy has to be taken after install().
    auto dragMove = Panel3d5.onMouseMove;
    Panel3d5.onMouseMove = [this, dragMove](int b, int s, double x, double y) {
        dragMove(b, s, x, y);
        SSPanel1.setCaption(QString());
    };
    Panel3d5.onClick = [this] { app().get<Formtel>().show(); };
    // The times and the caption on the lower panel are part of it: a click on them opens the
    // call log, a press drags the window.
    for (Label* l : {&Label2, &Label4, &Label5, &ctl<Label>(QStringLiteral("Label3"))})
        l->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DIALER::load() {
    // The window is its panel; the title bar's functions are the panels and Image5.
    setWidth(Panel3D1.width());
    setHeight(Panel3D1.height());
    setMousePointer(vbHourglass);
    // Both windows are fetched before the stored values are applied; settings() later reads the
    // modem's values from Form10.
    app().get<Form10>();
    app().get<Form1>();
    DialerSettings::ApplyDialerValues(DialerSettings::ReadDialerSettings(vm().WorkDir));
    setMousePointer(vbDefault);
}

// A new Status needs a row in Looks. Without one the search finds nothing and label1 keeps its old
// colour, which the guards would go on reading as the old status.
void DIALER::setStatus(Status s) {
    for (const StatusLook& look : Looks)
        if (look.status == s) {
            label1.setBackColor(look.back);
            label1.setForeColor(look.fore);
            label1.setCaption(QString::fromUtf8(look.caption));
            return;
        }
}

// Compares the colour painted last. The design starts label1 in the same green as OffLine, so a
// fresh dialer counts as off line before any setStatus() call.
bool DIALER::statusIs(int red, int green, int blue) const {
    return label1.backColor() == RGB(red, green, blue);
}

// Keeps line_ and the picture on Abrir in step, so line_ should be changed only through here. Idle
// shows the grey mark, Dialling the yellow one and Open the red one.
void DIALER::setLine(Line l) {
    line_ = l;
    const Image& picture = l == Line::Idle ? Image1 : l == Line::Dialling ? Image4 : Image2;
    Abrir.setPicture(picture.picture());
}

// Read from Form10 on each call, so a change made there during a run applies from the next command
// that asks again; a copy already taken, such as s in DialOrHangUp(), stays as it was.
ModemSettings DIALER::settings() const {
    return app().get<Form10>().settings();
}

void DIALER::SetSpeakerCommand() {
    SpeakerCommand = ModemCommands::speakerCommand(settings());
}

// Callers run this before openPort(), since the port number cannot change once the port is open. A
// port of 0 or less leaves the one Comm1 has.
void DIALER::ApplyPortSettings() {
    const ModemSettings s = settings();
    if (s.port > 0)
        Comm1.setCommPort(s.port); // refused while the port is open: it stays as it is
    Comm1.setSettings(ModemCommands::lineSettings(s));
}

bool DIALER::openPort() {
    // A port this dialer holds open already is used as it is.
    return Comm1.isOpen() || Comm1.open();
}

void DIALER::portMessage() {
    MsgBox(QStringLiteral("COM%1: exsitiert nicht, bitte COM-PORT wechseln. ").arg(Comm1.commPort()),
           vbOKOnly, QStringLiteral("Modem"));
}

QString DIALER::pass() {
    // Noted before the wait, because an event handled inside it may close the port. A port that
    // was closed from the start gives nothing to sleep on, and without the pause the calling loop
    // would spin at full load.
    const bool open = Comm1.isOpen();
    // With the port open this sleeps on it until characters come (at most a fiftieth of a
    // second, so the user's actions still run at once) and then runs the events.
    auto r = Comm1.waitFor(
        {}, 1000, [] { return false; }, PassMs);
    if (!open)
        QThread::msleep(PassMs);
    return r.text;
}

void DIALER::showReply(const QString& text) {
    Form1& reply = app().get<Form1>();
    reply.show();
    reply.Label1.setCaption(text);
}

// One button with three meanings: with the line open it hangs up, during a dialling run it stops
// that run, otherwise it dials and stays in the loop until the run ends. Because pass() lets
// events run, this method can be entered again while its first call is still in the loop, so the
// checks at the top must come before anything that touches the port or the run's state.
void DIALER::DialOrHangUp() {
    // Counts from the press until an OK sets it anew, so a run without a connection gets the time
    // since the press as its length.
    QTime startMark = plat::sys::Clock::time();
    Label7.setCaption(Go);
    // Asked before dialing_: after the connection the run is still in its loop with dialing_ true,
    // and a press then has to send the hang-up line, not merely stop the loop.
    if (line_ == Line::Open) {
        hangUp();
        return;
    }
    if (dialing_) {
        // A second press while the number is being dialled ends that run.
        LoopStopFlag = true;
        return;
    }
    // Blue is Receiving. ModemReset() can show it while no dialling run exists, and no number is
    // dialled in that state.
    if (statusIs(0, 0, 255))
        return;

    // Limits the speaker line to one per run. An OK that answers it comes through the same branch
    // and would otherwise send it again, over and over.
    int speakerLines = 0;
    LoopStopFlag = false;
    setLine(Line::Dialling);
    const ModemSettings s = settings();
    DialModeCommand = ModemCommands::dialMode(s);
    SetSpeakerCommand();
    ModemCommand = ModemCommands::dialLine(s, Text6.text());
    ApplyPortSettings();
    // No run has begun yet, so dialing_ stays false and no log row is touched; the button and the
    // line only go back to idle.
    if (!openPort()) {
        portMessage();
        setStatus(Status::WrongPort);
        Command3D3.setEnabled(true);
        setLine(Line::Idle);
        Abrir.setEnabled(true);
        LoopStopFlag = true;
        Comm1.close();
        return;
    }
    // Set once the port is open and before the first pass(), since that is where a second press or
    // WaitForCalls() can come in and read it.
    dialing_ = true;
    // Cleared before sending: old characters must not be taken for the answer, and clearing
    // afterwards could drop the answer itself.
    Comm1.clearInBuffer();
    Comm1.output(ModemCommand);

    bool resetSent = false; // after "ERROR" the reset's answer ends the run
    bool stopped = false;
    ReplyBuffer.clear();
    for (;;) {
        const QString got = pass();
        Abrir.setFocus();
        // A ModemReset() started from within pass() leaves STOP here when it is done. It has
        // closed the port by then, so this run has nothing left to read.
        if (Label7.caption() == Stop) {
            stopped = true;
            break;
        }
        // A hang-up or close during the pass ends the run before a late reply could open
        // the line again.
        if (LoopStopFlag) {
            LoopStopFlag = false;
            stopped = true;
            break;
        }
        if (!got.isEmpty()) {
            // Replies come in pieces, so they are collected and the whole text is searched: "NO
            // DIAL" followed by "TONE" matches on the second pass. Text with none of the known
            // words stays in the buffer and the loop goes on.
            ReplyBuffer += got;
            const bool showReplies = app().get<Form10>().Check3D4.value() == 1;
            if (showReplies)
                showReply(ReplyBuffer);
            setStatus(Status::Receiving);
            const bool ok = ReplyBuffer.contains(QLatin1String("OK"));
            const bool error = ReplyBuffer.contains(QLatin1String("ERROR"));
            // Tested before the plain OK: after an error the OK answers the reset line, and taking
            // it for a connection would start a log row and the clock.
            if (resetSent && (ok || error)) {
                ReplyBuffer.clear();
                setStatus(Status::ConfigError);
                break;
            }
            // OK counts as the connection. The clock starts again here, so the time spent dialling
            // is not part of the length, and setLine(Line::Open) turns the next press of Abrir
            // into a hang-up.
            if (ok) {
                startMark = plat::sys::Clock::time();
                ReplyBuffer.clear();
                Label5.setCaption(QString());
                Label4.setCaption(startMark.toString(QStringLiteral("HH:mm:ss")));
                setStatus(Status::LineOpen);
                Command1.click();
                Command3D3.setEnabled(false);
                setLine(Line::Open);
                SetSpeakerCommand();
                // The message box holds the run until it is closed. The call after it finds line_
                // at Open, set just above, and therefore hangs up instead of dialling.
                if (app().get<Form10>().Check3D5.value() == 1) {
                    MsgBox(QStringLiteral("Mit ENTER die Modemverbindung trennen"), vbOKOnly);
                    DialOrHangUp();
                    stopped = true;
                    break;
                }
                if (speakerLines == 0) {
                    SetSpeakerCommand();
                    ModemCommand = ModemCommands::speakerLine(settings());
                    Comm1.output(ModemCommand);
                    ++speakerLines;
                }
            } else if (ReplyBuffer.contains(QLatin1String("NO DIALTONE"))) {
                ReplyBuffer.clear();
                Label5.setCaption(QString());
                Label4.setCaption(plat::sys::Clock::time().toString(QStringLiteral("HH:mm:ss")));
                setStatus(Status::NoDialtone);
                break;
            } else if (error) {
                ReplyBuffer.clear();
                Label5.setCaption(QString());
                Label4.setCaption(plat::sys::Clock::time().toString(QStringLiteral("HH:mm:ss")));
                setStatus(Status::ConfigError);
                setLine(Line::Idle);
                // The dialling line was refused, so a reset goes out and the loop stays for its
                // answer. resetSent marks that the next OK or ERROR belongs to the reset.
                ModemCommand = ModemCommands::dialResetLine(settings());
                Comm1.output(ModemCommand);
                resetSent = true;
                continue;
            }
        }
        // Looked at again once the reply is handled, so a stop raised during that work ends the
        // run without another pass.
        if (LoopStopFlag) {
            LoopStopFlag = false;
            stopped = true;
            break;
        }
    }
    // A run ended by a reply skips this, so the message for a missing dial tone or a configuration
    // error stays on the label.
    if (stopped) {
        Label7.setCaption(Stop);
        setStatus(Status::OffLine);
        Comm1.clearInBuffer();
    }
    // The end of every run: the length, the port closed, the row stored.
    int seconds = secondsOfDay(plat::sys::Clock::time()) - secondsOfDay(startMark);
    // A call from 23:59:30 to 00:00:10 gives 10 - 86370 = -86360, and adding 86400 makes it 40
    // seconds.
    if (seconds < 0)
        seconds += 86400; // the call went over midnight
    Label5.setCaption(QString::number(seconds));
    setLine(Line::Idle);
    LoopStopFlag = true;
    Comm1.output(QString(ModemCommands::CR));
    ReplyBuffer.clear();
    Comm1.close();
    Command3D3.setEnabled(true);
    // From here on a press of Abrir dials again; the line is already Idle and the port closed.
    dialing_ = false;
    Command2.click();
}

// Ends an open line, be it a dialled call or a wait for calls, while the loop that holds it is
// still on the stack. Raising LoopStopFlag makes that loop leave at its next check and do its own
// closing steps, such as the length and the log row of a call.
void DIALER::hangUp() {
    LoopStopFlag = false;
    // WaitForCalls() keeps Command3D8 disabled for as long as it runs, so the button's state tells
    // hangUpLine() whether a wait is being ended.
    ModemCommand = ModemCommands::hangUpLine(settings(), !Command3D8.enabled());
    Comm1.clearInBuffer();
    Comm1.output(ModemCommand);
    Form1& reply = app().get<Form1>();
    reply.Label1.setCaption(QString());
    // Takes only what has arrived already; there is no wait for the modem's answer to the hang-up
    // line.
    if (Comm1.inBufferCount() > 0) {
        ReplyBuffer += Comm1.input();
        if (app().get<Form10>().Check3D4.value() == 1)
            reply.show();
    }
    LoopStopFlag = true;
    setLine(Line::Idle);
    setStatus(Status::HungUp);
    Command3D3.setEnabled(true);
    Comm1.close();
    reply.Label1.setCaption(QStringLiteral(" "));
}

// Listens for rings until LoopStopFlag is raised, for instance by hangUp() after a press of Abrir.
// hangUp() also closes the port and sets the line to Idle; this method afterwards restores its
// buttons and the status.
void DIALER::WaitForCalls() {
    // Refused during a dialling run, while a reply is being received (blue) and while a connection
    // is shown (red).
    if (line_ == Line::Dialling || dialing_ || statusIs(0, 0, 255) || statusIs(255, 0, 0))
        return;
    Text6.setText(QString());
    LoopStopFlag = false;
    Form1& reply = app().get<Form1>();
    reply.show();
    reply.Label1.setCaption(QString());
    app().get<Form10>().hide();
    // The button for the modem settings is out of reach during the wait, and the disabled
    // Command3D8 keeps a second wait from starting inside the first.
    Command3D2.setVisible(false);
    Command3D8.setEnabled(false);
    ModemCommand = ModemCommands::ringDetectLine(settings());
    ApplyPortSettings();
    if (!openPort()) {
        portMessage();
    } else {
        waiting_ = true;
        Comm1.clearInBuffer();
        Comm1.output(ModemCommand);
        // A wait counts as an open line, so a press of Abrir goes to hangUp() and ends it instead
        // of dialling.
        setLine(Line::Open);
        ReplyBuffer.clear();
        do {
            const QString got = pass();
            if (!got.isEmpty()) {
                ReplyBuffer += got;
                showReply(QStringLiteral("DETECTION MODE"));
                setStatus(Status::Awaiting);
                // The buffer is kept through the whole wait, so a RING that arrives as "RI" and
                // "NG" is still found.
                if (ReplyBuffer.contains(QLatin1String("RING"))) {
                    showReply(ReplyBuffer);
                    setStatus(Status::Ring);
                    plat::sys::Sound::play(
                        plat::sys::Folders::join(vm().WorkDir, QStringLiteral("phonerng.wav")));
                }
            }
        } while (!LoopStopFlag);
        waiting_ = false;
        LoopStopFlag = false;
        ReplyBuffer.clear();
    }
    setStatus(Status::OffLine);
    // Reached also when the port would not open; otherwise the two buttons would stay hidden and
    // disabled.
    Command3D2.setVisible(true);
    Command3D8.setEnabled(true);
    app().get<Form1>().Label1.setCaption(QStringLiteral("DETECTION OFF"));
}

// Sends the reset line and loops until OK or ERROR arrives or a stop is raised; the two answers
// are treated alike. It can start inside pass() of another run, and openPort() then gives it the
// port which that run holds.
void DIALER::ModemReset() {
    Label7.setCaption(Go);
    Command3D9.setPicture(reseting.picture());
    // Disabled for the whole reset, so a second click cannot start another one from within pass().
    Command3D9.setEnabled(false);
    const bool showReplies = app().get<Form10>().Check3D4.value() == 1;
    if (showReplies)
        app().get<Form1>().show();
    ModemCommand = ModemCommands::resetLine(settings());
    ApplyPortSettings();
    if (!openPort()) {
        portMessage();
    } else {
        resetting_ = true;
        Comm1.clearInBuffer();
        Comm1.output(ModemCommand);
        for (;;) {
            const QString got = pass();
            // STOP comes from a dialling run that was started within pass() and then stopped.
            if (Label7.caption() == Stop)
                break;
            if (!got.isEmpty()) {
                ReplyBuffer += got;
                if (showReplies)
                    setStatus(Status::Receiving);
                if (ReplyBuffer.contains(QLatin1String("OK")) ||
                    ReplyBuffer.contains(QLatin1String("ERROR"))) {
                    label1.setBackColor(RGB(255, 0, 0));
                    label1.setForeColor(vbWhite);
                    if (showReplies) {
                        app().get<Form1>().Label1.setCaption(ReplyBuffer);
                        ReplyBuffer.clear();
                    }
                    break;
                }
            }
            if (LoopStopFlag) {
                LoopStopFlag = false;
                break;
            }
        }
        resetting_ = false;
    }
    // The closing steps run whatever held the port: a line open beneath the reset ends too.
    setStatus(Status::OffLine);
    // The flag and the STOP in Label7 are both signals to a run beneath this one: DialOrHangUp()
    // reacts to either, WaitForCalls() to the flag alone.
    LoopStopFlag = true;
    Comm1.close();
    Command3D9.setEnabled(true);
    Command3D9.setPicture(reset1.picture());
    Label7.setCaption(Stop);
}

// Serves the "*" and "#" buttons. Without an open line the key only extends the number; with one
// it is also sent to the modem.
void DIALER::ToneKey(const QString& key) {
    if (line_ != Line::Open) {
        Text6.setText(Text6.text() + key);
        return;
    }
    const ModemSettings s = settings();
    DialModeCommand = ModemCommands::dialMode(s);
    // The later test wins: with more than one of them set, high beats mid and mid beats low. With
    // none set, SpeakerCommand keeps its earlier value.
    if (s.low)
        SpeakerCommand = s.speakerLow;
    if (s.mid)
        SpeakerCommand = s.speakerMid;
    if (s.high)
        SpeakerCommand = s.speakerHigh;
    // With prefix "AT", speaker command "L1", dial mode "DT", key "*" and suffix ";", for example,
    // this gives "ATL1DT*;" and the CR that makes the modem carry it out.
    ModemCommand = s.prefix + SpeakerCommand + DialModeCommand + key + s.suffix + ModemCommands::CR;
    Text6.setText(Text6.text() + key);
    Comm1.clearInBuffer();
    Comm1.output(ModemCommand);
}

void DIALER::digitEntry(int i) {
    const QString key = QString::number(i);
    if (line_ != Line::Open) {
        Text6.setText(Text6.text() + key);
        return;
    }
    Label7.setCaption(Go);
    Text6.setText(Text6.text() + key);
    // WaitForCalls() also holds line_ at Open, with the label usually green before the first reply
    // and magenta after it. Digits entered then go into the number but not to the modem.
    if (statusIs(255, 0, 255) || statusIs(0, 255, 0))
        return;
    Comm1.clearInBuffer();
    Comm1.output(ModemCommands::toneLine(settings(), key));
}

// Takes the number from feld(14) and the name from feld(5) and feld(4) of the main window, if that
// window exists. Setting Text6 also runs its change handler, which renews the window's caption.
void DIALER::refreshFromMainWindow() {
    Hauptmaske* hm = app().peek<Hauptmaske>();
    if (!hm)
        return;
    Text6.setText(hm->feld(14).text());
    Text1.setText(hm->feld(5).text() + QLatin1Char(' ') + hm->feld(4).text());
    // Two empty name fields leave just the joining blank, " ", and feld(2) then stands in for the
    // name.
    if (Text1.text() == QLatin1String(" "))
        Text1.setText(hm->feld(2).text());
}

// Stops a running loop, stores the settings and hides the dialer with its two helper windows. A
// failed write is reported but does not keep the dialer open.
void DIALER::CloseDialer() {
    if (soundsOn())
        plat::sys::Sound::play(plat::sys::Folders::join(vm().WorkDir, QStringLiteral("mapaexit.wav")));
    LoopStopFlag = true;
    QString error;
    if (!DialerSettings::WriteDialerSettings(vm().WorkDir, &error))
        MsgBox(error, vbExclamation, QStringLiteral("Dialer"));
    LoopStopFlag = true;
    if (Form1* reply = app().peek<Form1>())
        reply->hide();
    if (Form10* modem = app().peek<Form10>())
        modem->hide();
    // Hidden, not unloaded: the boxes keep their contents, and a loop still on the stack finds its
    // controls when it comes to its closing steps.
    hide();
}

// Runs for each key pressed in the window, whichever box has the focus. Digits of the main row are
// not among the keys used here, so they reach the focused box as usual.
void DIALER::keys(int& keyCode, int shift) {
    const int code = keyCode;
    bool used = true;
    // Keys that also type a character: the box with the focus must not get it as well.
    swallowKeyPress_ = code == vbKeyBack || code == vbKeyEscape || code == vbKeyMultiply ||
                       (code >= vbKeyNumpad0 && code <= vbKeyNumpad0 + 9);
    if (code >= vbKeyNumpad0 && code <= vbKeyNumpad0 + 9) {
        // The keypad codes run on from vbKeyNumpad0, so subtracting it gives the digit: 103 - 96 =
        // 7. It only extends the number; unlike digitEntry() it sends no tone.
        Text6.setText(Text6.text() + QString::number(code - vbKeyNumpad0));
    } else {
        // Function keys count up from vbKeyF1, so + 2 is F3 and + 10 is F11. Clicking the buttons
        // instead of calling their methods keeps one path for mouse and keyboard.
        switch (code) {
        case vbKeyBack:
            if (!Text6.text().isEmpty())
                Text6.setText(Text6.text().chopped(1));
            break;
        case vbKeyEscape:
        case vbKeyF1 + 2:
            Command3D3.click();
            break;
        case vbKeyMultiply:
            Command3d4.click();
            break;
        case vbKeyF1:
            MsgBox(QStringLiteral(" \r"
                                  "Tastenbelegung \r"
                                  " \r"
                                  "BACK\t= Nummern löschen \r"
                                  "F3 / ESC\t= Sair \r"
                                  "F4\t= Modem einstellungen\r"
                                  "F5\t= Ausschalten \r"
                                  "F9\t= Nummer wählen \r"
                                  "F10\t= Modem reset \r"
                                  "F11\t= Anruf abwarten \r"),
                   vbOKOnly);
            break;
        case vbKeyF1 + 3:
            Command3D2.click();
            break;
        case vbKeyF1 + 4:
        // F5 and F9 press the same button; DialOrHangUp() decides from the state of the line
        // whether that dials, stops or hangs up.
        case vbKeyF1 + 8:
            Abrir.click();
            break;
        case vbKeyF1 + 9:
            Command3D9.click();
            break;
        case vbKeyF1 + 10:
            Command3D8.click();
            break;
        default:
            used = false;
        }
    }
    // A key the dialer used does not also reach the focused box.
    if (used)
        keyCode = 0;
}

} // namespace velmora

/*
 * Builds the modem settings window and runs single commands on the modem from it. settings() turns
 * the current control contents into a ModemSettings, so edits count at once without being saved.
 * ExecuteModemCommand() borrows the dialer's Comm1 port, sends one line, gathers the answer in the
 * Form1 window until a known reply, a timeout or a stop, and then closes the port again. Its wait
 * lets other events run, which is why close() can end it through stopExecute_ and executing_ bars
 * a second exchange.
 */
#include "velmora/phone/Form10.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/WindowDrag.h"
#include "velmora/phone/DIALER.h"
#include "velmora/phone/DialerSettings.h"
#include "velmora/phone/Form1.h"
#include "velmora/phone/ModemCommands.h"

namespace velmora {

using namespace plat::forms;

namespace {
// The size is that of Shape3 plus 30 each way: 5250 + 30 = 5280 and 5100 + 30 = 5130. The boxes at
// left 5600 lie outside it yet can still be read by name. keyPreview lets the form's onKeyDown see
// keys typed into the boxes.
const FormDesign ModemForm{.name = "Form10",
                           .caption = "",
                           .left = 7900,
                           .top = 2000,
                           .width = 5280,
                           .height = 5130,
                           .borderStyle = 0,
                           .keyPreview = true};
// clang-format off
const ControlDesign ModemControls[] = {
    {.kind = Kind::Shape, .name = "Shape3", .left = 15, .top = 15, .width = 5250, .height = 5100},
    // port
    {.kind = Kind::Frame, .name = "Frame1", .left = 120, .top = 120, .width = 1200, .height = 1560, .caption = "Port"},
    {.kind = Kind::Option3D, .name = "Option3D1", .container = "Frame1", .left = 120, .top = 240, .width = 960, .height = 240, .caption = "COM1"},
    {.kind = Kind::Option3D, .name = "Option3D2", .container = "Frame1", .left = 120, .top = 500, .width = 960, .height = 240, .caption = "COM2"},
    {.kind = Kind::Option3D, .name = "Option3D3", .container = "Frame1", .left = 120, .top = 760, .width = 960, .height = 240, .caption = "COM3", .value = 1},
    {.kind = Kind::Option3D, .name = "Option3D4", .container = "Frame1", .left = 120, .top = 1020, .width = 960, .height = 240, .caption = "COM4"},
    {.kind = Kind::Option3D, .name = "Option3d5", .container = "Frame1", .left = 120, .top = 1280, .width = 960, .height = 240, .caption = "COM5"},
    // speaker volume
    {.kind = Kind::Frame, .name = "Frame2", .left = 1440, .top = 120, .width = 1200, .height = 1560, .caption = "Modem speaker"},
    {.kind = Kind::OptionButton, .name = "Option1", .container = "Frame2", .left = 120, .top = 300, .width = 960, .height = 300, .caption = "low"},
    {.kind = Kind::OptionButton, .name = "Option2", .container = "Frame2", .left = 120, .top = 700, .width = 960, .height = 300, .caption = "mid"},
    {.kind = Kind::OptionButton, .name = "OPtion3", .container = "Frame2", .left = 120, .top = 1100, .width = 960, .height = 300, .caption = "high"},
    // line
    {.kind = Kind::Label, .name = "Label1", .left = 2760, .top = 180, .width = 1200, .height = 240, .caption = "Baud rate:"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 4080, .top = 150, .width = 1020, .height = 285, .caption = "9600"},
    {.kind = Kind::Label, .name = "Label2", .left = 2760, .top = 510, .width = 1200, .height = 240, .caption = "Parity:"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 4080, .top = 480, .width = 1020, .height = 285, .caption = "N"},
    {.kind = Kind::Label, .name = "Label3", .left = 2760, .top = 840, .width = 1200, .height = 240, .caption = "Databits:"},
    {.kind = Kind::TextBox, .name = "Text3", .left = 4080, .top = 810, .width = 1020, .height = 285, .caption = "8"},
    {.kind = Kind::Label, .name = "Label4", .left = 2760, .top = 1170, .width = 1200, .height = 240, .caption = "Stopbits:"},
    {.kind = Kind::TextBox, .name = "Text4", .left = 4080, .top = 1140, .width = 1020, .height = 285, .caption = "1"},
    // commands
    {.kind = Kind::Frame, .name = "Frame3", .left = 120, .top = 1800, .width = 2520, .height = 1800, .caption = "Modembefehle"},
    {.kind = Kind::Label, .name = "Label5", .container = "Frame3", .left = 120, .top = 270, .width = 1100, .height = 240, .caption = "Commando:"},
    {.kind = Kind::TextBox, .name = "Text21", .container = "Frame3", .left = 1320, .top = 240, .width = 1080, .height = 285, .caption = "AT"},
    {.kind = Kind::Check3D, .name = "Check3D1", .container = "Frame3", .left = 120, .top = 570, .width = 1100, .height = 285, .caption = "Tone", .value = 1},
    {.kind = Kind::TextBox, .name = "Text5", .container = "Frame3", .left = 1320, .top = 570, .width = 1080, .height = 285, .caption = "DT"},
    {.kind = Kind::Check3D, .name = "Check3D2", .container = "Frame3", .left = 120, .top = 900, .width = 1100, .height = 285, .caption = "Pulse"},
    {.kind = Kind::TextBox, .name = "Text6", .container = "Frame3", .left = 1320, .top = 900, .width = 1080, .height = 285, .caption = "DP"},
    {.kind = Kind::Label, .name = "Label6", .container = "Frame3", .left = 120, .top = 1260, .width = 1100, .height = 240, .caption = "Carrier:"},
    {.kind = Kind::TextBox, .name = "Text9", .container = "Frame3", .left = 1320, .top = 1230, .width = 1080, .height = 285, .caption = ";"},
    {.kind = Kind::Label, .name = "Label7", .container = "Frame3", .left = 120, .top = 1590 - 30, .width = 1100, .height = 240, .caption = "Disconnect:"},
    {.kind = Kind::TextBox, .name = "Text8", .container = "Frame3", .left = 1320, .top = 1530 - 30, .width = 1080, .height = 240, .caption = "H"},
    // speaker commands
    {.kind = Kind::Label, .name = "Label8", .left = 2760, .top = 1530, .width = 1200, .height = 240, .caption = "Speaker on"},
    {.kind = Kind::TextBox, .name = "Text11", .left = 4080, .top = 1500, .width = 1020, .height = 285, .caption = "M1"},
    {.kind = Kind::Label, .name = "Label9", .left = 2760, .top = 1830, .width = 1200, .height = 240, .caption = "Speaker off"},
    {.kind = Kind::TextBox, .name = "Text12", .left = 4080, .top = 1800, .width = 1020, .height = 285, .caption = "M0"},
    {.kind = Kind::Label, .name = "Label10", .left = 2760, .top = 2130, .width = 1200, .height = 240, .caption = "Speaker low"},
    {.kind = Kind::TextBox, .name = "Text13", .left = 4080, .top = 2100, .width = 1020, .height = 285, .caption = "L1"},
    {.kind = Kind::Label, .name = "Label11", .left = 2760, .top = 2430, .width = 1200, .height = 240, .caption = "Speaker mid"},
    {.kind = Kind::TextBox, .name = "Text14", .left = 4080, .top = 2400, .width = 1020, .height = 285, .caption = "L2"},
    {.kind = Kind::Label, .name = "Label12", .left = 2760, .top = 2730, .width = 1200, .height = 240, .caption = "Speaker high"},
    {.kind = Kind::TextBox, .name = "Text15", .left = 4080, .top = 2700, .width = 1020, .height = 285, .caption = "L3"},
    {.kind = Kind::Label, .name = "Label13", .left = 2760, .top = 3030, .width = 1200, .height = 240, .caption = "Ring detect"},
    {.kind = Kind::TextBox, .name = "Text16", .left = 4080, .top = 3000, .width = 1020, .height = 285, .caption = "$R"},
    // options
    {.kind = Kind::Check3D, .name = "Check3D4", .left = 120, .top = 3720, .width = 2520, .height = 285, .caption = "Modemstatus", .value = 1},
    {.kind = Kind::Check3D, .name = "Check3D5", .left = 120, .top = 4020, .width = 2520, .height = 285, .caption = "Aufvordern zum schliessen"},
    // free command and reset
    {.kind = Kind::TextBox, .name = "Text10", .left = 2760, .top = 3420, .width = 1500, .height = 285, .caption = "AT&V"},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 4320, .top = 3420, .width = 780, .height = 285, .caption = "Execute"},
    {.kind = Kind::Label, .name = "Label14", .left = 2760, .top = 3780, .width = 1500, .height = 240, .caption = "Reset button"},
    {.kind = Kind::TextBox, .name = "Text7", .left = 2760, .top = 4020, .width = 1500, .height = 285, .caption = "ATZ"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 4320, .top = 4020, .width = 780, .height = 285, .caption = "Execute"},
    // buttons
    {.kind = Kind::CommandButton, .name = "Command3", .left = 120, .top = 4560, .width = 1560, .height = 375, .caption = "Defauft config"},
    {.kind = Kind::CommandButton, .name = "Command7", .left = 1800, .top = 4560, .width = 1200, .height = 375, .caption = "Schliessen"},
    // dial modifiers, kept only, never on the visible part
    {.kind = Kind::TextBox, .name = "Text20", .left = 5600, .top = 120, .width = 600, .height = 285, .caption = "^"},
    {.kind = Kind::TextBox, .name = "Text19", .left = 5600, .top = 420, .width = 600, .height = 285, .caption = "/"},
    {.kind = Kind::TextBox, .name = "Text18", .left = 5600, .top = 720, .width = 600, .height = 285, .caption = "!"},
    {.kind = Kind::TextBox, .name = "Text17", .left = 5600, .top = 1020, .width = 600, .height = 285, .caption = "@"},
};
// clang-format on

// The reply texts of an exchange, in the order they are tested.
struct FinalReply {
    // Looked for anywhere in the collected answer, so line ends or an echoed command around it do
    // not matter.
    const char* text;
    const char* message; // shown before the caption changes, "" for none
    const char* caption; // of the dialer's status panel, "" keeps it
    // true: tested only when ExecuteModemCommand() is called with connectTest.
    bool connectOnly;
};
// A position found in the finals list is used as an index into this table, so rows with
// connectOnly must stay at the end. With connectTest false the list is the first three rows, and
// index 2 is NO CARRIER either way; a connectOnly row placed earlier would shift the ones after
// it. Where an answer holds two of the texts, the upper row wins.
const FinalReply FinalReplies[] = {
    {"OK", "", "", false},
    {"ERROR", "", "ERROR", false},
    {"NO CARRIER", "NO CARRIER", "NO CARRIER", false},
    {"CONNECTED 14400", "Conected at 14400 bauds", "14400 BAUDS", true},
};
} // namespace

Form10::Form10() : Form(ModemForm, ModemControls) {
    onLoad = [this] {
        const Control& frame = ctl<Control>(QStringLiteral("Shape3"));
        setWidth(frame.width());
        setHeight(frame.height());
    };
    onActivate = [this] {
        // Width and height go back to 5280 by 5130, replacing the frame-only size set in onLoad;
        // other window states are left alone.
        if (windowState() == vbNormal) {
            const Control& frame = ctl<Control>(QStringLiteral("Shape3"));
            setWidth(frame.width() + 30);
            setHeight(frame.height() + 30);
        }
    };
    onKeyDown = [this](int& keyCode, int shift) { keys(keyCode, shift); };
    // Tone and pulse exclude each other. Each handler acts only when its own box is switched on,
    // so clearing the other cannot bounce back; switching one off leaves both off.
    Check3D1.onClick = [this] {
        if (Check3D1.value() == 1)
            Check3D2.setValue(0);
    };
    Check3D2.onClick = [this] {
        if (Check3D2.value() == 1)
            Check3D1.setValue(0);
    };
    Check3D4.onClick = [this] {
        Form1& reply = app().get<Form1>();
        if (Check3D4.value() == 1)
            reply.show();
        else
            reply.hide();
    };
    // true adds the CONNECTED 14400 row to the awaited replies; the reset button below passes
    // false and does without it.
    Command1.onClick = [this] { ExecuteModemCommand(Text10.text(), true); };
    Text10.onKeyPress = [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            Command1.click();
        }
    };
    Command2.onClick = [this] { ExecuteModemCommand(Text7.text(), false); };
    // Reaches beyond this window: the default values also go into the controls of DIALER and
    // Form1.
    Command3.onClick = [] { DialerSettings::DefaultConfig(); };
    Command7.onClick = [this] { close(); };
    WindowDrag::install(*this);
}

QString Form10::box(const char* name) const {
    return ctl<TextBox>(QString::fromLatin1(name)).text();
}

// Builds the result afresh from the controls on each call; later edits do not alter a result
// already taken.
ModemSettings Form10::settings() const {
    ModemSettings s;
    s.prefix = box("Text21");
    s.toneDial = box("Text5");
    s.pulseDial = box("Text6");
    // Check3D2 is not read: with Check3D1 off, tone is false whether or not Check3D2 is on.
    s.tone = Check3D1.value() == 1;
    s.suffix = box("Text9");
    s.hangUp = box("Text8");
    s.reset = box("Text7");
    s.speakerOff = box("Text12");
    s.speakerLow = box("Text13");
    s.speakerMid = box("Text14");
    s.speakerHigh = box("Text15");
    s.low = Option1.value();
    s.mid = Option2.value();
    s.high = OPtion3.value();
    s.ringDetect = box("Text16");
    // 0 stands for no port chosen. The position in ports gives the number: Option3D3 is at index 2
    // and gives port 3. With more than one set, the last would win.
    s.port = 0;
    const char* ports[] = {"Option3D1", "Option3D2", "Option3D3", "Option3D4", "Option3d5"};
    for (int i = 0; i < 5; ++i)
        if (ctl<Option>(QString::fromLatin1(ports[i])).value())
            s.port = i + 1;
    s.baud = box("Text1");
    s.parity = box("Text2");
    s.dataBits = box("Text3");
    s.stopBits = box("Text4");
    s.showReplies = Check3D4.value() == 1;
    s.askToClose = Check3D5.value() == 1;
    return s;
}

void Form10::close() {
    // Closing the window also ends an exchange that still waits for its answer.
    stopExecute_ = true;
    // The window is only hidden, so its boxes keep their contents and settings() still works after
    // closing.
    hide();
}

void Form10::keys(int& keyCode, int) {
    if (keyCode == vbKeyEscape) {
        keyCode = 0;
        close();
    } else if (keyCode == vbKeyF1) {
        keyCode = 0;
        MsgBox(QStringLiteral(" \rTeclado da configuração geral \r \rESC = Sair desta janela \r\r"),
               vbOKOnly);
    }
}

// Returns only once the exchange has ended, though events still run during the wait. The port
// belongs to DIALER, so it must be free on entry and is closed again on exit.
void Form10::ExecuteModemCommand(const QString& command, bool connectTest) {
    DIALER& dialer = app().get<DIALER>();
    // Three separate cases: the dialer is at work, an exchange from this window is still waiting,
    // or the port is open for another reason. Returning here leaves the status panel and the reply
    // window untouched for the connection that is using them.
    if (dialer.busy() || executing_ || dialer.Comm1.isOpen()) {
        MsgBox(QStringLiteral("Das Modem ist gerade belegt. Bitte zuerst die laufende Verbindung beenden."),
               vbExclamation, QStringLiteral("Modem"));
        return;
    }
    Form1& reply = app().get<Form1>();
    reply.show();
    QString answer;
    const QString line = command + ModemCommands::CR;
    const ModemSettings s = settings();
    // With port 0 Comm1 keeps the port it already had.
    if (s.port > 0)
        dialer.Comm1.setCommPort(s.port);
    dialer.Comm1.setSettings(ModemCommands::lineSettings(s));
    auto& status = dialer.label1;
    // A failed open skips the exchange but still goes through the closing lines at the end, which
    // reset the status panel.
    if (!dialer.Comm1.open()) {
        MsgBox(QStringLiteral("COM%1: não existe, mude a porta serial do seu modem. ")
                   .arg(dialer.Comm1.commPort()),
               vbOKOnly, QStringLiteral("Modem"));
    } else {
        executing_ = true;
        // An earlier close() leaves this true, and the wait below would then be told to stop at
        // once.
        stopExecute_ = false;
        // Emptied before sending, or an OK left from an earlier exchange could be taken as the
        // answer to this one.
        dialer.Comm1.clearInBuffer();
        dialer.Comm1.output(line);
        QStringList finals;
        for (const FinalReply& f : FinalReplies)
            if (connectTest || !f.connectOnly)
                finals << QString::fromLatin1(f.text);
        // Goes round again after each part received and ends in one of three ways: a known reply,
        // a stop or a timeout. ReplyTimeoutMs is passed anew each round, so it limits a single
        // wait and not the whole exchange.
        for (;;) {
            // Each part of the answer is shown as it comes; the wait sleeps on the port.
            auto r = dialer.Comm1.waitFor(
                finals, ReplyTimeoutMs, [this] { return !stopExecute_; }, DIALER::PassMs);
            if (!r.text.isEmpty()) {
                // Parts are joined before the search, since a reply can be split: NO CAR followed
                // by RIER only matches in answer.
                answer += r.text;
                status.setBackColor(RGB(0, 0, 255));
                status.setForeColor(vbWhite);
                status.setCaption(QStringLiteral("Aguarde..."));
                reply.Label1.setCaption(answer);
            }
            int found = -1;
            // The search ends at the first hit. For an answer with ERROR in it and no OK, found
            // becomes 1, which selects the row with caption ERROR and no message.
            for (int i = 0; i < finals.size() && found < 0; ++i)
                if (answer.contains(finals[i]))
                    found = i;
            if (found >= 0) {
                const FinalReply& f = FinalReplies[found];
                status.setBackColor(RGB(255, 0, 0));
                status.setForeColor(vbWhite);
                reply.Label1.setCaption(answer);
                // The first character of an empty text is the terminating zero, so the OK row
                // shows no box, sets no caption and sends nothing more.
                if (f.message[0])
                    MsgBox(QString::fromLatin1(f.message), vbOKOnly);
                if (f.caption[0]) {
                    status.setForeColor(vbBlack);
                    status.setCaption(QString::fromLatin1(f.caption));
                    dialer.Comm1.output(QString(ModemCommands::CR));
                }
                break;
            }
            // Reached only without a known reply, so a reply that arrives in the last part still
            // counts. A timeout adds a line to the answer; a stop leaves it as received.
            if (r.stopped || r.timedOut) {
                reply.Label1.setCaption(
                    answer + (r.timedOut ? QStringLiteral("\r\nKeine Antwort vom Modem") : QString()));
                break;
            }
        }
        // Cleared after each way out of the loop; left true, it would block later commands.
        executing_ = false;
    }
    // Both branches come through here, so the panel ends green with Desligado after a failed open,
    // a reply, a stop or a timeout.
    status.setBackColor(RGB(0, 255, 0));
    status.setForeColor(vbBlack);
    status.setCaption(QStringLiteral("Desligado"));
    // Without this the isOpen() test at the top would refuse the next command.
    dialer.Comm1.close();
}

} // namespace velmora

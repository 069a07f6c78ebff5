#pragma once

#include "platform/comm/SerialPort.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QTime>

namespace velmora {

struct ModemSettings;

// The dialer: a small window without a title bar that dials the number in Text6 through a
// Hayes modem on the serial port Comm1, shows the line's state in its status panel label1,
// waits for calls, resets the modem and keeps the call log's rows.
//
// The state lives in controls, as other windows read it: the status panel's back colour
// (blue: replies arriving; red: line open), the picture of Abrir (Image1 idle, Image4
// dialling, Image2 line open or calls awaited) and the stop word in Label7 ("STOP" ends
// every modem wait). Every wait yields to the program's events once per pass and sleeps on
// the port between passes, so the user's other actions run inside it.
class DIALER : public plat::forms::Form {
public:
    DIALER();

    using TextBox = plat::forms::TextBox;
    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;
    using Panel = plat::forms::Frame;
    using Image = plat::forms::Image;

    TextBox& Text6 = ctl<TextBox>("Text6");                            // number to dial
    TextBox& Text1 = ctl<TextBox>("Text1");                            // name
    TextBox& Text2 = ctl<TextBox>("Text2");                            // running number of the entry
    plat::forms::ControlArray<Button> Dialnumber{*this, "Dialnumber"}; // 0..6 the entry's numbers
    plat::forms::ControlArray<Button> number{*this, "number"};         // 0..9 digit pad
    Button& Abrir = ctl<Button>("Abrir");
    Panel& label1 = ctl<Panel>("label1");     // status panel
    Panel& SSPanel1 = ctl<Panel>("SSPanel1"); // hint line
    Panel& Panel3D1 = ctl<Panel>("Panel3D1");
    Panel& Panel3d5 = ctl<Panel>("Panel3d5");
    Label& Label2 = ctl<Label>("Label2"); // clock
    Label& Label4 = ctl<Label>("Label4"); // time the line opened
    Label& Label5 = ctl<Label>("Label5"); // seconds of the last run
    Label& Label7 = ctl<Label>("Label7"); // stop word
    Image& Image1 = ctl<Image>("Image1");
    Image& Image4 = ctl<Image>("Image4");
    Image& Image2 = ctl<Image>("Image2");
    Image& Image5 = ctl<Image>("Image5");
    Image& reset1 = ctl<Image>("reset1");
    Image& reseting = ctl<Image>("reseting");
    Button& Command1 = ctl<Button>("Command1");     // "add": begins the call-log row
    Button& Command2 = ctl<Button>("Command2");     // "edit": stores it
    Button& Command3D2 = ctl<Button>("Command3D2"); // modem settings on/off
    Button& Command3D3 = ctl<Button>("Command3D3"); // close
    Button& Command3D8 = ctl<Button>("Command3D8"); // wait for calls
    Button& Command3D9 = ctl<Button>("Command3D9"); // modem reset
    Button& Command3d4 = ctl<Button>("Command3d4"); // "*"
    Button& Command3D5 = ctl<Button>("Command3D5"); // "#"
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");

    plat::comm::SerialPort Comm1;

    bool LoopStopFlag = false;
    QString ModemCommand;
    QString ReplyBuffer;
    QString DialModeCommand;
    QString SpeakerCommand;

    // Longest sleep on the port in one pass of a modem wait.
    static constexpr int PassMs = 20;

    enum class Line { Idle, Dialling, Open };
    Line line() const { return line_; }
    // True while one of the dialer's modem loops holds the port.
    bool busy() const { return dialing_ || waiting_ || resetting_; }

    void DialOrHangUp();
    void SetSpeakerCommand();
    void ApplyPortSettings();
    void WaitForCalls();              // Command3D8
    void ModemReset();                // Command3D9
    void ToneKey(const QString& key); // "*" and "#"
    void CloseDialer();               // Command3D3: writes dialer.cfg, hides the three windows

    // Status panel states.
    enum class Status {
        Receiving,
        LineOpen,
        NoDialtone,
        ConfigError,
        WrongPort,
        HungUp,
        OffLine,
        Awaiting,
        Ring
    };
    void setStatus(Status s);
    bool statusIs(int red, int green, int blue) const;

private:
    void load();
    void setLine(Line l);
    void hangUp();
    // Opens the port unless it is open already; the port message when it cannot be opened.
    bool openPort();
    void portMessage();
    // One pass of a wait: sleeps on the port until characters come (a few milliseconds at
    // most), lets the program's events run, returns what arrived.
    QString pass();
    void showReply(const QString& text);
    void digitEntry(int i);
    void refreshFromMainWindow();
    void keys(int& keyCode, int shift);
    ModemSettings settings() const;

    Line line_ = Line::Idle;
    bool dialing_ = false;
    bool waiting_ = false;
    bool resetting_ = false;
    bool swallowKeyPress_ = false;
};

} // namespace velmora

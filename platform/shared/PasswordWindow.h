#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/shared/PasswordFile.h"

namespace plat::shared {

// What each program gives its password window.
struct PasswordProgram {
    QString fileName;    // "lumet.pwd", "Plenvo.pwd"
    QString spaceHint;   // hint of the space key: "Freistelle", "Leerstelle"
    QString programName; // Label4
    QString prompt;      // Label5
    QString boxCaption;  // Label2
    QString cancelCaption;
    QString endCaption;
    // Shown when the window finds no password file.
    QString missingNotice = QStringLiteral("Erstellen Sie ein neues Passwort !");
};

// The full-screen password window `senha` with its on-screen keyboard. The address
// book's procedures are the defaults; a program overrides the steps that are its own.
//
// The stored password is a salted hash, so its length is unknown: the typed text is
// checked at every change, and a wrong password is only final when the user confirms it
// with Enter. Since every change is a try, the tries are counted: after kMaxWrongTries
// wrong texts the lock ends the program (the change mode just closes). Closing the lock
// any other way (the window manager's close box, Alt+F4) ends the program as well.
class PasswordWindow : public plat::forms::Form {
public:
    explicit PasswordWindow(const PasswordProgram& program);

    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& SSCommand2 = ctl<plat::forms::CommandButton>("SSCommand2");
    plat::forms::CommandButton& SSCommand1 = ctl<plat::forms::CommandButton>("SSCommand1");
    plat::forms::Label& MhState1 = ctl<plat::forms::Label>("MhState1");
    plat::forms::Label& infotec = ctl<plat::forms::Label>("infotec");
    plat::forms::ControlArray<plat::forms::CommandButton> tecla{*this, "tecla"};

    // Shows the window modally with an empty box; false when the program must end (wrong
    // password, the end button).
    bool ask();

    // Key captions in upper or lower case.
    void LetraGrande();
    void LetraPequena();
    // The Caps Lock state; a change switches all captions.
    bool capsLock() const { return capsLock_; }
    void setCapsLock(bool on);

    // Enough for a long password typed with a few corrections, too few to guess one.
    static constexpr int kMaxWrongTries = 30;

    // True once a check-mode entry was right (the window then hides itself).
    bool passed() const { return passed_; }
    const PasswordProgram& program() const { return program_; }
    PasswordFile passwordFile() const { return PasswordFile(workDir(), program_.fileName); }

protected:
    // The running program's state.
    virtual QString workDir() const = 0;
    virtual int dialogMode() const = 0; // 0 check, 1 change
    virtual bool soundsOn() const = 0;
    // Whether the window guards the program's start, so that leaving it without the
    // password ends the program; a password asked for another folder only refuses it.
    virtual bool guardsStart() const { return true; }

    // Steps a program may replace.
    virtual void activate();
    virtual void textChanged();
    virtual void confirm(); // Enter in the password box
    virtual void deletePassword();
    virtual void cancel();
    virtual void endProgram();
    virtual QString hintFor(const QString& control) const;
    // A close request that is no step of the window's own.
    virtual void closeRequested(int& Cancel, int UnloadMode);

    // Shared steps.
    void load();
    void savePassword();
    void keyClicked(int index);
    void backspaceClicked();
    void centrePanel();
    void focusBox();
    void showButtons(bool save, bool cancel, bool remove);
    void playKeySound();
    // After a save or delete: closes the window, or reports the failure and stays open.
    void finish(bool done, const QString& failure, const PasswordFile& file);

    PasswordProgram program_;
    PasswordFile::Content content_;
    bool capsLock_ = false;
    bool passed_ = false;
    bool locked_ = false; // an unreadable file: nothing can unlock
    int wrongTries_ = 0;
};

} // namespace plat::shared

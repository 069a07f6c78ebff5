/*
 * Builds the password window and runs it as a lock, as the place to create a first password, or as
 * the way to change one. ask shows it modally; activate then reads the file into content_, and its
 * state decides which buttons and keys are usable. Real and on-screen keys both write into Text2,
 * whose change handler checks the text against content_. The window ends by hiding after a right
 * password, by unloading after a save, delete or cancel, or by ending the application, which ask
 * reports as false.
 */
#include "platform/shared/PasswordWindow.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/OnScreenKeyboard.h"
#include "platform/system/Folders.h"
#include "platform/system/Sound.h"

#include <QFileInfo>
#include <vector>

namespace plat::shared {

using namespace plat::forms;

namespace {

// Twips, like the keyboard's grid. The key origin is relative to the panel; the top row starts one
// pitch left of it, at 660 - 216 = 444.
constexpr double kPanelWidth = 4380, kPanelHeight = 3960;
constexpr double kKeysLeft = 660, kKeysTop = 1560;
constexpr int vbKeyCapital = 20;

// keyPreview lets the form see Caps Lock while the focus is in the text box.
const FormDesign kForm{.name = "senha",
                       .caption = "Senha",
                       .width = 9600,
                       .height = 7200,
                       .backColor = vbBlack,
                       .borderStyle = 0,
                       .controlBox = false,
                       .keyPreview = true,
                       .windowState = vbMaximized};

// clang-format off
const ControlDesign kFixed[] = {
    {.kind = Kind::Label, .name = "Label4", .left = 120, .top = 120, .width = 3000, .height = 360, .foreColor = vbBlue, .backColor = vbBlack, .fontBold = true},
    {.kind = Kind::Label, .name = "Label1", .left = 120, .top = 540, .width = 3000, .height = 240, .foreColor = vbWhite, .backColor = vbBlack, .visible = false},
    {.kind = Kind::Panel3D, .name = "Panel3D1", .width = kPanelWidth, .height = kPanelHeight, .backColor = RGB(192, 192, 192)},
    {.kind = Kind::Label, .name = "Label3", .container = "Panel3D1", .left = 120, .top = 120, .width = 4140, .height = 240, .backColor = RGB(192, 192, 192)},
    {.kind = Kind::Label, .name = "Label5", .container = "Panel3D1", .left = 120, .top = 420, .width = 4140, .height = 240, .backColor = RGB(192, 192, 192), .alignment = 2},
    {.kind = Kind::Label, .name = "Label2", .container = "Panel3D1", .left = 120, .top = 780, .width = 1200, .height = 240, .foreColor = vbRed, .backColor = RGB(192, 192, 192), .alignment = 1},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Panel3D1", .left = 1440, .top = 740, .width = 2400, .height = 300, .foreColor = vbBlack, .backColor = vbWhite},
    {.kind = Kind::Label, .name = "Label6", .container = "Panel3D1", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command3", .container = "Panel3D1", .left = 480, .top = 1120, .width = 1080, .height = 330, .caption = "Löschen", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "Panel3D1", .left = 1650, .top = 1120, .width = 1080, .height = 330, .caption = "Speichern", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Panel3D1", .left = 2820, .top = 1120, .width = 1080, .height = 330, .visible = false},
    {.kind = Kind::Label, .name = "MhState1", .container = "Panel3D1", .left = kKeysLeft - 384, .top = kKeysTop + OnScreenKeyboard::PitchY, .width = 336, .height = 336, .alignment = 2},
    {.kind = Kind::Command3D, .name = "SSCommand1", .container = "Panel3D1", .caption = "<"},
    {.kind = Kind::Command3D, .name = "SSCommand2", .container = "Panel3D1", .left = 1200, .top = kKeysTop + 5 * OnScreenKeyboard::PitchY + 120, .width = 1980, .height = 360},
    {.kind = Kind::Label, .name = "infotec", .container = "Panel3D1", .left = 120, .top = kPanelHeight - 420, .width = 4140, .height = 240, .backColor = RGB(192, 192, 192), .alignment = 2},
};
// clang-format on

// The fixed controls, then the 66 keys placed from the keyboard's layout.
std::span<const ControlDesign> controlTable() {
    // Built once and kept for the whole run, because the returned span only points into this
    // vector.
    static const std::vector<ControlDesign> table = [] {
        std::vector<ControlDesign> t(std::begin(kFixed), std::end(kFixed));
        for (ControlDesign& c : t)
            if (QLatin1String(c.name) == QLatin1String("SSCommand1")) {
                // The fixed table leaves this key without a position; taking it from the layout
                // keeps it in line with the character keys.
                const auto p = OnScreenKeyboard::backspacePlace();
                c.left = kKeysLeft + p.left;
                c.top = kKeysTop + p.top;
                c.width = p.width;
                c.height = OnScreenKeyboard::KeyHeight;
            }
        for (int i = 0; i < OnScreenKeyboard::KeyCount; ++i) {
            const auto p = OnScreenKeyboard::place(i);
            // The shared name with an index forms the control array tecla, and its index is the
            // keyboard's key index, which the click and hint handlers rely on. Key 0 lands at left
            // 660, top 1560 + 264 = 1824.
            t.push_back({.kind = Kind::Command3D,
                         .name = "tecla",
                         .index = i,
                         .container = "Panel3D1",
                         .left = kKeysLeft + p.left,
                         .top = kKeysTop + p.top,
                         .width = p.width,
                         .height = OnScreenKeyboard::KeyHeight});
        }
        return t;
    }();
    return table;
}

} // namespace

// The Form base has to come first: the reference members of the class look up their controls by
// name right after it and before this body runs.
PasswordWindow::PasswordWindow(const PasswordProgram& program)
    : Form(kForm, controlTable()), program_(program) {
    Label4.setCaption(program_.programName);
    Label5.setCaption(program_.prompt);
    Label2.setCaption(program_.boxCaption);
    Command2.setCaption(program_.cancelCaption);
    SSCommand2.setCaption(program_.endCaption);

    // The handlers call the virtual steps when the event happens, so a derived program's
    // replacements are used although they cannot be reached during construction.
    onLoad = [this] { load(); };
    onActivate = [this] { activate(); };
    onQueryUnload = [this](int& Cancel, int UnloadMode) { closeRequested(Cancel, UnloadMode); };
    // The state is flipped at each press and not read from the system; it starts as lower case.
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyCapital)
            setCapsLock(!capsLock_);
    };
    Text2.onChange = [this] { textChanged(); };
    Text2.onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn) {
            KeyCode = 0;
            confirm();
        }
    };
    Command1.onClick = [this] { savePassword(); };
    Command2.onClick = [this] { cancel(); };
    Command3.onClick = [this] { deletePassword(); };
    SSCommand2.onClick = [this] { endProgram(); };
    SSCommand1.onClick = [this] { backspaceClicked(); };
    tecla.setAll(&Control::onClick, [this](int i) { keyClicked(i); });
    tecla.setAll(&Control::onMouseMove, [this](int i, int, int, double, double) {
        infotec.setCaption(OnScreenKeyboard::hint(i, capsLock_, program_.spaceHint));
    });
    SSCommand1.onMouseMove = [this](int, int, double, double) {
        infotec.setCaption(OnScreenKeyboard::backspaceHint());
    };
    for (Control* c :
         {static_cast<Control*>(&Command1), static_cast<Control*>(&Command2),
          static_cast<Control*>(&Command3), static_cast<Control*>(&SSCommand2), static_cast<Control*>(&Text2),
          static_cast<Control*>(&Label2), static_cast<Control*>(&Label5), static_cast<Control*>(&Panel3D1)}) {
        // The pointer is captured by value because the loop variable is gone when the event comes.
        // For the labels and the panel hintFor returns an empty text, which clears the hint left
        // by a key.
        c->onMouseMove = [this, c](int, int, double, double) { infotec.setCaption(hintFor(c->name())); };
    }
    onMouseMove = [this](int, int, double, double) { infotec.setCaption(QString()); };
    // A click on these passive areas puts the focus back into the box, so typing can go on.
    for (Control* c :
         {static_cast<Control*>(&Label3), static_cast<Control*>(&Label5), static_cast<Control*>(&Panel3D1)})
        c->onClick = [this] { focusBox(); };
}

void PasswordWindow::load() {
    setWindowState(vbMaximized);
    // The panel is hidden while it moves, so it does not appear at its designed place first.
    Panel3D1.setVisible(false);
    centrePanel();
    Panel3D1.setVisible(true);
    Text2.setPasswordChar(QStringLiteral("*"));
    // The design table gives the character keys no captions; without this step they would be blank
    // and type nothing.
    if (capsLock_)
        LetraGrande();
    else
        LetraPequena();
}

void PasswordWindow::centrePanel() {
    const double w = app().screen().width(), h = app().screen().height();
    // The cast cuts to whole twips: a width of 15365 gives (15365 - 4380) / 2 = 5492.5, so 5492.
    Panel3D1.setLeft(double(qint64((w - Panel3D1.width()) / 2)));
    Panel3D1.setTop(double(qint64((h - Panel3D1.height()) / 2)));
}

void PasswordWindow::focusBox() {
    Text2.setFocus();
}

// The visibility of Command1 is also state: while it shows, textChanged and confirm take the box
// as a new password and check nothing.
void PasswordWindow::showButtons(bool save, bool cancelButton, bool remove) {
    Command1.setVisible(save);
    Command2.setVisible(cancelButton);
    Command3.setVisible(remove);
}

void PasswordWindow::activate() {
    passed_ = false; // each showing is a new question
    centrePanel();
    Label3.setCaption(workDir());
    locked_ = false;
    // Read again at each activation, so a file created, replaced or deleted meanwhile is noticed.
    // wrongTries_ is not reset here and keeps counting for the life of the window object.
    content_ = passwordFile().read();
    switch (content_.state) {
    case PasswordFile::State::Present:
        break;
    case PasswordFile::State::Missing:
        MsgBox(program_.missingNotice, vbOKOnly);
        // Showing the save button turns checking off, and the first text typed becomes the new
        // password.
        showButtons(true, true, false);
        break;
    case PasswordFile::State::Unreadable:
        // A password we cannot read must never open the program: only leaving remains.
        locked_ = true;
        MsgBox(QStringLiteral("Die Passwortdatei kann nicht gelesen werden !"), vbOKOnly + vbCritical);
        // In change mode the window can be closed with Command2; in check mode that button stays
        // hidden and the end button is offered instead.
        showButtons(false, dialogMode() != 0, false);
        SSCommand2.setVisible(dialogMode() == 0);
        Text2.setEnabled(false);
        // Disabling the box alone is not enough, since these keys write into it from code.
        for (int i : tecla.indexes())
            tecla(i).setEnabled(false);
        SSCommand1.setEnabled(false);
        break;
    }
    Text2.setText(QString());
    focusBox();
}

void PasswordWindow::playKeySound() {
    // A missing sound file stays silent, without the warning beep.
    const QString sound = plat::sys::Folders::join(workDir(), QStringLiteral("senha.wav"));
    if (soundsOn() && QFileInfo(sound).isFile())
        plat::sys::Sound::play(sound);
}

void PasswordWindow::textChanged() {
    playKeySound();
    // Nothing is checked when the file is missing or unreadable, or while a new password is being
    // typed.
    if (locked_ || Command1.visible() || content_.state != PasswordFile::State::Present)
        return;
    const auto result = passwordFile().check(Text2.text(), content_);
    if (result == PasswordFile::Check::Wrong) {
        // Each wrong text counts, including beginnings of the right one and texts left after
        // deleting. Typing an eight-character password without a slip uses 7 tries; the 30th wrong
        // text no longer returns here.
        if (++wrongTries_ < kMaxWrongTries)
            return;
        // Changing a password, or asking for one that does not guard the start, just closes the
        // window; otherwise the program ends.
        if (dialogMode() != 0 || !guardsStart()) {
            cancel();
            return;
        }
        MsgBox(QStringLiteral("Falsches Passwort - Programm wird beendet !"), vbOKOnly);
        endProgram();
        return;
    }
    // The password was right, so this is only a notice and the window opens as usual.
    if (result == PasswordFile::Check::RightUpgradeFailed)
        MsgBox(QStringLiteral("Das Passwort konnte nicht verschlüsselt gespeichert werden !"), vbOKOnly);
    // content_ still holds the clear text; without reading the new hash, the next match would
    // rewrite the file again.
    if (result == PasswordFile::Check::RightAndUpgraded)
        content_ = passwordFile().read();
    if (dialogMode() == 0) {
        // Set before hiding, so that code continuing after the modal show finds the result in
        // passed().
        passed_ = true;
        hide();
    } else {
        // The visible save button now stops further checks. The box still holds the old password,
        // and saving stores whatever it contains at that moment.
        showButtons(true, true, true); // unlocked
    }
}

void PasswordWindow::confirm() {
    // Enter decides only in check mode with a readable password. It does not save a new one; that
    // takes the button.
    if (locked_ || Command1.visible() || dialogMode() != 0 || content_.state != PasswordFile::State::Present)
        return;
    if (passwordFile().check(Text2.text(), content_) != PasswordFile::Check::Wrong) {
        passed_ = true;
        hide();
        return;
    }
    MsgBox(QStringLiteral("Falsches Passwort - Programm wird beendet !"), vbOKOnly);
    endProgram();
}

void PasswordWindow::savePassword() {
    const QString typed = Text2.text();
    // An empty box is ignored without a message, so no empty password can be stored from here.
    if (typed.isEmpty())
        return;
    if (!PasswordFile::acceptable(typed)) {
        MsgBox(QStringLiteral("Das Passwort darf kein Anführungszeichen (\") enthalten !"), vbOKOnly);
        return;
    }
    // passwordFile() makes a new object at each call. This one is kept because finish reads the
    // error text from the object whose save failed.
    PasswordFile file = passwordFile();
    finish(file.save(typed), QStringLiteral("Das Passwort konnte nicht gespeichert werden !"), file);
}

void PasswordWindow::finish(bool done, const QString& failure, const PasswordFile& file) {
    if (!done) {
        // On failure the text and the buttons stay as they are, so the user can try again or
        // cancel.
        MsgBox(failure + QLatin1Char('\r') + file.errorString(), vbOKOnly + vbExclamation);
        return;
    }
    showButtons(false, false, Command3.visible());
    Label1.setVisible(false);
    Text2.setText(QString());
    unload();
}

void PasswordWindow::deletePassword() {
    PasswordFile file = passwordFile();
    if (!file.exists())
        return;
    // "No" is the default button, so a hasty Enter does not delete the password.
    if (MsgBox(QStringLiteral("Wollen Sie das Passwort löschen ?"), vbYesNo + vbDefaultButton2) != vbYes)
        return;
    finish(file.remove(), QStringLiteral("Das Passwort konnte nicht gelöscht werden !"), file);
}

void PasswordWindow::cancel() {
    // Closing from code reaches closeRequested as vbFormCode, which lets it pass even while the
    // window guards the start.
    unload();
}

void PasswordWindow::closeRequested(int& Cancel, int UnloadMode) {
    // Only the window's own steps leave the lock: a right password, or a new password
    // (or "Cancel") where none existed.
    const bool guarding = guardsStart() && dialogMode() == 0 && !passed_ &&
                          (locked_ || content_.state == PasswordFile::State::Present);
    if (UnloadMode == vbFormCode || !guarding)
        return;
    // The close itself is not refused; the program is ended along with it.
    Cancel = 0;
    endProgram();
}

void PasswordWindow::endProgram() {
    // Ending the application makes ended() true, the one thing ask looks at for its result.
    app().end();
}

QString PasswordWindow::hintFor(const QString& control) const {
    static const struct {
        const char* control;
        const char* hint;
    } kHints[] = {
        {"Command1", "Neues Passwort speichern"},
        {"Command2", "Schliessen"},
        {"Command3", "Aktuelles Passwort löschen"},
        {"SSCommand2", "Programm beenden "},
        {"Text2", "Passwort"},
    };
    // Control names are plain ASCII, but the hints contain umlauts and need the UTF-8 conversion.
    // A control not in the table gets an empty hint.
    for (const auto& h : kHints)
        if (control == QLatin1String(h.control))
            return QString::fromUtf8(h.hint);
    return {};
}

// True means only that the program goes on: a cancelled change gives true as well. Whether a
// password was right is told by passed().
bool PasswordWindow::ask() {
    Application& application = app(); // the window may be gone when show returns
    Text2.setText(QString());
    show(plat::forms::vbModal);
    // A right password hides the window, a new one closes it; only the end stops here.
    return !application.ended();
}

// This changes captions only. Call setCapsLock to switch, since hints follow capsLock_ while
// clicks type the caption, and the two must agree.
void PasswordWindow::LetraGrande() {
    for (int i : tecla.indexes())
        tecla(i).setCaption(OnScreenKeyboard::caption(i, true));
    MhState1.setCaption(QStringLiteral("A"));
}

void PasswordWindow::LetraPequena() {
    for (int i : tecla.indexes())
        tecla(i).setCaption(OnScreenKeyboard::caption(i, false));
    MhState1.setCaption(QStringLiteral("a"));
}

void PasswordWindow::setCapsLock(bool on) {
    capsLock_ = on;
    if (on)
        LetraGrande();
    else
        LetraPequena();
}

void PasswordWindow::keyClicked(int index) {
    // Taking the button's own caption guarantees that what is typed is what the key shows.
    const QString caption = tecla(index).caption();
    Label6.setCaption(Label6.caption() + caption);
    // The character goes to the end of the text wherever the caret stood, and the caret is then
    // moved behind it. Label6, which is hidden, collects the clicked characters alongside.
    Text2.setText(Text2.text() + caption);
    Text2.setSelStart(int(Text2.text().size()));
    focusBox();
}

void PasswordWindow::backspaceClicked() {
    Label6.setCaption(OnScreenKeyboard::backspace(Label6.caption()));
    // Removes the last character, not the one before the caret; on an empty box the text stays
    // empty.
    Text2.setText(OnScreenKeyboard::backspace(Text2.text()));
    Text2.setSelStart(int(Text2.text().size()));
    focusBox();
}

} // namespace plat::shared

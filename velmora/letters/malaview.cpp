/*
 * Drives the preview and printing of labels for the list window that is open, and leaves the label
 * work itself to LabelRun. The choice of entries travels in control texts: Label7 tells whether a
 * part is wanted, Text1 holds its start, and Label6 its count, which copyPartCount puts into
 * Text2. While running_ is set, a request to close becomes "STOP" in Label3 plus closeAfterRun_.
 * The click handler that started the run then closes the window after the run has returned. On
 * closing, the main window and the list window come back to the screen.
 */
#include "velmora/letters/malaview.h"

#include "platform/forms/Application.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/letters/LabelRun.h"
#include "velmora/letters/ListWindowActions.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

using namespace plat::forms;

namespace {
// keyPreview lets the window see a key before the control with the focus does, so keyDown gets Esc
// and F1 whichever button was used last.
const FormDesign MalaviewForm{.name = "malaview",
                              .caption = "MalaView",
                              .width = 9105,
                              .height = 5040,
                              .foreColor = RGB(0, 0, 0),
                              .fontName = "MS Sans Serif",
                              .fontSize = 8.25,
                              .fontBold = true,
                              .keyPreview = true};

constexpr OleColor Grey = RGB(128, 128, 128);
constexpr OleColor White = RGB(255, 255, 255);

// clang-format off
const ControlDesign MalaviewControls[] = {
    {.kind = Kind::CommandButton, .name = "Command1", .left = 0, .top = 0, .width = 1404, .height = 228, .caption = "Vorschau"},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 1410, .top = 0, .width = 1380, .height = 228, .caption = "Drucken"},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 2790, .top = 0, .width = 1524, .height = 228, .caption = "Teile"},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 2790, .top = 0, .width = 1524, .height = 228, .caption = "Alles", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 4272, .top = 0, .width = 1524, .height = 228, .caption = "Beenden"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 0, .top = 0, .width = 2772, .height = 228, .caption = "Abbrechen", .visible = false},
    {.kind = Kind::Label, .name = "Label2", .left = 5784, .top = 0, .width = 900, .height = 228, .caption = "Seite:", .foreColor = White, .backColor = Grey, .alignment = 1},
    {.kind = Kind::Label, .name = "Label1", .left = 6672, .top = 0, .width = 444, .height = 228, .caption = "0", .foreColor = White, .backColor = Grey, .alignment = 2},
    {.kind = Kind::Label, .name = "Label6", .left = 7152, .top = 0, .width = 636, .height = 228, .caption = "   "},
    {.kind = Kind::Label, .name = "Label7", .left = 5616, .top = 600, .width = 1572, .height = 216, .visible = false},
    {.kind = Kind::Label, .name = "Label3", .left = 4608, .top = 888, .width = 1500, .height = 228, .visible = false},
    {.kind = Kind::TextBox, .name = "Text1", .left = 4608, .top = 288, .width = 900, .height = 288, .caption = "0", .visible = false},
    {.kind = Kind::TextBox, .name = "Text2", .left = 4608, .top = 576, .width = 900, .height = 288, .visible = false},
    {.kind = Kind::Panel3D, .name = "Panel3D1", .left = 0, .top = 4770, .width = 9105, .height = 270, .backColor = RGB(192, 192, 192), .fontName = "MS Sans Serif", .fontSize = 8.25, .fontBold = true},
};
// clang-format on

struct Hint {
    const char* button;
    const char* all;  // range all entries
    const char* part; // range "Teile"
};
// The rows are tied to buttons by control name, and the constructor gives each named button a
// mouse handler. A button renamed in the control table has to be renamed here as well.
constexpr Hint Hints[] = {
    {"Command1", "Druckvorschau alle Einträge", "Druckvorschau Teile"},
    {"Command2", "Vorschau abbrechen", "Vorschau abbrechen"},
    {"Command3", "Fenster schliessen", "Fenster schliessen"},
    {"Command4", "Gesammte Liste drucken", "Ausschnitt der Liste drucken"},
    {"Command5", "Alle Eintäge drucken", "Alle Eintäge drucken"},
    {"Command6", "Clique duplo na lista da mala direta para determinar o começo da impressão",
     "Clique duplo na lista da mala direta para determinar o começo da impressão"},
};

// peek may give null, and a window that exists may still be hidden. Both cases come out as null
// here, so callers need a single test before they use the list.
mala* shownLetters() {
    mala* w = Application::current().peek<mala>();
    return w && w->isShown() ? w : nullptr;
}

malasp* shownBirthdays() {
    malasp* w = Application::current().peek<malasp>();
    return w && w->isShown() ? w : nullptr;
}
} // namespace

malaview* malaview::visibleOne() {
    malaview* v = Application::current().peek<malaview>();
    return v && v->isShown() ? v : nullptr;
}

// Unlike visibleOne, this does not ask whether the window is shown: a run counts as going even
// while its window is hidden.
bool malaview::isRunning() {
    malaview* v = Application::current().peek<malaview>();
    return v && v->running();
}

malaview::malaview() : Form(MalaviewForm, MalaviewControls) {
    onLoad = [this] { load(); };
    // The status line keeps to the window's foot, whatever size the window takes.
    onResize = [this] {
        // The top is the inner height less the panel's own height: with 5040 inside and a panel of
        // 270 it is 4770, the same place as in the control table. The width follows the window,
        // the height stays.
        Panel3D1.move(0, scaleHeight() - Panel3D1.height(), scaleWidth(), Panel3D1.height());
    };
    onActivate = [this] { copyPartCount(); };
    onKeyDown = [this](int& key, int) { keyDown(key); };
    onQueryUnload = [this](int& cancel, int) {
        // A run finishes its label first; the window closes when the run has returned.
        if (running_) {
            // The run works on this window through a reference, so its controls have to outlive
            // it. Cancelling the unload keeps them, and closeAfterRun_ makes previewClicked or
            // printClicked call close() afterwards.
            cancel = 1;
            Label3.setCaption(QStringLiteral("STOP"));
            closeAfterRun_ = true;
        }
    };
    onUnload = [this](int&) {
        // Every list window this window served leaves print mode.
        if (mala* letters = app().peek<mala>();
            letters && letters->Label9.caption() == QLatin1String("DRUCK"))
            letters->Label9.setCaption(QString());
        if (malasp* birthdays = app().peek<malasp>();
            birthdays && birthdays->Label9.caption() == QLatin1String("DRUCK"))
            birthdays->Label9.setCaption(QString());
        ListWindowActions::showMainEntryAgain();
    };
    Label6.onClick = [this] { copyPartCount(); };
    Command1.onClick = [this] { previewClicked(); };
    Command4.onClick = [this] { printClicked(); };
    Command6.onClick = [this] { partClicked(); };
    Command5.onClick = [this] { allClicked(); };
    // Stops the run but leaves closeAfterRun_ alone, so the window stays open afterwards. The
    // button hides itself at once, since one request is enough.
    Command2.onClick = [this] {
        Label3.setCaption(QStringLiteral("STOP"));
        Label3.refresh();
        Command2.setVisible(false);
    };
    Command3.onClick = [this] { close(); };
    // A run stops first and the window closes when it has returned, as with Esc.
    ownClose = [this] { close(); };
    // Leads back to the list in which the range start is picked. The birthday window is the
    // fallback when the letter list is not on screen; get returns a reference, so there is no null
    // case to handle.
    Text1.onClick = [this] {
        if (mala* letters = shownLetters())
            letters->show();
        else
            app().get<malasp>().show();
    };
    // The lambda holds its own copy of the row, as the loop reference is gone when the mouse
    // moves. partMode() is asked at that moment, so the hint follows a change between "Teile" and
    // "Alles" without new handlers.
    for (const Hint& h : Hints)
        ctl<Button>(QString::fromLatin1(h.button)).onMouseMove = [this, h](int, int, double, double) {
            Panel3D1.setCaption(QString::fromUtf8(partMode() ? h.part : h.all));
        };
}

void malaview::load() {
    move(0, 0, app().screen().width(), app().screen().height());
    if (Form* labels = app().loadedByName(QStringLiteral("etiquet")))
        labels->hide();
}

void malaview::keyDown(int key) {
    if (key == vbKeyEscape) {
        close();
    } else if (key == vbKeyF1) {
        MsgBox(QStringLiteral(" \rFunções do teclado para a previsão\r \rEscape para sair \r"), vbOKOnly);
    }
}

// Runs on activation, on a click on Label6 and before a run in part mode, so that a count changed
// in Label6 meanwhile reaches Text2, where printClicked reads it.
void malaview::copyPartCount() {
    Text2.setText(Label6.caption());
}

// The caption "Teile" is the mode flag itself: partMode() compares with this exact text, so the
// two must change together. Start and count are reset before the list window comes up for a new
// choice. Command5 and Command6 share one place in the design, so one is hidden when the other
// appears.
void malaview::partClicked() {
    Label7.setCaption(QStringLiteral("Teile"));
    Text1.setText(QStringLiteral("0"));
    Text2.setText(QString());
    Command5.setVisible(true);
    Command6.setVisible(false);
    if (mala* letters = shownLetters())
        letters->show();
    else if (malasp* birthdays = app().peek<malasp>())
        birthdays->show();
}

// Undoes partClicked. Label6 has to be blanked along with Text2, because the next activation
// copies Label6 into Text2 and would bring the old count back.
void malaview::allClicked() {
    Text1.setText(QStringLiteral("0"));
    Text2.setText(QString());
    Label7.setCaption(QString());
    // A part marked before no longer limits a run over all entries.
    Label6.setCaption(QStringLiteral("   "));
    Command5.setVisible(false);
    Command6.setVisible(true);
}

void malaview::previewClicked() {
    if (shownLetters()) {
        if (partMode())
            copyPartCount();
        LabelRun::run(*this, LabelRun::List::SerialLetters, LabelRun::Output::Preview);
    }
    // This is a second test and not an else: with both list windows shown, the birthday run
    // follows the letter run. A close asked for during the first run skips the second.
    if (shownBirthdays() && !closeAfterRun_) {
        if (partMode())
            copyPartCount();
        LabelRun::run(*this, LabelRun::List::Birthdays, LabelRun::Output::Preview);
    }
    if (closeAfterRun_)
        close();
}

void malaview::printClicked() {
    QString count = Text2.text();
    // Works out the number for the question when Text2 holds no positive count. The list is chosen
    // as for the run, with the letter list first.
    if (LabelRules::scan(count) <= 0) {
        // No part count: the lines from the range start to the end of the list.
        const plat::forms::ListBox* list = nullptr;
        if (mala* letters = shownLetters())
            list = &letters->Schnelleauswahlliste;
        else if (malasp* birthdays = app().peek<malasp>())
            list = &birthdays->Schnelleauswahlliste;
        const int lines = list ? list->listCount() : 0;
        // With 120 lines and a start of 30 the question names 90 entries. A negative start counts
        // as 0, and a start beyond the end, say 130, gives 0 and not -10. Without a list window
        // lines is 0, and so is the count.
        count = QString::number(std::max(0, lines - std::max(0, int(LabelRules::scan(Text1.text())))));
    }
    const QString question = QStringLiteral("Drucken ") + count + QStringLiteral(" Einträge \r \r") +
                             QString(12, QLatin1Char(' ')) +
                             QStringLiteral("\rJeden Eintrag einmal drucken ?.\r");
    if (MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Drucken")) != vbYes)
        return;
    // Prints one list and returns what the run reports, which decides whether the next list
    // follows. The page labels are hidden for the printout and shown again after it, whatever the
    // result was.
    const auto printOn = [this](Form& listWindow, LabelRun::List which) {
        Label1.setVisible(false);
        Label2.setVisible(false);
        if (partMode())
            copyPartCount();
        listWindow.show();
        const bool printed = LabelRun::run(*this, which, LabelRun::Output::Printer);
        Label1.setVisible(true);
        Label2.setVisible(true);
        return printed;
    };
    bool goOn = true;
    if (mala* letters = shownLetters())
        goOn = printOn(*letters, LabelRun::List::SerialLetters);
    // A print cut short starts no other.
    if (malasp* birthdays = shownBirthdays(); birthdays && goOn && !closeAfterRun_)
        printOn(*birthdays, LabelRun::List::Birthdays);
    if (closeAfterRun_)
        close();
}

void malaview::close() {
    // During a run nothing is unloaded here. The request is noted, and the handler that started
    // the run calls this method again when running_ is off.
    if (running_) {
        Label3.setCaption(QStringLiteral("STOP"));
        closeAfterRun_ = true;
        return;
    }
    closeAfterRun_ = false;
    Label3.setCaption(QString());
    Text1.setText(QStringLiteral("0"));
    Text2.setText(QString());
    // The list windows are looked up before the main window is shown and this one unloaded, and
    // shown last. The letter list needs to have been visible; the birthday window only has to
    // exist.
    mala* letters = shownLetters();
    malasp* birthdays = app().peek<malasp>();
    if (Hauptmaske* hm = app().peek<Hauptmaske>())
        hm->show();
    unload();
    if (letters)
        letters->show();
    else if (birthdays)
        birthdays->show();
}

} // namespace velmora

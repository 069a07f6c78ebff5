/*
 * Shows the known databases in a borderless window and hands the chosen path back through the
 * shared Velmora state. The constructor wires every event; fill() loads the rows and keeps each
 * row's number as item data, which lineClicked() and remove() use to find the row again. pick()
 * splits the selected path into ChosenDbFolder and ChosenDbFile, while closeWithoutChoice()
 * empties both, so empty fields mean that nothing was chosen. Both ways out hide the window and
 * its "Entfernen" button.
 */
#include "velmora/databases/malaglobalview.h"

#include "platform/forms/Application.h"
#include "platform/forms/ButtonPictures.h"
#include "velmora/core/PathParts.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/GlobalViewList.h"

#include <cmath>

namespace velmora {

using namespace plat::forms;

namespace {

// An OleColor holds blue in the high byte and red in the low one, so full blue and green without
// red give cyan.
constexpr OleColor kCyan = 0xFFFF00;
constexpr OleColor kWhite = 0xFFFFFF;
constexpr OleColor kDarkGrey = 0x404040; // RGB(64, 64, 64)

// Without border and control box the window needs its own ways to be moved and closed, which the
// mouse and key handlers supply. keyPreview lets the form see Escape and F1 while the list has the
// focus.
const FormDesign kForm{.name = "malaglobalview",
                       .width = 7875,
                       .height = 5535,
                       .backColor = kDarkGrey,
                       .borderStyle = 0,
                       .controlBox = false,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .left = 30, .top = 660, .width = 7845, .height = 2565, .foreColor = kCyan, .backColor = 0},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 6690, .top = 120, .width = 1155, .height = 256, .caption = "Entfernen", .enabled = false},
    {.kind = Kind::Command3D, .name = "SSCommand2", .left = 6690, .top = 390, .width = 1155, .height = 255, .caption = "Öffnen"},
    {.kind = Kind::Command3D, .name = "SSCommand1", .left = 4080, .top = 3780, .width = 975, .height = 420, .caption = "Todos"},
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 2040, .top = 3660, .width = 1125, .height = 570},
    {.kind = Kind::Image, .name = "Image1", .left = 90, .top = 30, .width = 480, .height = 480},
    {.kind = Kind::Image, .name = "Image2", .left = 510, .top = 4020, .width = 480, .height = 480, .visible = false},
    {.kind = Kind::Image, .name = "Image3", .left = 1260, .top = 4020, .width = 480, .height = 480, .visible = false},
    {.kind = Kind::Label, .name = "Label2", .left = 750, .top = 30, .width = 5625, .height = 405, .caption = "Velmora - Global Manager", .foreColor = kCyan, .backColor = kDarkGrey, .fontSize = 12, .fontBold = true},
    {.kind = Kind::Label, .name = "Label3", .top = 450, .width = 870, .height = 210, .caption = "0", .foreColor = kWhite, .backColor = 0},
    {.kind = Kind::Label, .name = "Label1", .left = 930, .top = 465, .width = 945, .height = 210, .caption = "Einträge", .foreColor = kWhite, .backColor = kDarkGrey},
    {.kind = Kind::Label, .name = "Label4", .left = 5010, .top = 480, .width = 360, .height = 195, .caption = "0", .foreColor = kWhite, .backColor = kDarkGrey},
    {.kind = Kind::Label, .name = "info", .left = 120, .top = 5250, .width = 7635, .height = 225, .caption = "Globalview des Velmora", .foreColor = kWhite, .backColor = kDarkGrey},
};
// clang-format on

// The "open" picture takes the look of one of the two hidden pictures.
void showLook(malaglobalview& w, const char* source) {
    // A name that is no Image on this window leaves the shown picture as it is.
    if (auto* from = dynamic_cast<Image*>(w.control(QString::fromLatin1(source))))
        w.Image1.set(QStringLiteral("Picture"), from->get(QStringLiteral("Picture")));
}

} // namespace

// Image2 and Image3 have no member of their own and are fetched by name; they only store the two
// looks that showLook copies into Image1.
malaglobalview::malaglobalview() : Form(kForm, kControls) {
    ctl<Image>(QStringLiteral("Image2")).setPicture(buttonPicture(ButtonPicture::OpenPushed));
    ctl<Image>(QStringLiteral("Image3")).setPicture(buttonPicture(ButtonPicture::Open));
    Image1.setPicture(ctl<Image>(QStringLiteral("Image2")).picture());
    Command3D1.setPicture(buttonPicture(ButtonPicture::Close));
    onLoad = [this] {
        setTop(0);
        // The height must be set before centre(), which works out the position from the current
        // size.
        setHeight(std::floor(app().screen().height() / 2));
        centre();
    };
    // Filled on each activation, so a window that was only hidden shows the current rows when it
    // comes back.
    onActivate = [this] { fill(); };
    onResize = [this] { layout(); };
    onKeyDown = [this](int& key, int) {
        // Escape goes through the button's click and so ends in closeWithoutChoice(), like the
        // mouse.
        if (key == vbKeyEscape)
            Command3D1.click();
        else if (key == vbKeyF1)
            MsgBox(QStringLiteral(" \rFunções do teclado\r \rESC = Sair \r"), vbOKOnly);
    };
    onMouseDown = [this](int button, int, double x, double y) {
        if (button == vbRightButton)
            closeWithoutChoice();
        // The point where the window was grabbed, in the window's own coordinates.
        dragging_ = true;
        dragX_ = x;
        dragY_ = y;
    };
    onMouseMove = [this](int, int, double x, double y) {
        // Moves by the distance from the grab point: grabbed at x = 100 and now at 130, a window
        // at left 500 goes to 530. The pointer is then over the grab point again, so dragX_ and
        // dragY_ stay unchanged during the drag.
        if (dragging_)
            move(left() + x - dragX_, top() + y - dragY_);
        info.setCaption(QStringLiteral("Clicken zum fortsetzen"));
    };
    onMouseUp = [this](int, int, double, double) { dragging_ = false; };

    SSCommand1.onClick = [this] { fill(); };
    Command1.onClick = [this] { remove(); };
    Command1.onMouseMove = [this](int, int, double, double) {
        info.setCaption(QStringLiteral("Aus der liste entfernen: ") + selectedText() + QStringLiteral(" ?"));
    };
    SSCommand2.onClick = [this] { pick(); };
    SSCommand2.onMouseMove = [this](int, int, double, double) {
        info.setCaption(QStringLiteral("Datenbank öffnen: ") + selectedText());
    };
    Command3D1.onClick = [this] { closeWithoutChoice(); };
    Image1.onClick = [this] { pick(); };
    Image1.onMouseDown = [this](int, int, double, double) { showLook(*this, "Image2"); };
    Image1.onMouseMove = [this](int, int, double, double) {
        const Velmora& s = vm();
        // With nothing selected the text names the current database; a click then runs pick(),
        // which leaves both chosen fields empty.
        info.setCaption(hasSelection() ? QStringLiteral("Datenbank öffnen: ") + selectedText()
                                       : QStringLiteral("Letzte Datenbank öffnen: ") + s.WorkDir +
                                             QLatin1Char('/') + s.DbFileName);
        showLook(*this, "Image3");
    };
    Schnelleauswahlliste.onClick = [this] { lineClicked(); };
    Schnelleauswahlliste.onDblClick = [this] {
        // When the window only manages the list, "Öffnen" is hidden and a double click must not
        // choose a database.
        if (SSCommand2.visible())
            pick();
    };
    Schnelleauswahlliste.onKeyDown = [this](int& key, int) {
        if (key == vbKeyReturn)
            SSCommand2.click();
    };
    Schnelleauswahlliste.onMouseDown = [this](int button, int, double, double) {
        // Both buttons act on the selected line, so they are enabled only while there is one.
        const bool on = Schnelleauswahlliste.listCount() > 0 && hasSelection();
        Command1.setEnabled(on);
        SSCommand2.setEnabled(on);
        if (button == vbRightButton)
            closeWithoutChoice();
    };
    Schnelleauswahlliste.onMouseMove = [this](int, int, double, double) {
        if (hasSelection()) {
            info.setCaption(QStringLiteral("Ausgewählte Datenbank: ") + selectedText());
            showLook(*this, "Image3");
        } else {
            info.setCaption(QStringLiteral("Datenbank aus der Liste auswählen"));
            showLook(*this, "Image2");
        }
    };
    for (Label* l : {&Label2, &Label4, &info})
        l->onClick = [this] { closeWithoutChoice(); };
    Label2.onMouseMove = [this](int, int, double, double) {
        info.setCaption(QStringLiteral("Clique para continuar"));
    };
    info.onMouseMove = [this](int, int, double, double) { info.setCaption(QString()); };
}

// Rebuilds the list from GlobalViewRs, then fits the count label and the window height to it.
void malaglobalview::fill() {
    Schnelleauswahlliste.clear();
    const auto lines = GlobalViewList::lines(vm().GlobalViewRs);
    for (const auto& line : lines) {
        Schnelleauswahlliste.addItem(line.text);
        // newIndex() names the line just added, so the number has to be attached before the next
        // addItem.
        Schnelleauswahlliste.setItemData(Schnelleauswahlliste.newIndex(), line.number);
    }
    // Each line adds 225 to the height: with the list at top 660, 10 lines give 660 + 500 + 2250 =
    // 3410. The product is 32625 for 145 lines and 32850 for 146, which is past the limit tested
    // below.
    const int n = Schnelleauswahlliste.listCount();
    Label3.setCaption(QString::number(n));
    // The old height sum was a 16-bit product: from 146 lines on it kept the height.
    if (225 * n <= 32767)
        setHeight(Schnelleauswahlliste.top() + 500 + 225 * n);
    // Runs also when the height was kept above, so the window never stays taller than the screen.
    if (height() > app().screen().height())
        setHeight(app().screen().height());
}

// Fits the controls to the window size. The minimum sizes come first because every position below
// is derived from width and height.
void malaglobalview::layout() {
    // A minimised or maximised window keeps its size; only the normal state is adjusted.
    if (windowState() != vbNormal)
        return;
    if (width() < 8000)
        setWidth(8000);
    if (height() < 2000)
        setHeight(2000);
    Schnelleauswahlliste.setWidth(width() - 100);
    // At height 4000 with the list at top 660, the list gets 4000 - 1260 = 2740 and the close
    // button starts at 3400. The rest below is for the button and the info line; max keeps the
    // height from going negative.
    Schnelleauswahlliste.setHeight(std::max(0.0, height() - (Schnelleauswahlliste.top() + 600)));
    Command3D1.setTop(Schnelleauswahlliste.top() + Schnelleauswahlliste.height());
    // Uses the list's new width, so it must follow the resizing of the list.
    Command3D1.setLeft(Schnelleauswahlliste.width() / 2 - Command3D1.width() / 2);
    info.setTop(height() - (info.height() + 300));
    centre();
}

void malaglobalview::centre() {
    const Screen& screen = app().screen();
    move(std::round((screen.width() - width()) / 2), std::round((screen.height() - height()) / 2));
}

// An index below 0 means that no line is selected; callers test this before they read a line.
bool malaglobalview::hasSelection() const {
    return Schnelleauswahlliste.listIndex() >= 0;
}

QString malaglobalview::selectedText() const {
    return hasSelection() ? Schnelleauswahlliste.list(Schnelleauswahlliste.listIndex()) : QString();
}

// Shows the number of the clicked line and moves the shared GlobalViewRs to its row. Other code
// using that recordset finds its position changed.
void malaglobalview::lineClicked() {
    if (!hasSelection())
        return;
    const qint64 number = Schnelleauswahlliste.itemData(Schnelleauswahlliste.listIndex());
    Label4.setCaption(QString::number(number));
    vm().GlobalViewRs.findFirst(QStringLiteral("[Numeroatual] = %1").arg(number));
    showLook(*this, "Image3");
}

// Deletes by the stored number, not by the position in the list. The list is filled again even
// when nothing was selected.
void malaglobalview::remove() {
    if (hasSelection())
        GlobalViewList::removeRow(vm().GlobalViewRs,
                                  Schnelleauswahlliste.itemData(Schnelleauswahlliste.listIndex()));
    fill();
}

// Without a selection this is the same as closing. Otherwise the line's text is taken as a full
// path and split into folder and file name.
void malaglobalview::pick() {
    if (!hasSelection()) {
        closeWithoutChoice();
        return;
    }
    const QString text = selectedText();
    Velmora& s = vm();
    s.ChosenDbFolder = FolderOfPath(text);
    s.ChosenDbFile = FileNameOfPath(text);
    // Hidden on both ways out, so a caller that wants "Entfernen" has to show it again each time.
    Command1.setVisible(false);
    hide();
}

// Clears the result of an earlier choice, which would otherwise still stand in the shared state.
void malaglobalview::closeWithoutChoice() {
    Velmora& s = vm();
    s.ChosenDbFolder.clear();
    s.ChosenDbFile.clear();
    Command1.setVisible(false);
    hide();
}

} // namespace velmora

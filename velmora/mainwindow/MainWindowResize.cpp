#include "velmora/mainwindow/MainWindowResize.h"

#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/settings/Options.h"

namespace velmora {

using namespace plat::forms;

namespace {

// The boxes that grow with the window: left column without a neighbour, right column.
const int kWidenedFeld[] = {2, 3, 4, 5, 6, 16, 7, 10, 12, 13, 14, 15, 17, 18};

// A size the window system would refuse (negative while the window is too small) is not
// applied: the control keeps its previous size.
void width(Control& c, double v) {
    if (v >= 0)
        c.setWidth(v);
}
void height(Control& c, double v) {
    if (v >= 0)
        c.setHeight(v);
}

Control& c(const Hauptmaske& hm, const char* name, int index = -1) {
    return hm.ctl<Control>(QString::fromLatin1(name), index);
}

// Notes box Width and Height for its current Top (the layout pass and the notes button).
void sizeNotes(Hauptmaske& hm) {
    const double W = hm.width(), H = hm.height();
    width(hm.Bemerkung, W - c(hm, "Panel3D4").width() - c(hm, "Panel3D1").width() - 230);
    height(hm.Bemerkung, H - (hm.Bemerkung.top() + 1100));
}

void focusNotes(Hauptmaske& hm) {
    if (!MainWindowMode::editOpen(hm))
        return;
    if (hm.Bemerkung.setFocus()) {
        hm.Bemerkung.setSelStart(0);
        hm.Bemerkung.setSelLength(hm.Text1.text().size());
    }
}

} // namespace

void MainWindowResize::install(Hauptmaske& hm) {
    hm.onResize = [&hm] { layoutPass(hm); };
    auto& notes = hm.ctl<CommandButton>(QStringLiteral("SSCommand3"));
    notes.setPicture(hm.ctl<Image>(QStringLiteral("Image8")).picture());
    notes.onClick = [&hm] { notesButton(hm); };
    notes.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, notesEnlarged(hm) ? QStringLiteral("Notiz verkleinern")
                                                        : QStringLiteral("Notiz vergrössern"));
    };
}

bool MainWindowResize::notesEnlarged(const Hauptmaske& hm) {
    return hm.Bemerkung.top() == 0;
}

void MainWindowResize::layoutPass(Hauptmaske& hm) {
    if (hm.windowState() == vbMinimized)
        return;
    // The status line is docked to the bottom of the client area over its full width.
    Control& statusLine = c(hm, "Panel3D3");
    statusLine.move(0, hm.scaleHeight() - statusLine.height(), hm.scaleWidth());
    statusLine.zOrder(0);
    const double W = hm.width(), H = hm.height();
    Control& panel2 = c(hm, "SSPanel2");
    Control& left = c(hm, "Panel3D4");
    Control& right = c(hm, "Panel3D1");
    Control& status = c(hm, "Panel3D3");
    Control& pictures = c(hm, "Panel3D2");
    Control& exitButton = c(hm, "Command3D1");
    Control& pageButton = c(hm, "Command3D2");
    Control& bank = c(hm, "Bankverbindung");
    Control& documents = c(hm, "Conexted");

    // The right column takes its narrow width first: measured with its designed width, the
    // first pass (the only one when the load keeps the designed size) would push the entry
    // boxes and the notes under the column.
    right.setWidth(1668);
    panel2.setLeft(left.width());
    width(panel2, W - (left.width() + right.width() + 100));
    height(panel2, H - status.height());
    right.setTop(0);
    right.setLeft(W - right.width() - 200);
    height(right, H - status.height() - 800);
    // The left column, the picture panel and the buttons of the right column.
    left.setTop(H - (status.height() + left.height() + 800));
    pictures.setTop(0);
    height(pictures, H - left.height() - status.height() - 200);
    exitButton.setTop(right.height() - exitButton.height() - 48);
    pageButton.setTop(right.height() - pageButton.height() - 750);
    Control& label9 = c(hm, "Label9");
    label9.setTop(right.height() - exitButton.height() - label9.height() - 48);
    // The notes, the comments box and the widened entry boxes.
    sizeNotes(hm);
    height(hm.Text15, H - (hm.Text15.top() + 5900));
    for (int i : kWidenedFeld)
        width(hm.feld(i), W - (hm.feld(i).left() + 3900));
    width(hm.Partido, W - (hm.Partido.left() + 3900));
    // The pictures and the quick exit.
    width(hm.Image1, pictures.width() - 48);
    height(hm.Image1, pictures.height() - 48);
    hm.Image2.setTop(pageButton.top() - (hm.Image2.height() + 100));
    Control& quickExit = c(hm, "SSCommand1");
    quickExit.setTop(right.height() - quickExit.height() - 48);
    // The linked-documents page along the bottom.
    documents.setLeft(panel2.left());
    documents.setTop(H - (status.height() + documents.height() + 800));
    width(documents, hm.Bemerkung.width() + 30);
    Control& associate = c(hm, "AssociarComOP");
    width(associate, hm.Bemerkung.width() - (c(hm, "SSCommand13").width() + c(hm, "Command8").width() +
                                             c(hm, "Command7").width()));
    c(hm, "SSCommand13").setLeft(associate.left() + associate.width());
    // The overlay pages take the notes box's place.
    for (Control* page : {&bank, &c(hm, "Morephones"), &c(hm, "Numbers")}) {
        page->setLeft(panel2.left());
        page->setTop(hm.Bemerkung.top());
        width(*page, hm.Bemerkung.width() + 50);
        height(*page, hm.Bemerkung.height() - 120);
    }
    for (Control* cover : {&c(hm, "Bildschutz"), &c(hm, "Image12")}) {
        width(*cover, panel2.width());
        height(*cover, panel2.height());
    }
    // The boxes on the pages end 100 twips inside their page.
    for (int i = 1; i <= 20; ++i)
        width(hm.prog(i), documents.width() - hm.prog(i).left() - 100);
    for (int i = 0; i <= 2; ++i)
        width(hm.feldbank(i), bank.width() - hm.feldbank(i).left() - 100);
    const std::pair<const char*, int> bankButtons[] = {{"Command11", 2}, {"Command12", 0}, {"Command13", 1}};
    for (const auto& [button, box] : bankButtons) {
        Control& b = c(hm, button);
        b.setLeft(hm.feldbank(box).left() + hm.feldbank(box).width() - b.width());
    }
    std::vector<Control*> pageBoxes;
    for (int i = 0; i <= 3; ++i)
        pageBoxes.push_back(&hm.feldnum(i));
    for (Control* box : {&hm.tel1, &hm.tel2, &hm.tel3, &hm.tel4, &hm.Ramal})
        pageBoxes.push_back(box);
    for (Control* box : pageBoxes)
        width(*box, bank.width() - box->left() - 100);
    // The cover picture, the clock and the side texts.
    width(hm.Picture2, panel2.width());
    height(hm.Picture2, panel2.height());
    Control& clock = c(hm, "Panel3d5");
    clock.setLeft(W - (clock.width() + 200));
    for (Control* box : std::initializer_list<Control*>{&hm.Text12, &hm.Text13, &hm.Text14, &hm.Text15})
        width(*box, bank.width() - hm.Text12.left() - 100);

    if (OptionChecked(QStringLiteral("Check3D8")))
        MainWindowServices::call(MainWindowServices::current().ShowEntryPicture);
    // Each change of the size runs a pass of its own.
    if (hm.height() <= kMinHeight)
        hm.setHeight(kMinHeight);
    if (hm.width() <= kMinWidth)
        hm.setWidth(kMinWidth);
    hm.Text1.setSelStart(hm.Text1.text().size());
    hm.Text1.setFocus();
}

void MainWindowResize::notesButton(Hauptmaske& hm) {
    if (MainWindowMode::privacyShown(hm))
        return;
    auto& button = hm.ctl<CommandButton>(QStringLiteral("SSCommand3"));
    if (!notesEnlarged(hm)) {
        button.setPicture(hm.ctl<Image>(QStringLiteral("Image10")).picture());
        hm.SavedNotesTop = QString::number(hm.Bemerkung.top());
        hm.Bemerkung.setTop(0);
        for (int i = 0; i <= 22; ++i)
            hm.feld(i).setVisible(false);
        hm.Partido.setVisible(false);
        for (const char* page : {"Morephones", "Bankverbindung", "Numbers", "Conexted"})
            c(hm, page).setVisible(false);
        for (const char* b : {"Command3", "Command3d4", "Command1", "Command4"})
            c(hm, b).setForeColor(Rgb(0, 0, 0));
        focusNotes(hm);
    } else {
        button.setPicture(hm.ctl<Image>(QStringLiteral("Image8")).picture());
        hm.Bemerkung.setTop(hm.SavedNotesTop.toDouble());
        for (int i = 0; i <= 22; ++i)
            hm.feld(i).setVisible(true);
        hm.Partido.setVisible(true);
    }
    hm.feld(16).setVisible(false);
    sizeNotes(hm);
    hm.Command3D2.setPicture(
        hm.ctl<Image>(hm.Conexted.visible() ? QStringLiteral("Image7") : QStringLiteral("Image6")).picture());
    focusNotes(hm);
}

} // namespace velmora

/*
 * Lists the whole call log and lets the user pick or delete a call. Each activation refills the
 * list through PhoneLog, which stores the row's Numeroatual with every line. A click or double
 * click takes that number from the line and searches the shared recordset for it, so the handlers
 * do not depend on where another window left the cursor. The record window is then updated through
 * PhoneLog or, when the log has become empty, cleared.
 */
#include "velmora/phone/malatelephone.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowDrag.h"
#include "platform/shared/OtherChange.h"
#include "velmora/core/Velmora.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/PhoneLog.h"

namespace velmora {

using namespace plat::forms;

namespace {
// keyPreview lets the form see keys before the list that has the focus, which onKeyDown needs for
// Esc and F1.
const FormDesign ListForm{.name = "malatelephone",
                          .caption = "",
                          .left = 4600,
                          .top = 2800,
                          .width = 5730,
                          .height = 4170,
                          .keyPreview = true};
// clang-format off
const ControlDesign ListControls[] = {
    {.kind = Kind::Frame3D, .name = "Frame3D2", .width = 5530, .height = 4020},
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .container = "Frame3D2", .left = 75, .top = 420, .width = 5380, .height = 3500},
    {.kind = Kind::Label, .name = "Label9", .container = "Frame3D2", .left = 120, .top = 120, .width = 900, .height = 225, .caption = "No.atual:"},
    {.kind = Kind::Label, .name = "Label4", .container = "Frame3D2", .left = 1040, .top = 120, .width = 900, .height = 225, .caption = "0"},
    {.kind = Kind::Label, .name = "Label3", .container = "Frame3D2", .left = 2400, .top = 120, .width = 900, .height = 225, .caption = "0", .alignment = 1},
    {.kind = Kind::Label, .name = "Label1", .container = "Frame3D2", .left = 3360, .top = 120, .width = 900, .height = 225, .caption = "Einträge"},
    {.kind = Kind::Command3D, .name = "Command3D1", .container = "Frame3D2", .left = 5040, .top = 60, .width = 360, .height = 300, .caption = "X"},
    {.kind = Kind::Command3D, .name = "SSCommand1", .container = "Frame3D2", .left = 4320, .top = 60, .width = 600, .height = 300, .caption = "Alle", .visible = false},
};
// clang-format on
} // namespace

malatelephone::malatelephone() : Form(ListForm, ListControls) {
    // SSCommand1 is designed invisible and serves as the reload action, so the list is read again
    // whenever the window becomes active.
    onActivate = [this] { SSCommand1.click(); };
    SSCommand1.onClick = [] { PhoneLog::FillPhoneLogList(); };
    Command3D1.onClick = [this] { hide(); };
    closeBy(Command3D1);
    Schnelleauswahlliste.onClick = [this] { lineClicked(); };
    Schnelleauswahlliste.onDblClick = [this] { lineDoubleClicked(); };
    onResize = [this] { resized(); };
    onKeyDown = [this](int& keyCode, int) {
        if (keyCode == vbKeyEscape) {
            // Setting keyCode to 0 uses the key up, so the focused control does not act on it as
            // well.
            keyCode = 0;
            hide();
        } else if (keyCode == vbKeyF1) {
            keyCode = 0;
            MsgBox(QStringLiteral(" \rFunções do teclado\r \rF2 = Enderecos \rESC = Sair \r"), vbOKOnly);
        }
    };
    WindowDrag::install(*this, Frame3D2);
}

// Finds the row of the clicked line, makes it current and has PhoneLog show it. With a closed log
// the search is skipped, and PhoneLog clears the boxes.
void malatelephone::lineClicked() {
    const int i = Schnelleauswahlliste.listIndex();
    if (i < 0)
        return;
    const qint64 key = Schnelleauswahlliste.itemData(i);
    Label4.setCaption(QString::number(key));
    auto& rs = vm().PhoneRs;
    if (rs.isOpen()) {
        // The position is kept before the search because findFirst moves the cursor.
        const QString shown = rs.bookmark();
        // A find that cannot read the log leaves the set, and the call shown, where they were.
        if (const plat::db::Status found = rs.findFirst(QStringLiteral("[Numeroatual] = %1").arg(key));
            !found) {
            MsgBox(QStringLiteral("Der Anruf kann nicht gezeigt werden.\r") + found.message(),
                   vbOKOnly + vbExclamation);
            return;
        }
        if (rs.noMatch()) {
            // Another program deleted the line's call since the list was read: said once, the
            // list read again without it, and the call shown stays.
            plat::shared::OtherChange::tellDeleted();
            // The set must be read again before the list is, or the deleted call would come back
            // as a line.
            if (rs.requery())
                PhoneLog::FillPhoneLogList();
            // Refilling leaves the cursor behind the last row, so it is put back on the call shown
            // before the click. An empty bookmark means there is no place to return to.
            if (!shown.isEmpty())
                rs.setBookmark(shown);
            return;
        }
    }
    // PhoneLog selects this row's line in the list. It is already selected, so no second click
    // follows.
    PhoneLog::ShowPhoneLogRecord();
}

void malatelephone::lineDoubleClicked() {
    const int i = Schnelleauswahlliste.listIndex();
    auto& rs = vm().PhoneRs;
    if (i < 0 || !rs.isOpen())
        return;
    // Only the line's own row goes, whatever row another window made current.
    rs.findFirst(QStringLiteral("[Numeroatual] = %1").arg(Schnelleauswahlliste.itemData(i)));
    if (rs.noMatch())
        return;
    rs.deleteRecord();
    rs.movePrevious();
    // Once the log is empty there is no row to show, so the record window's boxes are emptied
    // instead of keeping the deleted call.
    if (rs.recordCount() < 1)
        app().get<Formtel>().clearBoxes();
    else
        rs.moveLast();
    PhoneLog::FillPhoneLogList();
}

// Keeps a minimum size and fits the frame and the list to the window. A minimized or maximized
// window is left alone, as its size is not set by hand.
void malatelephone::resized() {
    if (windowState() != vbNormal)
        return;
    if (width() < 3000)
        setWidth(3000);
    if (height() < 2000)
        setHeight(2000);
    // The frame fills the inside of the window, as designed: the window's outer size would
    // take its lower edge and the list's last lines under the window's border.
    Frame3D2.setWidth(scaleWidth() - 200);
    // The margins are those of the design: an inside of 5730 by 4170 gives a frame of 5530 by
    // 4020.
    Frame3D2.setHeight(scaleHeight() - 150);
    // The list is measured from the frame, so the frame must have its new size first: 5530 - 150
    // gives the designed 5380.
    Schnelleauswahlliste.setWidth(Frame3D2.width() - 150);
    // The list's top offset and a margin of 100 come off the frame height: 4020 - (420 + 100)
    // gives the designed 3500.
    Schnelleauswahlliste.setHeight(Frame3D2.height() - (Schnelleauswahlliste.top() + 100));
}

} // namespace velmora

/*
 * Shows the call log one row at a time, with buttons to step, delete and open the list. The window
 * holds no row of its own: its buttons move the cursor of the shared recordset vm().PhoneRs, and
 * PhoneLog then copies the current row into the boxes. The list window and the routines that log a
 * call move the same cursor, so a step starts from wherever it was left last. Nothing typed into
 * the boxes is written back from here.
 */
#include "velmora/phone/Formtel.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/phone/PhoneLog.h"
#include "velmora/phone/malatelephone.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign RecordForm{
    .name = "Formtel", .caption = "Form3", .left = 4000, .top = 2500, .width = 4470, .height = 4155};
// clang-format off
const ControlDesign RecordControls[] = {
    {.kind = Kind::Label, .name = "Noatual", .left = 120, .top = 150, .width = 1440, .height = 255, .caption = "REg.Nr.::"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 1620, .top = 120, .width = 2700, .height = 285},
    {.kind = Kind::Label, .name = "Label6", .left = 120, .top = 540, .width = 1440, .height = 255, .caption = "Name:"},
    {.kind = Kind::TextBox, .name = "Text7", .left = 1620, .top = 510, .width = 2700, .height = 285},
    {.kind = Kind::Label, .name = "Label1", .left = 120, .top = 930, .width = 1440, .height = 255, .caption = "Telefonnummer:"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 1620, .top = 900, .width = 2700, .height = 285},
    {.kind = Kind::Label, .name = "Label3", .left = 120, .top = 1320, .width = 1440, .height = 255, .caption = "Anfangsdatum:"},
    {.kind = Kind::TextBox, .name = "Text3", .left = 1620, .top = 1290, .width = 2700, .height = 285},
    {.kind = Kind::Label, .name = "Label4", .left = 120, .top = 1710, .width = 1440, .height = 255, .caption = "Enddatum:"},
    {.kind = Kind::TextBox, .name = "Text4", .left = 1620, .top = 1680, .width = 2700, .height = 285},
    {.kind = Kind::Label, .name = "Label2", .left = 120, .top = 2100, .width = 1440, .height = 255, .caption = "Anfangszeit:"},
    {.kind = Kind::TextBox, .name = "Text5", .left = 1620, .top = 2070, .width = 2700, .height = 285},
    {.kind = Kind::Label, .name = "Label5", .left = 120, .top = 2490, .width = 1440, .height = 255, .caption = "Endzeit:"},
    {.kind = Kind::TextBox, .name = "Text6", .left = 1620, .top = 2460, .width = 2700, .height = 285},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 120, .top = 2940, .width = 1380, .height = 420, .caption = "Liste"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 1560, .top = 2940, .width = 1380, .height = 420, .caption = "<"},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 3000, .top = 2940, .width = 1320, .height = 420, .caption = ">"},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 120, .top = 3480, .width = 2100, .height = 420, .caption = "Löschen"},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 2280, .top = 3480, .width = 2040, .height = 420, .caption = "Beenden"},
};
// clang-format on

plat::db::Recordset& log() {
    return vm().PhoneRs;
}

// A closed log and an open but empty one both count as having no rows, so the handlers below can
// give up before they move the cursor.
bool hasRows() {
    return log().isOpen() && log().recordCount() > 0;
}
} // namespace

Formtel::Formtel() : Form(RecordForm, RecordControls) {
    // The window opens on the last row of the log. It passes itself to showRecordIn because
    // ShowPhoneLogRecord would ask the application for a Formtel while this one is still loading.
    onLoad = [this] {
        if (hasRows())
            log().moveLast();
        PhoneLog::showRecordIn(*this);
    };
    Command1.onClick = [] {
        if (!hasRows())
            return;
        log().moveNext();
        // A step past the last row leaves the set at eof with no current row, so the cursor goes
        // back. With three rows, ">" on the third passes through eof and shows the third again.
        if (log().eof())
            log().moveLast();
        PhoneLog::ShowPhoneLogRecord();
    };
    Command2.onClick = [] {
        if (!hasRows())
            return;
        log().movePrevious();
        // The same guard at the other end: "<" on the first row stays on the first row.
        if (log().bof())
            log().moveFirst();
        PhoneLog::ShowPhoneLogRecord();
    };
    Command3.onClick = [this] { app().get<malatelephone>().show(); };
    Command4.onClick = [this] {
        // A null from peek means there is no list window to hide along with this one.
        if (malatelephone* list = app().peek<malatelephone>())
            list->hide();
        hide();
    };
    closeBy(Command4);
    Command5.onClick = [] {
        // Deleting needs a current row, and at bof or eof there is none. The steps after it run in
        // any case: the cursor goes to the last remaining row, or, when the log is empty,
        // ShowPhoneLogRecord clears the boxes.
        if (log().isOpen() && !log().bof() && !log().eof())
            log().deleteRecord();
        if (hasRows())
            log().moveLast();
        PhoneLog::ShowPhoneLogRecord();
    };
}

void Formtel::clearBoxes() {
    for (TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7})
        box->setText(QString());
}

} // namespace velmora

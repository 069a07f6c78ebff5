#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

namespace orbendal {

// The month overview: one month as 31 day cells under seven weekday headers, beside the
// main window. It follows the shown day once a second, or in search mode the month and year
// typed or stepped in its navigation row; a click on a cell opens that day (or, with "Neu",
// creates it, see MonthDayRecords). Frameless: it is moved by dragging its background.
class mesviewer : public plat::forms::Form {
public:
    mesviewer();

    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;

    plat::forms::Frame& Shape1 = ctl<plat::forms::Frame>("Shape1");
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1");
    Label& diasemana = ctl<Label>("diasemana");
    Label& dia = ctl<Label>("dia");
    Label& monat = ctl<Label>("monat");
    Label& ano = ctl<Label>("ano");
    plat::forms::ControlArray<Label> week{*this, "week"};
    plat::forms::ControlArray<plat::forms::Frame> days{*this, "days"};
    plat::forms::CheckBox& Check3d2 = ctl<plat::forms::CheckBox>("Check3d2"); // "Neu"
    plat::forms::CheckBox& Check3d1 = ctl<plat::forms::CheckBox>("Check3d1"); // "Suchen"
    Button& Command3 = ctl<Button>("Command3");                               // close
    Label& Label5 = ctl<Label>("Label5");
    Button& Command2 = ctl<Button>("Command2"); // month back
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    Button& Command1 = ctl<Button>("Command1"); // month forward
    Label& Label6 = ctl<Label>("Label6");
    Button& Command4 = ctl<Button>("Command4"); // year back
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    Button& Command5 = ctl<Button>("Command5"); // year forward
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3"); // day of the chosen cell
    Label& Label7 = ctl<Label>("Label7");                             // index of that cell
    Label& mes = ctl<Label>("mes");                                   // month shown

    // Brings title, headers, highlight and cells up to date (every second and after each
    // change of the shown month, year or day).
    void BuildMonthGrid();
    // Looks the chosen day (Text3, Text1, Text2) up in the file as it holds it now: Label18
    // of the main window reads "FOUND" or "OK" (none), or nothing when the file could not be
    // read (said, naming the day). The days stay on the day shown.
    void LookUpChosenDay();
    // The main window's type boxes on or off.
    static void SetTypeBoxesEnabled(bool flag);
    // "Neu": a click on a day makes it when missing. It goes on only while the open file
    // takes new days (the box is held off otherwise, as the main window's edit and delete).
    bool creating() const;
    void setCreating(bool on);

    // The colours of a pressed cell, put back when the button comes up.
    qint32 SavedCellBackColor = 0;
    qint32 SavedCellForeColor = 0;

    // Cell colours.
    static constexpr qint32 PlainBack = 0xC0C0C0;
    static constexpr qint32 CurrentBack = 0xFF0000;
    static constexpr qint32 SundayBack = 0x0000FF;

private:
    void PaintSundayColumn();
    void searchModeSwitched();
    void closeWindow();
    void keyDown(int& key);
    void step(int button);
    void fitToShape();
};

} // namespace orbendal

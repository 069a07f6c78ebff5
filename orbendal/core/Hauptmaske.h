#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <functional>

namespace orbendal {

// The planner's main window: one day at a time, its note, fields and types, the clock and
// the buttons that move between days and change them. The work itself is done by the
// routines beside it (DayEntryTransfer, DayNavigation, DayEditing, NewDayEntry, DayClock,
// MainWindowLoad, PlannerExit); this class holds the controls and wires their events.
class Hauptmaske : public plat::forms::Form {
public:
    Hauptmaske();

    plat::forms::ControlArray<plat::forms::MaskEdBox> Feld{*this, "Feld"};
    plat::forms::RichTextBox& Bemerkung = ctl<plat::forms::RichTextBox>("Bemerkung");
    plat::forms::ControlArray<plat::forms::CheckBox> Typenliste{*this, "Typenliste"};
    plat::forms::ControlArray<plat::forms::CommandButton> menubotao{*this, "menubotao"};

    plat::forms::Frame& Panel3D2 = ctl<plat::forms::Frame>("Panel3D2");
    plat::forms::Frame& Panel3D3 = ctl<plat::forms::Frame>("Panel3D3");
    plat::forms::Frame& Panel3D4 = ctl<plat::forms::Frame>("Panel3D4");
    plat::forms::Frame& Panel3D5 = ctl<plat::forms::Frame>("Panel3D5");
    plat::forms::Frame& Panel3D6 = ctl<plat::forms::Frame>("Panel3D6");

    plat::forms::Label& label1 = ctl<plat::forms::Label>("label1");
    plat::forms::Label& Label20 = ctl<plat::forms::Label>("Label20");
    plat::forms::Label& Label14 = ctl<plat::forms::Label>("Label14");
    plat::forms::Label& dia = ctl<plat::forms::Label>("dia");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label15 = ctl<plat::forms::Label>("Label15");
    plat::forms::Label& ano = ctl<plat::forms::Label>("ano");
    plat::forms::Label& mes = ctl<plat::forms::Label>("mes");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");

    plat::forms::TextBox& Text8 = ctl<plat::forms::TextBox>("Text8");
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");

    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command3D16 = ctl<plat::forms::CommandButton>("Command3D16");
    plat::forms::CommandButton& EinzNachvorne = ctl<plat::forms::CommandButton>("EinzNachvorne");
    plat::forms::CommandButton& EinznachHinten = ctl<plat::forms::CommandButton>("EinznachHinten");
    plat::forms::CommandButton& Command3D15 = ctl<plat::forms::CommandButton>("Command3D15");
    plat::forms::CommandButton& AdresseAendernAbbruch =
        ctl<plat::forms::CommandButton>("AdresseAendernAbbruch");
    plat::forms::CommandButton& AdresseAendern = ctl<plat::forms::CommandButton>("AdresseAendern");
    plat::forms::CommandButton& AdresseLoeschen = ctl<plat::forms::CommandButton>("AdresseLoeschen");
    plat::forms::Label& Label22 = ctl<plat::forms::Label>("Label22");
    plat::forms::Label& Label17 = ctl<plat::forms::Label>("Label17");
    plat::forms::CommandButton& Command3D1 = ctl<plat::forms::CommandButton>("Command3D1");
    plat::forms::CommandButton& SSCommand1 = ctl<plat::forms::CommandButton>("SSCommand1");

    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3");
    plat::forms::TextBox& Text4 = ctl<plat::forms::TextBox>("Text4");
    plat::forms::TextBox& Text5 = ctl<plat::forms::TextBox>("Text5");
    plat::forms::TextBox& Text6 = ctl<plat::forms::TextBox>("Text6");
    plat::forms::TextBox& Text7 = ctl<plat::forms::TextBox>("Text7");
    plat::forms::CommandButton& Command3D12 = ctl<plat::forms::CommandButton>("Command3D12");
    plat::forms::CommandButton& Command3D6 = ctl<plat::forms::CommandButton>("Command3D6");
    plat::forms::CommandButton& Command3D7 = ctl<plat::forms::CommandButton>("Command3D7");

    plat::forms::Label& Laufendenummer = ctl<plat::forms::Label>("Laufendenummer");
    plat::forms::Label& Label27 = ctl<plat::forms::Label>("Label27");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::Label& Label19 = ctl<plat::forms::Label>("Label19");
    plat::forms::Label& Label9 = ctl<plat::forms::Label>("Label9");
    plat::forms::Label& Label18 = ctl<plat::forms::Label>("Label18");
    plat::forms::Label& SortiertNach = ctl<plat::forms::Label>("SortiertNach");
    plat::forms::Label& Label32 = ctl<plat::forms::Label>("Label32");
    plat::forms::Label& Label33 = ctl<plat::forms::Label>("Label33");
    plat::forms::Label& fdia = ctl<plat::forms::Label>("fdia");
    plat::forms::Label& fmes = ctl<plat::forms::Label>("fmes");
    plat::forms::Label& fano = ctl<plat::forms::Label>("fano");
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");
    plat::forms::CommonDialog& cdlStandard = ctl<plat::forms::CommonDialog>("cdlStandard");
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // The buttons of the lists, the month view and the picture.
    plat::forms::CommandButton& Command3D9 = ctl<plat::forms::CommandButton>("Command3D9");
    plat::forms::CommandButton& Command3D10 = ctl<plat::forms::CommandButton>("Command3D10");
    plat::forms::CommandButton& desenho = ctl<plat::forms::CommandButton>("desenho");
    plat::forms::CommandButton& Druckbutton = ctl<plat::forms::CommandButton>("Druckbutton");
    plat::forms::CommandButton& senhabutton = ctl<plat::forms::CommandButton>("senhabutton");
    plat::forms::Label& Label8 = ctl<plat::forms::Label>("Label8");
    plat::forms::Label& Label10 = ctl<plat::forms::Label>("Label10");
    plat::forms::Label& Label11 = ctl<plat::forms::Label>("Label11");
    plat::forms::Label& Label12 = ctl<plat::forms::Label>("Label12");
    plat::forms::Label& Label13 = ctl<plat::forms::Label>("Label13");
    // Window-size buttons and the stores of their pictures and of the other icons.
    plat::forms::Image& Image11 = ctl<plat::forms::Image>("Image11");
    plat::forms::Image& Image12 = ctl<plat::forms::Image>("Image12");
    plat::forms::Image& Image16 = ctl<plat::forms::Image>("Image16");
    plat::forms::Image& Image17 = ctl<plat::forms::Image>("Image17");
    plat::forms::Image& Image18 = ctl<plat::forms::Image>("Image18");
    plat::forms::Image& Image19 = ctl<plat::forms::Image>("Image19");
    plat::forms::Image& Image2 = ctl<plat::forms::Image>("Image2");
    plat::forms::Image& Image3 = ctl<plat::forms::Image>("Image3");
    // The today button's pictures: a day ahead, a day past, today.
    plat::forms::Image& Image5 = ctl<plat::forms::Image>("Image5");
    plat::forms::Image& Image6 = ctl<plat::forms::Image>("Image6");
    plat::forms::Image& Image7 = ctl<plat::forms::Image>("Image7");
    plat::forms::Image& Bildcalendario = ctl<plat::forms::Image>("Bildcalendario");
    plat::forms::Image& Bildbild = ctl<plat::forms::Image>("Bildbild");

    // What the planner's views do when the shown day changes: set by their install routine
    // (the views sit above this window's folder); each may be empty.
    struct ViewHooks {
        std::function<void()> entryShown;              // after ShowCurrentEntry
        std::function<void(bool open)> editOpened;     // an edit or a new day opens or closes
        std::function<void(bool deleted)> daysChanged; // days stored or deleted
        std::function<void()> fileCheckChanged;        // after the holds follow the file's check
    };
    ViewHooks views;

    // The seven type name boxes in the order of the type boxes.
    plat::forms::TextBox& typeNameBox(int k) const;
    // True while an entry is open for editing (the edit button reads "OK").
    bool editOpen() const;
    // True while the user is in the middle of something: an edit open, or a question, dialog
    // or window shown modally waiting for an answer. Work outside the user's gestures (the
    // clock's tick) then neither moves the days nor makes a day: it waits for the end.
    bool waitsForUser() const;

    // Set by the window's own entry points while the database cannot take changes: the
    // commands that change days stay off.
    void setEntryCommands(bool on);
    bool entryCommands() const { return entryCommands_; }

    // The caption of the edit button while only showing.
    static constexpr const char* EditCaption = "&Ändern";

private:
    void wire();
    void hint(const QString& text);
    bool entryCommands_ = true;
};

} // namespace orbendal

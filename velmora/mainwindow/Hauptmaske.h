#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TextBox.h"

#include <functional>

namespace velmora {

// The main window: the entry mask with its captions, the button columns, the side pages
// (bank, numbers, phones, linked documents) and the indicators the core keeps up to date.
class Hauptmaske : public plat::forms::Form {
public:
    Hauptmaske();

    template <class T> using Array = plat::forms::ControlArray<T>;
    using TextBox = plat::forms::TextBox;
    using Label = plat::forms::Label;
    using Button = plat::forms::CommandButton;
    using Image = plat::forms::Image;
    using Panel = plat::forms::Frame;

    // --- entry mask ---
    Array<TextBox> feld{*this, "feld"};                           // 0..22
    Array<TextBox> feldbank{*this, "feldbank"};                   // 0 BLZ, 1 Konto, 2 Bank
    Array<TextBox> feldnum{*this, "feldnum"};                     // 0..3 e-mail 1, e-mail 2, homepage, C4
    Array<TextBox> prog{*this, "prog"};                           // 1..20 linked documents
    Array<plat::forms::CheckBox> Typenliste{*this, "Typenliste"}; // 0..6
    Array<Label> beschreibung{*this, "beschreibung"};             // 0..24 field captions
    Array<Label> beschreibungnum{*this, "beschreibungnum"};       // 0..7
    Array<Button> Selector{*this, "Selector"};                    // 0..6 type filter buttons
    TextBox& Partido = ctl<TextBox>("Partido");
    TextBox& Ramal = ctl<TextBox>("Ramal");
    TextBox& tel1 = ctl<TextBox>("tel1");
    TextBox& tel2 = ctl<TextBox>("tel2");
    TextBox& tel3 = ctl<TextBox>("tel3");
    TextBox& tel4 = ctl<TextBox>("tel4");
    TextBox& Text1 = ctl<TextBox>("Text1"); // quick search
    TextBox& Text2 = ctl<TextBox>("Text2"); // Text2..Text8: names of the seven types
    TextBox& Text3 = ctl<TextBox>("Text3");
    TextBox& Text4 = ctl<TextBox>("Text4");
    TextBox& Text5 = ctl<TextBox>("Text5");
    TextBox& Text6 = ctl<TextBox>("Text6");
    TextBox& Text7 = ctl<TextBox>("Text7");
    TextBox& Text8 = ctl<TextBox>("Text8");
    TextBox& Text9 = ctl<TextBox>("Text9");   // sound file
    TextBox& Text10 = ctl<TextBox>("Text10"); // video file
    TextBox& Text11 = ctl<TextBox>("Text11"); // removed picture
    TextBox& Text12 = ctl<TextBox>("Text12");
    TextBox& Text13 = ctl<TextBox>("Text13");
    TextBox& Text14 = ctl<TextBox>("Text14");
    plat::forms::RichTextBox& Text15 = ctl<plat::forms::RichTextBox>("Text15");
    plat::forms::RichTextBox& Bemerkung = ctl<plat::forms::RichTextBox>("Bemerkung");
    Label& Datum = ctl<Label>("Datum");
    Label& Zeit = ctl<Label>("Zeit");
    Label& recdate = ctl<Label>("recdate");
    Label& rectime = ctl<Label>("rectime");
    Label& LaufendeNummer = ctl<Label>("LaufendeNummer");

    // --- pictures ---
    Image& Image1 = ctl<Image>("Image1");   // the entry's picture
    Image& Image2 = ctl<Image>("Image2");   // the personal picture
    Label& Label16 = ctl<Label>("Label16"); // picture size
    Label& Label32 = ctl<Label>("Label32");
    Label& Label33 = ctl<Label>("Label33");
    Image& Leerbild = ctl<Image>("Leerbild");
    Image& Image6 = ctl<Image>("Image6");
    Image& Image7 = ctl<Image>("Image7");
    Image& Image9 = ctl<Image>("Image9");
    Image& Image11 = ctl<Image>("Image11");
    plat::forms::PictureBox& Picture2 = ctl<plat::forms::PictureBox>("Picture2");

    // --- indicators and buttons ---
    Label& Label8 = ctl<Label>("Label8");   // record position
    Label& Label9 = ctl<Label>("Label9");   // history request: "REPLAY ON"
    Label& Label12 = ctl<Label>("Label12"); // "Siehe verknüpfte Dateien"
    Label& dataold = ctl<Label>("dataold");
    Label& datalabel = ctl<Label>("datalabel");
    Label& currentindex = ctl<Label>("currentindex");
    Label& Label36 = ctl<Label>("Label36");
    Label& Label17 = ctl<Label>("Label17");
    Label& Label5 = ctl<Label>("Label5");
    Button& NeueAdresse = ctl<Button>("NeueAdresse");
    Button& NeueAdresseAbbruch = ctl<Button>("NeueAdresseAbbruch");
    Button& AdresseAendern = ctl<Button>("AdresseAendern");
    Button& AdresseAendernAbbruch = ctl<Button>("AdresseAendernAbbruch");
    Button& AdresseLoeschen = ctl<Button>("AdresseLoeschen");
    Button& InfoTipo = ctl<Button>("InfoTipo");
    Button& Command1 = ctl<Button>("Command1");     // bank page
    Button& Command3D2 = ctl<Button>("Command3D2"); // linked documents page
    Button& SSCommand2 = ctl<Button>("SSCommand2"); // e-mail 1
    Button& SSCommand7 = ctl<Button>("SSCommand7"); // e-mail 2
    Button& SSCommand5 = ctl<Button>("SSCommand5"); // homepage
    Button& SSCommand4 = ctl<Button>("SSCommand4"); // sound
    Button& SSCommand6 = ctl<Button>("SSCommand6"); // video
    Panel& Panel3D2 = ctl<Panel>("Panel3D2");       // picture frame
    Panel& SSPanel2 = ctl<Panel>("SSPanel2");
    Panel& Conexted = ctl<Panel>("Conexted");
    Panel& Bankverbindung = ctl<Panel>("Bankverbindung");
    Panel& Numbers = ctl<Panel>("Numbers");
    Panel& Morephones = ctl<Panel>("Morephones");

    // The media control: a command text ("Stop") goes to the player.
    void MMControl1(const QString& command);
    QString lastMediaCommand() const { return lastMediaCommand_; }
    // The player of the entry's media; set by the media part of the program.
    std::function<void(const QString& command)> mediaPlayer;

    // Switches the commands that change entries on or off (no address table open).
    void enableEntryCommands(bool on);

    // Window variables of the frame: the notes box's Top before it was enlarged, and the
    // back colour of the box entered last during an edit (shared by the entry boxes).
    QString SavedNotesTop;
    QString SavedBoxBackColor;

private:
    void load();
    QString lastMediaCommand_;
};

} // namespace velmora

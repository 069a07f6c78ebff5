#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "velmora/pages/RecordPage.h"

namespace velmora {

// The record page window: the whole screen, a grey strip of controls along the top, and
// under it the preview of the shown entry's page. Margins, picture zoom and factor, font,
// colour and the two switches for connections and notes are its page's values; "Schliessen"
// keeps them in the settings, Esc leaves without keeping them.
class Form6 : public plat::forms::Form {
public:
    Form6();

    using Button = plat::forms::CommandButton;
    using Bar = plat::forms::ScrollBar;
    Button& Command1 = ctl<Button>("Command1");                       // "+"
    Button& Command2 = ctl<Button>("Command2");                       // "Farbe"
    Button& Command3 = ctl<Button>("Command3");                       // "Schliessen"
    Button& Command4 = ctl<Button>("Command4");                       // "Drucken"
    Button& Command5 = ctl<Button>("Command5");                       // "Schrift"
    Button& Command6 = ctl<Button>("Command6");                       // "Drucker E."
    Button& Command7 = ctl<Button>("Command7");                       // "-"
    Button& Command8 = ctl<Button>("Command8");                       // "Suchen"
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2"); // left margin
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3"); // top margin
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");   // picture factor
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");   // picture zoom
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");   // the number searched last
    Bar& HScroll1 = ctl<Bar>("HScroll1");
    Bar& HScroll2 = ctl<Bar>("HScroll2");
    Bar& HScroll3 = ctl<Bar>("HScroll3");
    Bar& HScroll4 = ctl<Bar>("HScroll4");
    plat::forms::CheckBox& impinf = ctl<plat::forms::CheckBox>("impinf"); // notes
    plat::forms::CheckBox& Impsoc = ctl<plat::forms::CheckBox>("Impsoc"); // connections
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // The page's values as the controls hold them now.
    RecordPage::Layout layout() const;
    // The preview, cleared and drawn again.
    void DrawRecordPage();
    // Asks, then prints the page on the printer.
    void PrintRecordPage();
    // Makes the entry whose running number Label6 holds the shown one.
    void FindEntryByNumber();

private:
    void search();
    void zoomBy(int step);
    void close();
};

} // namespace velmora

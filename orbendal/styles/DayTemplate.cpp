/*
 * Moves a day's texts between the main window and the template boxes of the settings window, or
 * gives the template a standard look. Copy and Paste walk the same pair table in opposite
 * directions, so a change there keeps both in step. A scheme first has its hour table written to
 * TemplateText and then loads that into the template note. The buttons work once install has run.
 */
#include "orbendal/styles/DayTemplate.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/HourTables.h"
#include "platform/forms/Application.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// Template box and entry field, in the order both buttons handle them.
const struct {
    // {10, 6} means that Copy fills Text1(10) from Feld(6) and Paste writes it back there. Boxes 0
    // to 11 each occur once.
    int box, field;
} kPairs[] = {{0, 5}, {1, 4}, {2, 14}, {3, 15}, {4, 16}, {10, 6},
              {5, 8}, {6, 9}, {7, 10}, {8, 7},  {9, 12}, {11, 0}};

struct Scheme {
    const char* button;
    OleColor boxBack, boxFore, noteBack;
    void (*table)(Styles&);
};

// The position here is the scheme number applyScheme takes, so the order must stay.
const Scheme kSchemes[] = {
    {"Command19", 0xFFFFFF, 0x000000, 0xFFFFFF, &DayTemplate::tabelah},
    {"Command6", 0xC0C0C0, 0x000000, 0xC0C0C0, &DayTemplate::tabelah2},
    {"Command5", 0x000000, 0xFFFFFF, 0x000000, &DayTemplate::tabelah3},
};

} // namespace

void DayTemplate::tabelah(Styles& w) {
    w.TemplateText = HourTables::LightHourTable();
}

void DayTemplate::tabelah2(Styles& w) {
    w.TemplateText = HourTables::LightHourTable();
}

void DayTemplate::tabelah3(Styles& w) {
    w.TemplateText = HourTables::DarkHourTable();
}

void DayTemplate::Copy(Styles& w) {
    auto& hm = Application::current().get<Hauptmaske>();
    for (const auto& p : kPairs)
        w.Text1(p.box).setText(hm.Feld(p.field).text());
    w.Bemerkung.setTextRTF(hm.Bemerkung.textRTF());
}

void DayTemplate::Paste(Styles& w) {
    auto& hm = Application::current().get<Hauptmaske>();
    for (const auto& p : kPairs)
        hm.Feld(p.field).setText(w.Text1(p.box).text());
    hm.Bemerkung.setTextRTF(w.Bemerkung.textRTF());
}

void DayTemplate::applyScheme(Styles& w, int scheme) {
    const Scheme& s = kSchemes[scheme];
    for (int k = 0; k <= 11; ++k) {
        w.Text1(k).setBackColor(s.boxBack);
        w.Text1(k).setForeColor(s.boxFore);
    }
    w.Bemerkung.setBackColor(s.noteBack);
    // Must run before the next line, which reads the TemplateText it sets.
    s.table(w);
    w.Bemerkung.setTextRTF(w.TemplateText);
}

void DayTemplate::install(Styles& w) {
    w.Command23.onClick = [&w] { Copy(w); };
    w.Command20.onClick = [&w] { Paste(w); };
    // The index is captured by value because i ends with the loop; a button name that is not found
    // is passed over.
    for (int i = 0; i < int(std::size(kSchemes)); ++i)
        if (Control* b = w.control(QString::fromLatin1(kSchemes[i].button)))
            b->onClick = [&w, i] { applyScheme(w, i); };
}

} // namespace orbendal

/*
 * Dresses the main window's clock and date labels in one of two colour sets that share one height
 * and font. Both looks run through one routine; the switch handler picks a look and then reads the
 * result back from the main window for the preview. The main window's controls hold the only
 * state, so the look must be set before the preview copies it.
 */
#include "orbendal/styles/ClockStyles.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/settings/Styles.h"
#include "platform/forms/Application.h"

namespace orbendal {

using namespace plat::forms;

namespace {

struct ClockLook {
    OleColor fore, back, panel;
};
constexpr ClockLook kLight{0x000000, 0xC0C0C0, 0xC0C0C0};
// The low byte is red and the high byte blue: 0xFFFF00 is full blue and green without red.
constexpr ClockLook kDark{0xFFFF00, 0x000000, 0x000000}; // cyan on black

constexpr double kLabelHeight = 288;
constexpr double kFontSize = 12;

// The display's labels in the order the looks are set; the month number keeps its own.
constexpr const char* kDisplayLabels[] = {"Label14", "dia", "Label4", "Label15", "ano", "Label20", "label1"};

void apply(const ClockLook& look) {
    auto& hm = Application::current().get<Hauptmaske>();
    std::vector<Control*> labels;
    for (const char* name : kDisplayLabels)
        labels.push_back(hm.control(QString::fromLatin1(name)));
    for (Control* l : labels)
        l->setForeColor(look.fore);
    for (Control* l : labels)
        l->setBackColor(look.back);
    hm.Panel3D2.setBackColor(look.panel);
    for (Control* l : labels)
        l->setHeight(kLabelHeight);
    for (Control* l : labels)
        l->setFontName(QStringLiteral("Ms Sans Serif"));
    for (Control* l : labels)
        l->setFontBold(true);
    for (Control* l : labels)
        l->setFontItalic(false);
    for (Control* l : labels)
        l->setFontSize(kFontSize);
}

} // namespace

void ClockStyles::relogioBranco() {
    apply(kLight);
}

void ClockStyles::relogioPreto() {
    apply(kDark);
}

void ClockStyles::darkSwitched(Styles& w) {
    if (w.SSCheck2.value() == 1)
        relogioPreto();
    else
        relogioBranco();
    // Read back from the label instead of the constants, so the preview follows a changed look by
    // itself. Size and height are not taken over.
    const auto& hm = Application::current().get<Hauptmaske>();
    w.Label2.setForeColor(hm.dia.foreColor());
    w.Label2.setBackColor(hm.Panel3D2.backColor());
    w.Label2.setFontName(hm.dia.fontName());
    w.Label2.setFontBold(hm.dia.fontBold());
    w.Label2.setFontItalic(hm.dia.fontItalic());
}

} // namespace orbendal

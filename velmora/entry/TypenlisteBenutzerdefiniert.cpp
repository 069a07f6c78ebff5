/*
 * Lets the user tick up to seven entry types and turns the ticks into a filter on the Typ column.
 * That column is matched as a text of seven characters, one per type, where "1" means the type is
 * set. The option buttons choose between one pattern that demands all ticked types and a chain of
 * patterns that accepts any of them. Closing the window stores the result in the shared
 * SelectionCriteria, which other code can then apply.
 */
#include "velmora/entry/TypenlisteBenutzerdefiniert.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "TypenlisteBenutzerdefiniert",
                       .caption = "Persönliche Definition",
                       .width = 4200,
                       .height = 4300,
                       .borderStyle = 3,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Frame, .name = "Frame1", .left = 120, .top = 120, .width = 3855, .height = 2220, .caption = "Typ"},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 0, .container = "Frame1", .left = 120, .top = 240, .width = 3600, .height = 255},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 1, .container = "Frame1", .left = 120, .top = 510, .width = 3600, .height = 255},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 2, .container = "Frame1", .left = 120, .top = 780, .width = 3600, .height = 255},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 3, .container = "Frame1", .left = 120, .top = 1050, .width = 3600, .height = 255},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 4, .container = "Frame1", .left = 120, .top = 1320, .width = 3600, .height = 255},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 5, .container = "Frame1", .left = 120, .top = 1590, .width = 3600, .height = 255},
    {.kind = Kind::CheckBox, .name = "Typenliste", .index = 6, .container = "Frame1", .left = 120, .top = 1860, .width = 3600, .height = 255},
    {.kind = Kind::OptionButton, .name = "BenutzertypenlisteOption1", .left = 120, .top = 2460, .width = 1900, .height = 255, .caption = "Einzelauflistung"},
    {.kind = Kind::OptionButton, .name = "BenutzerTypenlisteOption2", .left = 2100, .top = 2460, .width = 1900, .height = 255, .caption = "Multiauflistung", .value = 1},
    {.kind = Kind::Label, .name = "Label1", .left = 120, .top = 2760, .width = 1900, .height = 615, .caption = "Zeigt nur die Eintrage mit der gewählten Markierung"},
    {.kind = Kind::Label, .name = "Label2", .left = 2100, .top = 2760, .width = 1900, .height = 615, .caption = "Zeigt Einträge die eine der gewählen Markierung enthält"},
    {.kind = Kind::CommandButton, .name = "ok", .left = 1320, .top = 3480, .width = 1500, .height = 375, .caption = "OK"},
};
// clang-format on

QString likeType(const QString& pattern) {
    // The pattern needs seven characters, one per type, since each "?" stands for exactly one
    // character.
    return QStringLiteral("[Typ] like '%1'").arg(pattern);
}

} // namespace

TypenlisteBenutzerdefiniert::TypenlisteBenutzerdefiniert() : Form(kForm, kControls) {
    onLoad = [this] {
        // Placed relative to the letters window, 150 lower and 300 further left, but only if that
        // window is already loaded.
        if (Form* letters = app().loadedByName(QStringLiteral("mala"))) {
            setTop(letters->top() + 150);
            setLeft(letters->left() - 300);
        }
    };
    onPaint = [this] {
        // The names are taken again at each paint, so a changed type name shows without reloading
        // the form.
        for (int i = 0; i <= 6; ++i)
            Typenliste(i).setCaption(vm().TypeNames[i]);
    };
    onKeyDown = [this](int& key, int) {
        // Escape applies the ticks just as OK does; it does not discard them. The form receives
        // the key ahead of the focused control because keyPreview is set.
        if (key == vbKeyEscape)
            confirm();
        else if (key == vbKeyF1)
            MsgBox(QStringLiteral(" \rTastaturbelegung\r \rESC = Schliessen \r"), vbOKOnly);
    };
    ok.onClick = [this] { confirm(); };
    closeBy(ok);
}

QString TypenlisteBenutzerdefiniert::criteria() const {
    if (BenutzertypenlisteOption1.value()) {
        QString pattern;
        for (int i = 0; i <= 6; ++i)
            pattern += Typenliste(i).value() == 1 ? QLatin1Char('1') : QLatin1Char('?');
        return likeType(pattern);
    }
    QString c;
    for (int i = 0; i <= 6; ++i) {
        if (Typenliste(i).value() != 1)
            continue;
        QString pattern(7, QLatin1Char('?'));
        pattern[i] = QLatin1Char('1');
        if (!c.isEmpty())
            c += QStringLiteral(" OR ");
        c += likeType(pattern);
    }
    return c;
}

void TypenlisteBenutzerdefiniert::confirm() {
    hide();
    // The form is hidden, not unloaded, so the ticks can still be read here.
    vm().SelectionCriteria = criteria();
}

} // namespace velmora

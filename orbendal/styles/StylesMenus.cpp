/*
 * Gives the main window's password button its click and hover handlers; the working folder is read
 * at the click, so one set after the wiring counts.
 */
#include "orbendal/styles/StylesMenus.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/settings/senha.h"

namespace orbendal {

void StylesMenus::install(Hauptmaske& w) {
    w.senhabutton.onClick = [] {
        PlannerSound::PlayClickSound();
        senha::ChangePassword(om().PlannerWorkDir);
    };
    w.senhabutton.onMouseMove = [&w](int, int, double, double) {
        w.Panel3D3.setCaption(QStringLiteral("Passwort ändern"));
    };
}

} // namespace orbendal

#include "velmora/selection/SelectionHandlers.h"

#include "platform/forms/Application.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/Cidadefrm.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/Selektierung.h"
#include "velmora/selection/ToolbarButtons.h"
#include "velmora/selection/frmExport.h"
#include "velmora/selection/replay.h"

namespace velmora {

void installSelectionHandlers(Hauptmaske& hm) {
    auto& app = hm.app();
    app.registerForm<Aform>(QStringLiteral("Aform"));
    app.registerForm<replay>(QStringLiteral("replay"));
    app.registerForm<Selektierung>(QStringLiteral("Selektierung"));
    app.registerForm<Cidadefrm>(QStringLiteral("Cidadefrm"));
    app.registerForm<Form3>(QStringLiteral("Form3"));
    app.registerForm<frmExport>(QStringLiteral("frmExport"));
    ToolbarButtons::install(hm);
}

} // namespace velmora

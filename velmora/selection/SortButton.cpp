#include "velmora/selection/SortButton.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionCommon.h"

namespace velmora {

using namespace plat::forms;

void SortButton::run() {
    Velmora& s = vm();
    // Without a current row nothing is kept, so no stale number is looked for.
    s.KeptEntryNumber = s.AddressRs.isOpen() ? s.AddressRs.text(QStringLiteral("Laufendenummer")) : QString();
    Application::current().get<Form3>().show(vbModal);
    if (!SelectionCommon::findEntry(s.AddressRs, s.KeptEntryNumber)) {
        MsgBox(QStringLiteral("Cadastro não pode ser encontrado !"), vbOKOnly);
        // The main window shows the row the list stands on, not an entry it has lost.
        RecordToMask();
    }
}

} // namespace velmora

#include "velmora/selection/SortButton.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionCommon.h"

namespace velmora {

using namespace plat::forms;

void SortButton::run() {
    Velmora& s = vm();
    // The entry shown is kept; without one no stale number is looked for.
    s.KeptEntryNumber = s.AddressRs.isOpen() && !s.AddressRs.bookmark().isEmpty()
                            ? SelectionCommon::main().LaufendeNummer.caption()
                            : QString();
    const QString shown = s.AddressRs.bookmark();
    Application::current().get<Form3>().show(vbModal);
    // A re-sorted list already stands on the entry shown (bookmarks name rows of the table).
    if (!shown.isEmpty() && s.AddressRs.bookmark() == shown) {
        ShowRecordPosition();
        return;
    }
    const QString kept = s.KeptEntryNumber.trimmed();
    const Found found = kept.isEmpty()
                            ? Found::No
                            : FindAddress(QStringLiteral("[Laufendenummer] = %1").arg(kept.toLongLong()));
    // A file that could not be read has been said; the list stays where it was.
    if (found == Found::Unread)
        return;
    if (found == Found::No) {
        MsgBox(QStringLiteral("Cadastro não pode ser encontrado !"), vbOKOnly);
        // The main window shows the row the list stands on, not an entry it has lost.
        RecordToMask();
    }
}

} // namespace velmora

#include "velmora/selection/SortButton.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionCommon.h"

#include <algorithm>

namespace velmora {

using namespace plat::forms;
using plat::db::ErrorCode;
using plat::db::Recordset;

void SortButton::run() {
    Velmora& s = vm();
    // The entry shown is kept; without one no stale number is looked for.
    s.KeptEntryNumber = s.AddressRs.isOpen() && !s.AddressRs.bookmark().isEmpty()
                            ? SelectionCommon::main().LaufendeNummer.caption()
                            : QString();
    const QString shown = s.Shown.bookmark();
    // The list shown, to tell an entry deleted meanwhile from one the new list leaves out.
    Recordset before = s.AddressRs;
    Application::current().get<Form3>().show(vbModal);
    // A re-sorted list already stands on the entry shown (bookmarks name rows of the table):
    // it is shown as the file holds it now, which another program may have changed meanwhile.
    // While another program holds the file it stays as the new order read it, unsaid.
    if (!shown.isEmpty() && s.AddressRs.bookmark() == shown) {
        const auto now = s.Shown.now(s.AddressRs);
        if (now.code() == ErrorCode::Gone)
            ShowEntryGone();
        else if (now)
            RecordToMask();
        else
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
    if (found == Found::Yes) {
        RecordToMask();
        return;
    }
    if (!shown.isEmpty() && s.Shown.now(before).code() == ErrorCode::Gone) {
        // Deleted by another program: the new list shows the entry now at the place it had.
        const int place = std::clamp(s.Shown.place(), 0, std::max(0, s.AddressRs.recordCount() - 1));
        if (EntryMoved(s.AddressRs.setAbsolutePosition(place)))
            ShowEntryGone();
        return;
    }
    MsgBox(QStringLiteral("Cadastro não pode ser encontrado !"), vbOKOnly);
    // The main window shows the row the list stands on, not an entry it has lost.
    RecordToMask();
}

} // namespace velmora

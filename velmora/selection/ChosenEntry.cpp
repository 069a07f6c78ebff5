#include "velmora/selection/ChosenEntry.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/OtherChange.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

void ChosenEntryGone() {
    plat::db::Recordset& rs = vm().AddressRs;
    const QString shown = rs.bookmark();
    plat::shared::OtherChange::tellDeleted();
    if (const auto st = rs.requery(); !st) {
        SearchUnread(st.message());
        return;
    }
    if (!shown.isEmpty() && !rs.setBookmark(shown))
        rs.moveFirst();
    RecordToMask();
    ShowRecordPosition();
}

Reached ShowChosenEntry(qint64 number, bool visit) {
    switch (FindAddress(QStringLiteral("[Laufendenummer] = %1").arg(number))) {
    case Found::Unread:
        return Reached::Unread;
    case Found::No:
        // The number came from a list of hits: its entry was there when the list was made.
        ChosenEntryGone();
        return Reached::Gone;
    case Found::Yes:
        break;
    }
    if (visit)
        plat::forms::Application::current().get<Hauptmaske>().Label9.setCaption(QStringLiteral("REPLAY ON"));
    return RecordToMask() ? Reached::Yes : Reached::Unread;
}

void SearchUnread(const QString& why) {
    plat::forms::MsgBox(QStringLiteral("Die Suche kann nicht ausgeführt werden.\r") + why,
                        plat::forms::vbOKOnly + plat::forms::vbExclamation);
}

} // namespace velmora

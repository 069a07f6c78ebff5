#include "velmora/selection/ChosenEntry.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/OtherChange.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/RecordToMask.h"

#include <algorithm>

namespace velmora {

using plat::db::ErrorCode;
using plat::db::Status;

namespace {

// tellShownGone: false where the caller has said already that an entry is gone.
bool listAgain(bool tellShownGone) {
    plat::db::Recordset& rs = vm().AddressRs;
    if (!rs.isOpen())
        return false;
    const QString shown = rs.bookmark();
    const int place = std::max(0, rs.absolutePosition());
    // Read aside: a list the file cannot give now leaves AddressRs as it was.
    auto again = rs.clone();
    if (!again) {
        EntryMoved(again.status());
        return false;
    }
    if (const Status st = again->requery(); !st) {
        EntryMoved(st);
        return false;
    }
    Status back = shown.isEmpty() ? Status(ErrorCode::InvalidBookmark, QString()) : again->setBookmark(shown);
    if (back.code() == ErrorCode::InvalidBookmark) {
        // Not in the new list: deleted by another program, or no longer meeting the filter.
        if (tellShownGone && !shown.isEmpty() && rs.row().code() == ErrorCode::Gone)
            plat::shared::OtherChange::tellDeleted();
        const int count = again->recordCount();
        back = count == 0 ? Status::ok() : again->setAbsolutePosition(std::min(place, count - 1));
    }
    if (!EntryMoved(back))
        return false;
    vm().AddressRs = *again;
    RecordToMask();
    ShowRecordPosition();
    return true;
}

// The running number is the row's key (an AutoNumber) and a bookmark names the key: whether
// the main list holds the entry, one another program deleted since included.
bool listHolds(qint64 number) {
    auto probe = vm().AddressRs.clone();
    return probe && probe->setBookmark(QString::number(number)).code() != ErrorCode::InvalidBookmark;
}

Reached reach(qint64 number, bool visit, bool listed) {
    switch (FindAddress(QStringLiteral("[Laufendenummer] = %1").arg(number))) {
    case Found::Unread:
        return Reached::Unread;
    case Found::No:
        if (!listed && !listHolds(number))
            return Reached::Absent;
        // The entry was there when its list was made.
        ChosenEntryGone();
        return Reached::Gone;
    case Found::Yes:
        break;
    }
    if (visit)
        plat::forms::Application::current().get<Hauptmaske>().Label9.setCaption(QStringLiteral("REPLAY ON"));
    return RecordToMask() ? Reached::Yes : Reached::Unread;
}

} // namespace

void ChosenEntryGone() {
    plat::shared::OtherChange::tellDeleted();
    listAgain(false);
}

bool ReadMainListAgain() {
    return listAgain(true);
}

Reached ShowChosenEntry(qint64 number, bool visit) {
    return reach(number, visit, true);
}

Reached ShowEntryByNumber(qint64 number, bool visit) {
    return reach(number, visit, false);
}

void SearchUnread(const QString& why) {
    plat::forms::MsgBox(QStringLiteral("Die Suche kann nicht ausgeführt werden.\r") + why,
                        plat::forms::vbOKOnly + plat::forms::vbExclamation);
}

} // namespace velmora

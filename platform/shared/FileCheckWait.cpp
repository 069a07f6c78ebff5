/*
 * Holds a write behind a modal notice while the file check runs, then decides from the damage
 * text. The check's end closes the notice.
 */
#include "platform/shared/FileCheckWait.h"

#include "platform/db/FileCheck.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/NoticeWindow.h"

#include <QPointer>

namespace plat::shared {

namespace {

bool waitForVerdict(plat::db::FileCheck& check, NoticeWindow& notice) {
    notice.label1.setCaption(QStringLiteral("Die Datenbank wird noch auf Schäden geprüft.\r"
                                            "Die Änderung folgt, sobald die Prüfung beendet ist..."));
    notice.Timer1.setInterval(0);
    // Becomes null if the notice is destroyed first, so a late verdict does not touch a dead
    // window.
    QPointer<NoticeWindow> shown(&notice);
    check.whenDone([shown] {
        if (shown)
            shown->unload();
    });
    notice.show(plat::forms::vbModal);
    // Still running means the notice was closed before the verdict.
    return !check.running();
}

} // namespace

bool fileWritable(plat::db::FileCheck& check, NoticeWindow& notice, const QString& damage) {
    const bool checking = check.running();
    if (checking && !waitForVerdict(check, notice))
        return false;
    // damage is a reference, so text set during the wait is seen here.
    if (damage.isEmpty())
        return true;
    if (!checking)
        plat::forms::MsgBox(damage, plat::forms::vbOKOnly + plat::forms::vbCritical);
    return false;
}

} // namespace plat::shared

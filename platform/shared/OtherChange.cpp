/*
 * Shows the two modal messages for an entry that another program changed or deleted, and turns the
 * answer to the first into a Choice. It neither saves nor loads anything, so carrying out the
 * choice is left to the code that asks.
 */
#include "platform/shared/OtherChange.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"

#include <QString>

namespace plat::shared {

using namespace plat::forms;

OtherChange::Choice OtherChange::askWhichStays() {
    const int answer =
        MsgBox(QStringLiteral("Der Eintrag wurde von einem anderen Programm geändert, während Sie ihn "
                              "bearbeitet haben.\r\rJa: Ihre Fassung speichern (die andere Änderung "
                              "wird überschrieben)\rNein: die gespeicherte Fassung laden (Ihre Änderungen "
                              "werden verworfen)\rAbbrechen: weiter bearbeiten"),
               vbYesNoCancel + vbExclamation);
    if (answer == vbYes)
        return Choice::KeepMine;
    if (answer == vbNo)
        return Choice::TakeTheirs;
    // Every answer other than Yes and No ends here, so neither version is given up without an
    // explicit decision.
    return Choice::GoOnEditing;
}

void OtherChange::tellDeleted() {
    MsgBox(QStringLiteral("Der Eintrag wurde inzwischen von einem anderen Programm gelöscht."),
           vbOKOnly + vbExclamation);
}

} // namespace plat::shared

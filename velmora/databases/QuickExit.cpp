/*
 * Saves what a quick exit keeps and ends the program on one click. An open entry is settled first,
 * and a refusal there stops everything before a file is written. After that each file is tried in
 * turn, whatever became of the one before; failures are gathered into one message, and the program
 * ends with or without them.
 */
#include "velmora/databases/QuickExit.h"

#include "platform/forms/Application.h"
#include "platform/shared/SessionCounter.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/FieldCaptionFile.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/settings/Options.h"
#include "velmora/settings/ProgramSettings.h"

namespace velmora {

using namespace plat::forms;

void QuickExit::SSCommand1Click(Hauptmaske& hm) {
    Velmora& s = vm();
    // Read before leaveOpenEntry runs, so the branches below go by the state at the click.
    const bool editOpen = MainWindowMode::editOpen(hm);
    if (!MainWindowExit::leaveOpenEntry(hm, MainWindowExit::kEndTitle))
        return;
    hm.Label36.setCaption(hm.LaufendeNummer.caption());
    hm.Label5.setBackColor(Rgb(255, 0, 0));
    hm.Label5.setCaption(QStringLiteral("Programm wird geschossen..."));
    hm.setWindowState(vbNormal);
    vm().leaveAddressFile();
    // With an edit open the database list is closed here, and standart.den is not written further
    // down.
    if (editOpen) {
        s.GlobalViewDb.close();
        s.GlobalViewRs.close();
    }

    // Everything goes into the working folder by its full path; what fails is told
    // before the program ends.
    QStringList failures;
    const auto path = [&s](const char* name) {
        return plat::sys::Folders::join(s.WorkDir, QString::fromLatin1(name));
    };
    if (auto written = settings::ProgramSettings::Write(path("velmora.cfg")); !written.ok)
        failures << QStringLiteral("velmora.cfg: ") + written.error;
    QString error;
    if (!editOpen && !FieldCaptionFile::write(path("standart.den"), &error))
        failures << QStringLiteral("standart.den: ") + error;
    // The option is tested first, so WriteLastUserFile runs only when Check3D5 is ticked.
    if (OptionChecked(QStringLiteral("Check3D5")) && !MainWindowExit::WriteLastUserFile(&error))
        failures << QStringLiteral("lastuser.dat: ") + error;
    if (!plat::shared::SessionCounter::increment(s.WorkDir, &error))
        failures << QStringLiteral("session.txt: ") + error;
    if (!failures.isEmpty())
        MsgBox(QStringLiteral("Nicht gespeichert wurde:\r") + failures.join(QLatin1Char('\r')),
               vbOKOnly + vbExclamation);
    hm.app().end();
}

} // namespace velmora

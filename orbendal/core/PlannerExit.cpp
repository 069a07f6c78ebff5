/*
 * Ends the program, asking first about an edit that is still open. Both ends pass the same
 * question, and Yes cancels the edit, so the second pass in immediateExit asks again only if an
 * edit is open then. The file is closed before the settings are written, and they are written
 * while the windows still hold the values.
 */
#include "orbendal/core/PlannerExit.h"

#include "orbendal/core/DayEditing.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/core/PlannerSound.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

namespace orbendal {

using namespace plat::forms;

bool PlannerExit::cancelOpenEdit(Hauptmaske& w, const QString& title) {
    if (!w.editOpen())
        return true;
    if (MsgBox(QStringLiteral("Bearbeitung abbrechen ?"), vbYesNo + vbQuestion, title) != vbYes)
        return false;
    DayEditing::cancel(w);
    return true;
}

bool PlannerExit::mayLeaveFile(const QString& title) {
    auto* w = Application::current().peek<Hauptmaske>();
    return !w || cancelOpenEdit(*w, title);
}

std::function<bool()> PlannerExit::leaveQuestion(const QString& title) {
    auto* w = Application::current().peek<Hauptmaske>();
    if (!w || !w->editOpen())
        return {};
    // Looks the window up again when called, as it may have gone since.
    return [title] { return mayLeaveFile(title); };
}

void PlannerExit::exitClicked(Hauptmaske& w) {
    if (!mayLeaveFile())
        return;
    PlannerSound::PlayFormClickSound();
    // Copied before the settings are written: items 27 to 29 are taken from these captions.
    w.fdia.setCaption(w.dia.caption());
    w.fmes.setCaption(w.mes.caption());
    w.fano.setCaption(w.ano.caption());
    auto& app = Application::current();
    if (Form* backup =
            app.registry().byName(QStringLiteral("Form5")) ? app.byName(QStringLiteral("Form5")) : nullptr) {
        backup->show(vbModal);
        return;
    }
    immediateExit(w);
}

void PlannerExit::immediateExit(Hauptmaske& w) {
    if (!mayLeaveFile())
        return;
    auto& app = Application::current();
    if (Form* backup = app.loadedByName(QStringLiteral("Form5")))
        backup->hide();
    auto& s = om();
    s.leaveFile();
    // Made normal first, so the place and size written are not those of a maximized window.
    w.setWindowState(vbNormal);
    const auto written = PlannerSettingsFile::write(
        s.workFile(QString::fromLatin1(PlannerSettingsFile::FileName)), app, s.PlannerSettings);
    if (!written.ok)
        MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden (%1). Die bisherige Datei "
                              "bleibt erhalten.")
                   .arg(written.error),
               vbExclamation);
    w.hide();
    app.end();
}

} // namespace orbendal

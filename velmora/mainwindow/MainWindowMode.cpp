/*
 * Keeps no mode of its own: every answer is a comparison with a button caption, so changing either
 * caption text elsewhere also changes what the handlers take the mode to be.
 */
#include "velmora/mainwindow/MainWindowMode.h"

#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

using namespace plat::forms;

bool MainWindowMode::changeOpen(const Hauptmaske& hm) {
    return hm.AdresseAendern.caption() == QLatin1String("OK");
}

bool MainWindowMode::newOpen(const Hauptmaske& hm) {
    return hm.NeueAdresse.caption() == QLatin1String("Speichern");
}

bool MainWindowMode::privacyShown(const Hauptmaske& hm) {
    return hm.ctl<PictureBox>(QStringLiteral("Bildschutz")).visible();
}

void MainWindowMode::setStatus(const Hauptmaske& hm, const QString& text) {
    hm.ctl<Frame>(QStringLiteral("Panel3D3")).setCaption(text);
}

QString MainWindowMode::status(const Hauptmaske& hm) {
    return hm.ctl<Frame>(QStringLiteral("Panel3D3")).caption();
}

QString MainWindowMode::editHint(bool changeOpen) {
    return changeOpen ? QStringLiteral("Änderungen speichern")
                      : QStringLiteral("Aktuellen Eintrag bearbeiten");
}

void MainWindowMode::dropEditHint(const Hauptmaske& hm) {
    const QString now = status(hm);
    // Only the two edit hints are cleared. Another text, such as a page hint written by SidePages,
    // stays in the status line.
    if (now == editHint(true) || now == editHint(false))
        setStatus(hm, QString());
}

} // namespace velmora

/*
 * Lets the user pick a picture file, keeps its path in the main window's Text8 and previews it in
 * the about box. The old path sets the dialog's start folder, name and filter before it opens. A
 * cancel leaves path and about box alone, but the working folder is set again either way.
 */
#include "orbendal/styles/PersonalPicture.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Styles.h"
#include "platform/forms/Application.h"

#include <QDir>
#include <QFileInfo>

namespace orbendal {

using namespace plat::forms;

void PersonalPicture::choose(Styles& w) {
    auto& app = Application::current();
    auto& hm = app.get<Hauptmaske>();
    auto& s = om();
    const QString current = hm.Text8.text();
    auto& state = w.CMDialog1.state();
    // A path without a folder opens the dialog without a start folder.
    const QString folder = current.contains(QLatin1Char('/')) ? QFileInfo(current).path() : QString();
    state.initDir = folder;
    state.fileName = current;
    state.filter = QStringLiteral("Paintbrush (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*|");
    // The last four characters choose the filter: "bilder/foto.jpg" gives "*.jpg" and so entry 2,
    // while an empty path gives entry 3, all files.
    const QString pattern = current.isEmpty() ? QString() : QLatin1Char('*') + current.right(4);
    if (pattern == QLatin1String("*.bmp"))
        state.filterIndex = 1;
    else if (pattern == QLatin1String("*.jpg"))
        state.filterIndex = 2;
    else if (pattern.isEmpty())
        state.filterIndex = 3;
    state.flags = 4;
    const bool chosen = w.CMDialog1.showOpen();
    if (chosen) {
        hm.Text8.setText(state.fileName);
        auto& about = app.get<AboutBox>();
        about.Image3.loadPicture(state.fileName); // a file that is no picture leaves the image
        about.Timer2.setInterval(PreviewMs);
        about.show();
        about.Aboutlabel(0).setCaption(s.PlannerWorkDir);
        about.Aboutlabel(1).setCaption(s.PlannerDbFileName);
        about.Aboutlabel(4).setCaption(s.DayTableName);
    }
    // A file dialog can move the process's current folder, so it goes back to the planner's folder
    // if that still exists.
    if (QFileInfo(s.PlannerWorkDir).isDir())
        QDir::setCurrent(s.PlannerWorkDir);
}

void PersonalPicture::remove() {
    Application::current().get<Hauptmaske>().Text8.setText(QString());
}

} // namespace orbendal

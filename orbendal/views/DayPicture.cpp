/*
 * Keeps the day's picture and its path together: the path lives in Feld(3), the picture in Image1.
 * While an edit is open, desenhoClicked goes to insert, which asks, opens the file dialog at the
 * place dialogStart works out and loads the choice; answering no there leads on to remove.
 * Separately, fillScreen and restoreWindow share the window's saved place, kept as a property of
 * the window itself.
 */
#include "orbendal/views/DayPicture.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PictureFit.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Screen.h"
#include "platform/system/Folders.h"

#include <QRectF>
#include <QRegularExpression>

namespace orbendal {

using namespace plat::forms;

namespace {

// The window's place before a fill, kept with the window; none until the first fill.
constexpr const char* SavedPlace = "savedWindowPlace";

// A drive letter counts only with a slash or backslash after the colon, so "C:a.bmp" is taken as
// relative, as is a path with a single leading backslash.
bool absolutePath(const QString& p) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return drive.match(p).hasMatch() || p.startsWith(QLatin1String("\\\\")) || p.startsWith(QLatin1Char('/'));
}

// A metafile is shown by nothing here: it counts as unreadable.
bool loadPicture(const QString& path, QImage& out) {
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        return false;
    return out.load(path) && !out.isNull();
}

} // namespace

DayPicture::DialogStart DayPicture::dialogStart(const QString& stored, const QString& workDir) {
    DialogStart d;
    if (stored.isEmpty()) {
        d.folder = workDir;
    } else if (absolutePath(stored)) {
        d.fileName = stored;
        // The last character is left out of the search, so a separator at the very end does not
        // count. "C:\pics\a.bmp" gives cut 7 and the folder "C:\pics"; "/a.bmp" gives cut 0 and
        // keeps "/" as its folder.
        const qsizetype cut = std::max(stored.left(stored.size() - 1).lastIndexOf(QLatin1Char('\\')),
                                       stored.left(stored.size() - 1).lastIndexOf(QLatin1Char('/')));
        d.folder = cut > 0 ? stored.left(cut) : stored.left(1);
    } else {
        d.fileName = workDir + QLatin1Char('/') + stored;
        d.folder = workDir;
    }
    const QString ending =
        QStringLiteral("*") + (stored.isEmpty() ? QStringLiteral(".BMP") : stored.right(4));
    // Same order as the entries of Filter, whose index counts from 1: a path ending in ".JPG"
    // gives 4. The comparison is case-sensitive, and an ending without a match leaves 0.
    const char* const exts[] = {"*.BMP", "*.WMF", "*.ICO", "*.JPG"};
    for (int i = 0; i < 4; ++i)
        if (ending == QLatin1String(exts[i]))
            d.filterIndex = i + 1;
    return d;
}

void DayPicture::desenhoClicked(Hauptmaske& w) {
    if (w.editOpen()) {
        insert(w);
        return;
    }
    Application::current().get<mesviewer>().show();
    PlannerSound::PlayClickSound();
}

void DayPicture::insert(Hauptmaske& w) {
    if (MsgBox(QStringLiteral("Bild für den aktuellen tag suchen ?"), vbYesNo + vbQuestion,
               QStringLiteral("Bild einfügen")) != vbYes) {
        // No is not a cancel here: it leads to a second question, and only a no to that one too
        // keeps the picture.
        remove(w);
        return;
    }
    const DialogStart start = dialogStart(w.Feld(3).text(), om().PlannerWorkDir);
    auto& dlg = w.CMDialog1.state();
    dlg.fileName = start.fileName;
    dlg.initDir = start.folder;
    dlg.filter = QString::fromLatin1(Filter);
    dlg.flags = 4;
    if (start.filterIndex > 0)
        dlg.filterIndex = start.filterIndex;
    if (!w.CMDialog1.showOpen())
        return; // cancelled: the picture stays as it was
    const QString chosen = w.CMDialog1.fileName();
    if (chosen.isEmpty())
        return;
    QImage picture;
    if (!loadPicture(chosen, picture)) {
        MsgBox(QStringLiteral("Das Bild kann nicht gelesen werden: ") + chosen, vbExclamation,
               QStringLiteral("Bild einfügen"));
        return;
    }
    // Reached only once the file has loaded, so a cancelled dialog or an unreadable file leaves
    // both the path and the shown picture as they were.
    w.Feld(3).setText(chosen);
    w.Image1.setVisible(false);
    w.Image1.setStretch(false);
    w.Image1.setPicture(picture);
    // Pixels to twips, 15 to the pixel: 200 x 100 pixels become 3000 x 1500, the unit Panel3D4 is
    // measured in for the fit.
    const QSizeF own(picture.width() * 15.0, picture.height() * 15.0);
    const QSizeF size = PictureFit::fit(own, QSizeF(w.Panel3D4.width(), w.Panel3D4.height()));
    w.Image1.setStretch(true);
    w.Image1.setWidth(size.width());
    w.Image1.setHeight(size.height());
    w.Image1.setVisible(true);
}

void DayPicture::remove(Hauptmaske& w) {
    if (MsgBox(QStringLiteral("Aktuelles Bild entfernen ?"), vbYesNo + vbQuestion,
               QStringLiteral("Bild entfernen")) != vbYes)
        return;
    w.Feld(3).setText(QString());
    w.Image1.setPicture(QImage());
    w.Image1.setVisible(false);
}

void DayPicture::fillScreen(Hauptmaske& w) {
    // Back to normal before measuring, so that the saved place is not that of a maximized or
    // minimized window.
    if (w.windowState() != vbNormal)
        w.setWindowState(vbNormal);
    w.setProperty(SavedPlace, QRectF(w.left(), w.top(), w.width(), w.height()));
    w.Image11.setVisible(false);
    w.Image12.setVisible(true);
    auto& screen = Application::current().screen();
    w.move(0, 0, screen.width(), screen.height());
}

void DayPicture::restoreWindow(Hauptmaske& w) {
    const QVariant place = w.property(SavedPlace);
    // Before the first fill there is no place to go back to.
    if (!place.isValid())
        return;
    if (w.windowState() != vbNormal)
        w.setWindowState(vbNormal);
    const QRectF g = place.toRectF();
    w.setTop(g.top());
    w.setLeft(g.left());
    w.setHeight(g.height());
    w.setWidth(g.width());
    w.Image11.setVisible(true);
    w.Image12.setVisible(false);
}

} // namespace orbendal

/*
 * Loads the entry's picture from its file and fits it into the main window, the preview window or
 * the privacy cover, and rescales two other pictures that are already in their boxes. loadFitted
 * does the file work: it asks for the natural size, has PictureFit work out the target, then reads
 * the image at that size. Sizes are reckoned in twips, at 15 to the pixel, and become pixels for
 * reading. The windows are looked up through the current Application, so callers pass nothing.
 */
#include "velmora/pages/EntryPicture.h"

#include "platform/forms/Application.h"
#include "platform/forms/Screen.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/pages/PictureFile.h"
#include "velmora/pages/PictureFit.h"
#include "velmora/pages/prever.h"
#include "velmora/settings/AboutBox.h"

namespace velmora {

using plat::forms::Application;
using plat::forms::Image;

namespace {

// Each side is at least one pixel: 3000 x 5 twips gives 200 x 1, where plain rounding would give a
// height of 0 and an empty size.
QSize pixels(QSizeF twips) {
    return QSize(std::max(1, qRound(twips.width() / 15)), std::max(1, qRound(twips.height() / 15)));
}

QSizeF twipsOf(QSize px) {
    return QSizeF(px.width() * 15.0, px.height() * 15.0);
}

// Loads file into box at the size the fit gives it; the box is left empty (and its size
// alone) when the file cannot be read. Returns the picture's own size in twips.
std::optional<QSizeF> loadFitted(Image& box, const QString& file, double targetWidth,
                                 PictureFit::Limit limit) {
    const QSize natural = PictureFile::naturalSize(file);
    if (!natural.isValid() || natural.isEmpty()) {
        box.setPicture(QImage());
        return std::nullopt;
    }
    const QSizeF fitted = PictureFit::widthFirst(twipsOf(natural), targetWidth, limit);
    // Read at display size, not full size: 800 x 600 pixels are 12000 x 9000 twips, and a target
    // width of 3000 makes that 3000 x 2250, read as 200 x 150 pixels when no limit cuts in.
    const QImage picture = PictureFile::read(file, pixels(fitted));
    if (picture.isNull()) {
        box.setPicture(QImage());
        return std::nullopt;
    }
    box.setStretch(true);
    box.setPicture(picture);
    box.setWidth(fitted.width());
    box.setHeight(fitted.height());
    // The natural size, not the fitted one, because the caller displays the picture's real
    // dimensions.
    return twipsOf(natural);
}

} // namespace

QString EntryPictureFile() {
    auto& hm = Application::current().get<Hauptmaske>();
    return PictureFile::resolve(hm.feld(16).text(), vm().WorkDir);
}

void ShowEntryPicture() {
    auto& hm = Application::current().get<Hauptmaske>();
    hm.Image1.setPicture(QImage());
    hm.Label16.setTop(hm.Image1.top() + hm.Image1.height());
    hm.Label16.setCaption(QString());
    hm.Image1.setStretch(false);
    // The box takes the whole frame first. If loading fails, loadFitted leaves the size alone, so
    // this is the size an empty box ends up with.
    hm.Image1.setWidth(hm.Panel3D2.width());
    hm.Image1.setHeight(hm.Panel3D2.height());
    hm.Image1.setVisible(false);

    // Below 6000 twips the main window has no room to spare: only the width is fitted.
    PictureFit::Limit limit;
    if (hm.height() > 6000)
        limit.maxHeight = hm.Panel3D2.height() - 200;
    if (auto natural = loadFitted(hm.Image1, EntryPictureFile(), hm.Panel3D2.width() - 48, limit))
        hm.Label16.setCaption(PictureFit::sizeText(*natural));
    // Placed a second time, because the fit has usually changed the height of the box the label
    // sits under.
    hm.Label16.setTop(hm.Image1.top() + hm.Image1.height());
    hm.Image1.setStretch(true);
    hm.Image1.setVisible(true);
}

void FitPreviewPicture() {
    auto& app = Application::current();
    auto& pv = app.get<prever>();
    pv.Image1.setStretch(false);
    pv.Image1.setVisible(false);
    const double screenWidth = app.screen().width();
    const double screenHeight = app.screen().height();
    // The window follows the picture only after a successful load; otherwise it keeps its size
    // around an empty box.
    if (loadFitted(pv.Image1, EntryPictureFile(), screenWidth, {.maxHeight = screenHeight})) {
        pv.setWidth(pv.Image1.width());
        pv.setHeight(pv.Image1.height());
    }
    pv.Image1.setStretch(true);
    pv.Image1.setVisible(true);
}

void ShowPreviewPicture() {
    auto& pv = Application::current().get<prever>();
    pv.setLeft(0);
    pv.setTop(0);
    pv.Image1.setLeft(0);
    pv.Image1.setTop(0);
    // Fitted before show, so that the window appears with its final size.
    FitPreviewPicture();
    pv.Image1.setVisible(true);
    pv.show();
}

void ClearPreviewPicture() {
    auto& pv = Application::current().get<prever>();
    pv.Image1.setPicture(QImage());
    pv.hide();
}

void FitPanelPicture() {
    auto& hm = Application::current().get<Hauptmaske>();
    auto& box = hm.ctl<Image>(QStringLiteral("Image12"));
    box.setStretch(false);
    box.setVisible(false);
    // The result is not needed: after a failed read the box is empty and is still made visible
    // below.
    loadFitted(box, EntryPictureFile(), hm.SSPanel2.width(), {.maxHeight = hm.SSPanel2.height()});
    box.setStretch(true);
    box.setVisible(true);
}

void FitEntryPicture() {
    auto& hm = Application::current().get<Hauptmaske>();
    const QImage picture = hm.Image2.picture();
    // Without a picture there is no proportion to work from, so the box keeps its size.
    if (picture.isNull())
        return;
    // From the picture's own size, so a new picture never takes the old one's proportions.
    const QSizeF size = PictureFit::within(twipsOf(picture.size()), QSizeF(1500, 1200));
    hm.Image2.setStretch(true);
    hm.Image2.setWidth(size.width());
    hm.Image2.setHeight(size.height());
}

void FitSplashPicture() {
    auto& box = Application::current().get<AboutBox>().Image3;
    const QImage picture = box.picture();
    if (!picture.isNull()) {
        // A picture of 200 x 100 pixels is 3000 x 1500 twips and becomes 2970 x 1485, which still
        // exceeds both limits and is shrunk further.
        const QSizeF size = PictureFit::widthFirst(twipsOf(picture.size()), 2970, {2160, 1425});
        box.setStretch(true);
        box.setWidth(size.width());
        box.setHeight(size.height());
    }
    // Repeated outside the branch so that a box without a picture also ends stretched and visible.
    box.setStretch(true);
    box.setVisible(true);
}

} // namespace velmora

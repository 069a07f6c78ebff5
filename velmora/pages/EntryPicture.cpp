#include "velmora/pages/EntryPicture.h"

#include "platform/forms/Application.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/pages/prever.h"

#include <QImageReader>

namespace velmora {

namespace {

QImage readPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

// Width and height that fit (w, h) into the box, keeping the proportions.
QSizeF fitInto(QSizeF picture, QSizeF box) {
    if (picture.isEmpty() || box.isEmpty())
        return box;
    return picture.scaled(box, Qt::KeepAspectRatio);
}

} // namespace

void ShowEntryPicture() {
    auto& hm = plat::forms::Application::current().get<Hauptmaske>();
    hm.Image1.setPicture(QImage());
    const double top = hm.Image1.top();
    const QSizeF box(hm.Panel3D2.width() - 60, hm.Panel3D2.height() - top - 300);
    hm.Image1.move(30, top, box.width(), box.height());
    const QImage picture = readPicture(hm.feld(16).text());
    if (picture.isNull()) {
        hm.Label16.setCaption(QString());
    } else {
        hm.Image1.setPicture(picture);
        hm.Label16.setCaption(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height()));
        const QSizeF fitted = fitInto(QSizeF(picture.size()), box);
        hm.Image1.move(30 + (box.width() - fitted.width()) / 2, top, fitted.width(), fitted.height());
    }
    hm.Label16.setTop(hm.Image1.top() + hm.Image1.height());
    hm.Image1.setVisible(true);
}

void ShowPreviewPicture() {
    auto& app = plat::forms::Application::current();
    const QString path = app.get<Hauptmaske>().feld(16).text();
    auto& pv = app.get<prever>();
    const QImage picture = readPicture(path);
    pv.Image1.setPicture(picture);
    const QSizeF fitted = fitInto(QSizeF(picture.size()), QSizeF(3000, 2200));
    pv.Image1.move(60, 60, fitted.width(), fitted.height());
    pv.show();
}

} // namespace velmora

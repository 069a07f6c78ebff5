#include "velmora/mainwindow/Hauptmaske.h"

#include "platform/db/WriteGuard.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormsControlAccess.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/HauptmaskeLayout.h"
#include "velmora/mainwindow/MainWindowLoad.h"
#include "velmora/mainwindow/RecordPosition.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace velmora {

using namespace plat::forms;

namespace {

// The small symbols the buttons take over: text on a transparent square.
QImage symbol(const QString& text, const QColor& colour) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    if (text.isEmpty())
        return img;
    QPainter p(&img);
    p.setPen(colour);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(text.size() > 1 ? 12 : 22);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

// Whether the open address file takes writes now: not while its check runs, waits or
// failed, nor once damaged (with no file open the window's own code has them off). The
// check's owner tells the windows of every change (Application::reapplyHolds).
bool openFileTakesWrites() {
    const Velmora& s = vm();
    return !s.AddressDb.isOpen() || plat::db::WriteGuard::refusal(s.AddressDb.path()).isOk();
}

} // namespace

Hauptmaske::Hauptmaske() : Form(HauptmaskeLayout::form(), HauptmaskeLayout::controls()) {
    Leerbild.setPicture(symbol({}, Qt::black));
    Image11.setPicture(symbol(QStringLiteral("@"), Qt::darkBlue));
    Image9.setPicture(symbol(QStringLiteral("www"), Qt::darkGreen));
    Image6.setPicture(symbol(QStringLiteral("▼"), Qt::darkRed));
    Image7.setPicture(symbol(QStringLiteral("▲"), Qt::darkRed));
    ctl<Image>(QStringLiteral("Image8")).setPicture(symbol(QStringLiteral("+"), Qt::darkBlue));
    ctl<Image>(QStringLiteral("Image10")).setPicture(symbol(QStringLiteral("-"), Qt::darkBlue));
    for (Button* b : {&SSCommand2, &SSCommand7, &SSCommand5})
        b->setPicture(Leerbild.picture());

    LaufendeNummer.onChange = [this] { datalabel.setCaption(LaufendeNummer.caption()); };
    onLoad = [this] { load(); };
    for (Button* b : {&NeueAdresse, &AdresseAendern, &AdresseLoeschen})
        b->holdEnabledTo(openFileTakesWrites);
    ctl<Frame>(QStringLiteral("Panel3D3")).holdCaptionTo([] { return vm().AddressFileCheck.statusText(); });
}

void Hauptmaske::MMControl1(const QString& command) {
    lastMediaCommand_ = command;
    if (mediaPlayer)
        mediaPlayer(command);
}

void Hauptmaske::enableEntryCommands(bool on) {
    for (Button* b :
         {&NeueAdresse, &NeueAdresseAbbruch, &AdresseAendern, &AdresseAendernAbbruch, &AdresseLoeschen})
        b->setEnabled(on);
}

void Hauptmaske::load() {
    FormsControlAccess access;
    MainWindowLoad::run(*this, access);
}

} // namespace velmora

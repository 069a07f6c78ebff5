#include "velmora/pages/RecordPage.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/pages/EntryPicture.h"
#include "velmora/pages/PictureFile.h"
#include "velmora/selection/Aform.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace velmora {

using plat::forms::Application;
using plat::print::PrintItem;
using plat::print::Surface;

namespace {

// The main window's boxes in the page's order: the field boxes first, then the phones.
constexpr int kFirstFields[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int kRegisterFields[] = {19, 20, 21, 22};

void add(std::vector<RecordPage::Line>& lines, const QString& caption, const QString& value) {
    if (!value.isEmpty())
        lines.push_back({caption, value});
}

void addEmpty(std::vector<RecordPage::Line>& lines) {
    lines.push_back({.empty = true});
}

} // namespace

RecordPage::Content RecordPage::gather(bool connections, bool notes) {
    auto& app = Application::current();
    auto& hm = app.get<Hauptmaske>();
    const auto& s = vm().Settings;
    Content c;
    c.picture = hm.Image1.picture();
    if (!c.picture.isNull())
        c.pictureFile = EntryPictureFile();
    c.pictureBox = QSizeF(hm.Image1.width(), hm.Image1.height());
    auto& lines = c.lines;
    for (int i : kFirstFields)
        add(lines, hm.beschreibung(i).caption(), hm.feld(i).text());
    const Hauptmaske::TextBox* phones[] = {&hm.tel1, &hm.tel2, &hm.tel3, &hm.tel4};
    for (int i = 0; i < 4; ++i)
        add(lines, hm.ctl<plat::forms::Label>(QStringLiteral("TEL_LBL"), i).caption(), phones[i]->text());
    for (int i : {17, 18})
        add(lines, hm.beschreibung(i).caption(), hm.feld(i).text());
    if (!hm.feld(16).text().isEmpty()) {
        // The picture's file name under its own caption, whatever the box is called.
        add(lines, QStringLiteral("Imagen:"), hm.feld(16).text());
        addEmpty(lines);
    }
    for (int i : kRegisterFields)
        add(lines, hm.beschreibung(i).caption(), hm.feld(i).text());
    addEmpty(lines);
    for (int i = 0; i < 4; ++i)
        add(lines, s[size_t(128 + i)], hm.feldnum(i).text());
    addEmpty(lines);
    if (connections) {
        auto& links = app.get<Aform>();
        for (int i = 1; i <= 10; ++i)
            add(lines, QStringLiteral("%1. ").arg(i, 2, 10, QLatin1Char('0')), links.FeldA(i).text());
        addEmpty(lines);
    }
    for (int i = 0; i < 3; ++i)
        add(lines, hm.ctl<plat::forms::Label>(QStringLiteral("beschreibungbank"), i).caption(),
            hm.feldbank(i).text());
    addEmpty(lines);
    if (notes)
        c.notes = hm.Bemerkung.text();
    return c;
}

void RecordPage::compose(Surface& surface, const Layout& layout, const Content& content, bool setFont) {
    const double L = layout.leftMargin;
    const double T = layout.topMargin;
    // A margin of -20 leaves no room for a mapping: the surface keeps the one it has.
    if (L + 20 != 0 && T + 20 != 0)
        surface.scale(L, -T, -20, 20);

    const double W = content.pictureBox.width() / 567;
    const double H = content.pictureBox.height() / 567;
    const double Z = layout.zoom;
    const double F = layout.factor;
    if (!content.picture.isNull() && surface.twipsPerUnitX() != 0 && surface.twipsPerUnitY() != 0) {
        // The part of the picture taken is F times the picture from its upper-left corner:
        // 1 is the whole picture as the main window shows it.
        const QSizeF own = Surface::pictureTwips(content.picture);
        QImage picture = content.picture;
        if (layout.pictureDpi > 0 && F > 0) {
            // F below 1 enlarges a part of the picture: the whole needs 1/F times the pixels.
            const double printed = std::abs(W * Z * surface.twipsPerUnitX()) / std::min(F, 1.0);
            picture = finerPicture(picture, content.pictureFile, printed, layout.pictureDpi);
        }
        surface.paintPicture(picture, 0, 0, -(W * Z), H * Z, L, -T, own.width() * F / surface.twipsPerUnitX(),
                             own.height() * F / surface.twipsPerUnitY());
    }
    if (setFont) {
        surface.setFont(layout.font);
        surface.setForeColor(layout.textColour);
    }
    surface.setCurrentY(H * Z);
    surface.print();
    for (const Line& line : content.lines) {
        if (line.empty)
            surface.print();
        else
            surface.print({line.caption, PrintItem::tab(20), line.value});
    }
    if (!content.notes.isEmpty()) {
        static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
        for (const QString& text : content.notes.split(breaks))
            surface.print({text});
    }
}

QImage RecordPage::finerPicture(const QImage& shown, const QString& file, double widthTwips, double dpi) {
    if (shown.isNull() || file.isEmpty() || widthTwips <= 0)
        return shown;
    const QSize natural = PictureFile::naturalSize(file);
    if (!natural.isValid() || natural.width() <= shown.width())
        return shown;
    const double needed = widthTwips / 1440 * dpi;
    // A whole multiple keeps the size in twips exact: the part of the picture taken stays
    // the part the preview shows.
    const int times = std::min(int(std::ceil(needed / shown.width())), natural.width() / shown.width());
    if (times <= 1)
        return shown;
    QImage finer = PictureFile::read(file, shown.size() * times);
    if (finer.isNull())
        return shown;
    // Its own size in twips is the shown picture's: whole dots per inch, times as many.
    const QSizeF own = plat::print::Surface::pictureTwips(shown);
    finer.setDotsPerMeterX(int(std::lround(finer.width() * 1440.0 / own.width() / 0.0254)));
    finer.setDotsPerMeterY(int(std::lround(finer.height() * 1440.0 / own.height() / 0.0254)));
    return finer;
}

} // namespace velmora

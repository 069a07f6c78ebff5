/*
 * Turns a layout's texts into twips and draws labels with them on a surface. A run calls metrics
 * first; PrintLabelSheet or DrawLabelSheet then works out each label's corner from those lengths
 * and hands it to DrawLabel. Lengths are read by scan, with the point as decimal sign, while
 * counts and font sizes use the regional sign passed in. Apart from one cached picture nothing is
 * kept between calls; colour and font live on the surface.
 */
#include "velmora/labels/LabelEngine.h"

#include "platform/print/Surface.h"
#include "platform/system/Folders.h"
#include "velmora/labels/LabelRules.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>

namespace velmora {

using plat::print::Pt;
using plat::print::Step;
using plat::print::Surface;

namespace {

// An empty name, or a size not strictly between 0 and 1000, leaves the surface's present one; bold
// and italic are set on every call.
void setFont(Surface& s, const QString& name, std::optional<double> size, bool bold, bool italic) {
    if (!name.isEmpty())
        s.setFontName(name);
    if (size && *size > 0 && *size < 1000)
        s.setFontSize(*size);
    s.setFontBold(bold);
    s.setFontItalic(italic);
}

void textFont(Surface& s, const LabelLayout& l, const QString& sign) {
    s.setForeColor(l.number("Campoforecolor"));
    setFont(s, l.text("Text8"), LabelRules::regional(l.text("Text7"), sign), l.number("Check1") != 0,
            l.number("Check2") != 0);
}

// The entry's picture; the last one is kept, since a sheet draws the same picture again
// and again.
const QImage& picture(const QString& path) {
    // Keyed by path alone: a file changed under the same path is not read again until another path
    // has come between. A missing file is kept as a null image, which DrawLabel skips.
    static QString lastPath;
    static QImage last;
    if (path != lastPath) {
        lastPath = path;
        last = !path.isEmpty() && QFileInfo(path).isFile() ? QImage(path) : QImage();
    }
    return last;
}

} // namespace

std::optional<LabelMetrics> LabelEngine::metrics(const LabelLayout& l, bool wholeGaps, QString* error) {
    LabelMetrics m;
    struct Length {
        const char* box;
        int* to;
    };
    const Length lengths[] = {{"Text1", &m.W}, {"Text2", &m.H},  {"Text5", &m.L},
                              {"Text6", &m.T}, {"Text3", &m.TX}, {"Text4", &m.TY}};
    for (const Length& len : lengths) {
        const auto t = LabelRules::twips(l.scan(len.box));
        if (!t) {
            if (error)
                *error = QStringLiteral("Das Maß \"%1\" der Etiketteneinstellung ist zu groß zum Drucken.")
                             .arg(l.text(len.box));
            return std::nullopt;
        }
        *len.to = *t;
    }
    for (const char* gap : {"disver", "dishor"}) {
        // The names run crosswise: "disver" fills HG, the gap between columns, and "dishor" fills
        // VG, the gap between rows. Fractional gaps keep errors from adding up, since 0.1 cm is
        // about 56.7 twips and only the label's final corner is rounded.
        const double v = l.scan(gap) * LabelRules::TwipsPerCm;
        const auto whole = LabelRules::twips(l.scan(gap));
        if (!whole) {
            if (error)
                *error = QStringLiteral("Das Maß \"%1\" der Etiketteneinstellung ist zu groß zum Drucken.")
                             .arg(l.text(gap));
            return std::nullopt;
        }
        (QLatin1String(gap) == QLatin1String("disver") ? m.HG : m.VG) = wholeGaps ? *whole : v;
    }
    const double pitch = std::nearbyint(l.scan("tabh") * LabelRules::TwipsPerCm / (3.1415927 * 3));
    // Checked before the cast, because turning an out-of-range double into an int is undefined.
    // The initial "tabh" of 4.5 gives about 2551 / 9.42, so a pitch of 271 twips.
    if (!std::isfinite(pitch) || std::fabs(pitch) > 2147483647.0) {
        if (error)
            *error =
                QStringLiteral("Der Zeilenabstand \"%1\" der Etiketteneinstellung ist zu groß zum Drucken.")
                    .arg(l.text("tabh"));
        return std::nullopt;
    }
    m.LS = int(pitch);
    return m;
}

int LabelEngine::count(const QString& text, const QString& decimalSign) {
    const auto v = LabelRules::regional(text, decimalSign);
    // The lower bound stops one short of int's minimum, so callers can take 1 from the result
    // without overflow. Halves round to the even number by default: 2.5 gives 2, 3.5 gives 4.
    if (!v || *v > 2147483647.0 || *v < -2147483647.0)
        return 0;
    return int(std::nearbyint(*v));
}

void LabelEngine::DrawLabel(Surface& s, double x, double y, const LabelLayout& l, const LabelMetrics& m,
                            const LabelEntry& entry, const Style& style, const QString& sign) {
    const double w = m.W, h = m.H;
    // Frame
    const qint64 border = l.number("bordercolor");
    s.setForeColor(border);
    // A grey Check3 (2) counts here and lengthens the bottom edge, while the separate line below
    // needs exactly 1.
    const bool longLine = l.number("Check3") != 0;
    if (l.on("Check4")) {
        s.line(Pt{x, y}, Pt{x, y + h});
        s.line(Pt{x + w, y}, Pt{x + w, y + h});
        s.line(Pt{x, y}, Pt{x + w, y});
        s.line(Pt{x, y + h}, Pt{x + w + (style.longBottomEdge && longLine ? FrameExtension : 0), y + h});
    }
    if (style.longLineAlone && l.on("Check3"))
        s.line(Pt{x, y + h}, Pt{x + w + FrameExtension, y + h});

    // The five text lines, each placed on its own
    textFont(s, l, sign);
    const QString phone = l.text("Text10"), mobile = l.text("Text15");
    // The position is set afresh for each line, so the text before cannot shift it. With LS = 271
    // and TY = 170 the third line starts at y + 712.
    for (int k = 0; k <= 4; ++k) {
        s.setCurrentX(x + m.TX);
        s.setCurrentY(y + k * m.LS + m.TY);
        s.print({LabelLines::text(l.text("Combo1", k), entry.fields, phone, mobile)});
    }

    // Picture: its left edge PosX before the label's right edge, a square of Zoom - 200
    if (l.on("Check7")) {
        const QImage& image = picture(entry.picture);
        // The three captions are used as twips without conversion. The initial 5000 gives a side
        // of 4800; 200 or less draws nothing. Offsets count from the text margin, so the left edge
        // is x + TX + W - Label32.
        const double side = l.scan("Label33") - 200;
        if (!image.isNull() && side > 0) {
            const double px = x + m.TX, py = y + m.TY;
            s.paintPicture(image, px + w - l.scan("Label32"), py + l.scan("Label34"), side, side, 0, 0, 10000,
                           10000);
        }
    }

    // Notes, one line spacing below the fifth line, moved down by Text13 twips
    if (l.on("Check5")) {
        // Text13 moves only the notes; the Check6 line stays 50 twips below this base.
        const double base = y + 5 * m.LS + m.TY;
        s.setCurrentX(x + m.TX);
        s.setCurrentY(base + LabelRules::regional(l.text("Text13"), sign).value_or(0));
        const qint64 colour = l.number("Infoforecolor");
        s.setForeColor(colour);
        setFont(s, l.text("InfoFontname"), LabelRules::regional(l.text("InfoFontsize"), sign),
                l.number("Check10") != 0, l.number("Check20") != 0);
        s.print({entry.fields[18]});
        if (l.on("Check6"))
            s.line(Pt{x, base + 50}, Pt{x + w, base + 50}, colour);
    }

    // Without restore the last colour and font stay on the surface; the next DrawLabel calls
    // textFont before its own lines.
    if (style.restore) {
        s.setForeColor(0);
        setFont(s, l.text("Text8"), LabelRules::regional(l.text("Text7"), sign), l.number("Check1") != 0,
                l.number("Check2") != 0);
    }
}

bool LabelEngine::PrintLabelSheet(Surface& s, const LabelLayout& l, const LabelMetrics& m,
                                  const LabelEntry& entry, const QString& sign) {
    const int sheets = count(l.text("paginas"), sign);
    // "colunas" bounds the rows and "Quantidade" the labels side by side; a count of 0 makes
    // lastColumn -1, which leaves each row empty.
    const int rows = count(l.text("colunas"), sign);
    const int lastColumn = count(l.text("Quantidade"), sign) - 1;
    if (sheets < 1)
        return true;
    // All sheets make one job: each job of its own would overwrite a PDF file with the next.
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        // The first page needs no newPage. When a later one fails the whole job is dropped,
        // earlier sheets included.
        if (sheet > 1 && !s.newPage()) {
            s.killDoc();
            return false;
        }
        // Labels wholly off the paper are not drawn: a mistyped count must not run for ever.
        for (int r = 1; r <= rows; ++r) {
            // Rounded once, from the fractional sum: with T = 0, H = 1701 and VG = 56.7 the third
            // row lands at 3515.
            const double y = std::nearbyint(m.T + (r - 1) * m.VG + double(r - 1) * m.H);
            if (y > s.height())
                break;
            for (int j = 0; j <= lastColumn; ++j) {
                const double x = std::nearbyint(m.L + j * double(m.W) + j * m.HG);
                if (x > s.width())
                    break;
                DrawLabel(s, x, y, l, m, entry, SheetStyle, sign);
            }
        }
        if (!s.inDocument())
            s.print(); // a sheet without labels is still a page
        if (!s.inDocument())
            return false; // the job did not start; lastError() says why
    }
    return s.endDoc();
}

void LabelEngine::DrawPageOutline(Surface& s, double ph, double pw, double rm) {
    const qint64 red = 255;
    s.line(Pt{0, 0}, Pt{0, ph}, red);
    s.line(Pt{pw - rm, 0}, Pt{pw - rm, ph}, red);
    s.line(Pt{0, 0}, Pt{pw - rm, 0}, red);
    s.line(Pt{0, ph}, Pt{pw, ph}, red);
}

QString LabelEngine::pictureFile(const QString& name, const QString& workDir) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    return QFileInfo(n).isAbsolute() ? n : plat::sys::Folders::join(workDir, n);
}

void LabelEngine::DrawLabelSheet(Surface& s, const LabelLayout& l, const LabelMetrics& m,
                                 const LabelEntry& entry, double pageHeightCm, double pageWidthCm,
                                 double screenHeight, const QString& sign) {
    const int rows = count(l.text("colunas"), sign);
    const int lastColumn = count(l.text("Quantidade"), sign) - 1;
    const double ph = pageHeightCm * LabelRules::TwipsPerCm, pw = pageWidthCm * LabelRules::TwipsPerCm,
                 rm = l.scan("impbordavertical") * LabelRules::TwipsPerCm;
    double lastTop = 0;
    for (int r = 1; r <= rows; ++r) {
        // Tests the last row drawn, so the first row past the limit is still shown: with tops at
        // 3515 and 5273 and a limit of 5000, the row at 5273 is the last.
        if (lastTop > screenHeight)
            break;
        const double y = std::nearbyint(m.T + (r - 1) * m.VG + double(r - 1) * m.H);
        for (int j = 0; j <= lastColumn; ++j) {
            const double x = std::nearbyint(m.L + j * double(m.W) + j * m.HG);
            // The first column is drawn even beyond the surface's width, because lastTop moves
            // only when a label is drawn and the outer loop stops on it.
            if (j > 0 && x > s.width())
                break;
            lastTop = y;
            DrawPageOutline(s, ph, pw, rm);
            DrawLabel(s, x, y, l, m, entry, PreviewStyle, sign);
        }
    }
}

} // namespace velmora

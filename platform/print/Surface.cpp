#include "platform/print/Surface.h"

#include "platform/print/OnePrint.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <numbers>

namespace plat::print {

namespace {

// The classic system colours by index (COLOR_SCROLLBAR = 0 ... COLOR_INFOBK = 24).
constexpr unsigned kSystemColors[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1,
};

constexpr int kTabZoneColumns = 14;

double unitsPerTwipFixed(ScaleMode mode, bool horizontal) {
    switch (mode) {
    case ScaleMode::Twip:
        return 1.0;
    case ScaleMode::Point:
        return 1.0 / 20.0;
    case ScaleMode::Character:
        return horizontal ? 1.0 / 120.0 : 1.0 / 240.0;
    case ScaleMode::Inch:
        return 1.0 / 1440.0;
    case ScaleMode::Millimeter:
        return 1.0 / 56.7;
    case ScaleMode::Centimeter:
        return 1.0 / 567.0;
    default:
        return 1.0;
    }
}

QString& programName() {
    static QString name;
    return name;
}

} // namespace

QColor colorFromNumber(qint64 number) {
    quint32 n = static_cast<quint32>(number);
    if (n & 0x80000000u) {
        // System colours: the palette where there is an application, the classic values otherwise.
        unsigned index = n & 0xFFu;
        if (qGuiApp) {
            QPalette pal = QGuiApplication::palette();
            switch (index) {
            case 5:
                return pal.color(QPalette::Base);
            case 8:
                return pal.color(QPalette::Text);
            case 15:
                return pal.color(QPalette::Button);
            case 18:
                return pal.color(QPalette::ButtonText);
            default:
                break;
            }
        }
        unsigned rgb = index < std::size(kSystemColors) ? kSystemColors[index] : 0;
        return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

qint64 numberFromColor(const QColor& color) {
    return qint64(color.red()) + 256 * qint64(color.green()) + 65536 * qint64(color.blue());
}

Surface::Surface() = default;
Surface::~Surface() = default;

double Surface::width() const {
    return outerTwips().width();
}
double Surface::height() const {
    return outerTwips().height();
}

// --- scale

double Surface::twipsPerUnitX() const {
    if (mode_ == ScaleMode::User)
        return userWidth_ == 0 ? 1.0 : areaTwips().width() / userWidth_;
    if (mode_ == ScaleMode::Pixel)
        return twipsPerPixel();
    return 1.0 / unitsPerTwipFixed(mode_, true);
}

double Surface::twipsPerUnitY() const {
    if (mode_ == ScaleMode::User)
        return userHeight_ == 0 ? 1.0 : areaTwips().height() / userHeight_;
    if (mode_ == ScaleMode::Pixel)
        return twipsPerPixel();
    return 1.0 / unitsPerTwipFixed(mode_, false);
}

double Surface::scaleWidth() const {
    return mode_ == ScaleMode::User ? userWidth_ : areaTwips().width() / twipsPerUnitX();
}

double Surface::scaleHeight() const {
    return mode_ == ScaleMode::User ? userHeight_ : areaTwips().height() / twipsPerUnitY();
}

void Surface::setScaleMode(ScaleMode mode) {
    if (mode == ScaleMode::User) {
        // Keeps the present values as the user scale.
        userWidth_ = scaleWidth();
        userHeight_ = scaleHeight();
        mode_ = mode;
        return;
    }
    mode_ = mode;
    left_ = top_ = 0;
}

void Surface::setScaleLeft(double v) {
    setScaleMode(ScaleMode::User);
    left_ = v;
}

void Surface::setScaleTop(double v) {
    setScaleMode(ScaleMode::User);
    top_ = v;
}

void Surface::setScaleWidth(double v) {
    if (v == 0)
        return setError(QStringLiteral("Ungültiger Prozeduraufruf"));
    setScaleMode(ScaleMode::User);
    userWidth_ = v;
}

void Surface::setScaleHeight(double v) {
    if (v == 0)
        return setError(QStringLiteral("Ungültiger Prozeduraufruf"));
    setScaleMode(ScaleMode::User);
    userHeight_ = v;
}

void Surface::scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1)
        return setError(QStringLiteral("Ungültiger Prozeduraufruf"));
    mode_ = ScaleMode::User;
    left_ = x1;
    top_ = y1;
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
}

void Surface::scale() {
    mode_ = ScaleMode::Twip;
    left_ = top_ = 0;
}

double Surface::unitsToTwips(double value, ScaleMode from, bool horizontal) const {
    if (from == ScaleMode::User)
        return value * (horizontal ? twipsPerUnitX() : twipsPerUnitY());
    if (from == ScaleMode::Pixel)
        return value * twipsPerPixel();
    return value / unitsPerTwipFixed(from, horizontal);
}

double Surface::twipsToUnits(double twips, ScaleMode to, bool horizontal) const {
    if (to == ScaleMode::User)
        return twips / (horizontal ? twipsPerUnitX() : twipsPerUnitY());
    if (to == ScaleMode::Pixel)
        return twips / twipsPerPixel();
    return twips * unitsPerTwipFixed(to, horizontal);
}

double Surface::scaleX(double value, ScaleMode from, ScaleMode to) const {
    return twipsToUnits(unitsToTwips(value, from, true), to, true);
}

double Surface::scaleY(double value, ScaleMode from, ScaleMode to) const {
    return twipsToUnits(unitsToTwips(value, from, false), to, false);
}

QPointF Surface::toTwips(double x, double y) const {
    return {(x - left_) * twipsPerUnitX(), (y - top_) * twipsPerUnitY()};
}

QPointF Surface::fromTwips(QPointF twips) const {
    return {left_ + twips.x() / twipsPerUnitX(), top_ + twips.y() / twipsPerUnitY()};
}

QSizeF Surface::pictureTwips(const QImage& picture) {
    // Whole dots per inch, as Qt reads them (3780 dots a metre are 96 dpi).
    double dpiX = picture.dotsPerMeterX() > 0 ? std::round(picture.dotsPerMeterX() * 0.0254) : 96.0;
    double dpiY = picture.dotsPerMeterY() > 0 ? std::round(picture.dotsPerMeterY() * 0.0254) : 96.0;
    return {picture.width() * 1440.0 / std::max(1.0, dpiX), picture.height() * 1440.0 / std::max(1.0, dpiY)};
}

// --- font

void Surface::setFontSize(double size) {
    if (size > 0)
        font_.size = size;
}

// --- text

double Surface::textWidth(const QString& text) const {
    // Several lines: the widest.
    double widest = 0;
    for (const QString& part : text.split(QLatin1Char('\n')))
        widest = std::max(widest, measureText(QString(part).remove(QLatin1Char('\r')), font_));
    return std::abs(widest / twipsPerUnitX());
}

double Surface::textHeight(const QString& text) const {
    int lines = text.count(QLatin1Char('\n')) + 1;
    return std::abs(lines * lineHeight(font_) / twipsPerUnitY());
}

QPointF Surface::originTwips() const {
    // Point 0, 0 of the scale; a coordinate of it that lies off the drawing area falls back
    // to the area's edge, so output never starts off the paper.
    QPointF o = toTwips(0, 0);
    QSizeF area = areaTwips();
    if (o.x() < 0 || o.x() >= area.width())
        o.setX(0);
    if (o.y() < 0 || o.y() >= area.height())
        o.setY(0);
    return o;
}

double Surface::lineStartTwips() const {
    return originTwips().x();
}

double Surface::currentX() const {
    return fromTwips(cur_).x();
}

double Surface::currentY() const {
    return fromTwips(cur_).y();
}

void Surface::setCurrentX(double x) {
    cur_.setX(toTwips(x, 0).x());
}

void Surface::setCurrentY(double y) {
    cur_.setY(toTwips(0, y).y());
}

void Surface::newLine() {
    // A new line starts at x = 0 of the scale, so a scale with margins keeps them.
    cur_ = QPointF(lineStartTwips(), cur_.y() + lineHeight(font_));
}

void Surface::printText(const QString& text) {
    QStringList parts = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        part.remove(QLatin1Char('\r'));
        if (i > 0)
            newLine();
        if (part.isEmpty())
            continue;
        QPointF at = cur_;
        double h = lineHeight(font_);
        if (autoNewPage_ && at.y() > 0 && at.y() + h > areaTwips().height()) {
            if (!newPage())
                return;
            at.setY(originTwips().y());
        }
        std::optional<QColor> back;
        if (!fontTransparent_)
            back = colorFromNumber(backColor_);
        drawText(at, part, font_, colorFromNumber(foreColor_), back);
        cur_ = QPointF(at.x() + measureText(part, font_), at.y());
    }
}

void Surface::print(std::initializer_list<PrintItem> items) {
    print(std::vector<PrintItem>(items));
}

void Surface::print() {
    print(std::vector<PrintItem>{});
}

void Surface::print(const std::vector<PrintItem>& items) {
    if (!ensureDocument())
        return;
    bool keepLine = false;
    for (const PrintItem& item : items) {
        keepLine = false;
        switch (item.kind()) {
        case PrintItem::Kind::Text:
            printText(item.text());
            break;
        case PrintItem::Kind::Spc:
            printText(QString(std::max(0, item.count()), QLatin1Char(' ')));
            break;
        case PrintItem::Kind::Tab: {
            double column = averageCharWidth(font_);
            double target = lineStartTwips() + (std::max(1, item.count()) - 1) * column;
            // A column already passed continues on the next line.
            if (cur_.x() > target + 0.01)
                newLine();
            cur_.setX(target);
            break;
        }
        case PrintItem::Kind::Comma: {
            double zone = kTabZoneColumns * averageCharWidth(font_);
            double start = lineStartTwips();
            double offset = cur_.x() - start;
            cur_.setX(start + (std::floor(offset / zone + 1e-9) + 1) * zone);
            keepLine = true;
            break;
        }
        case PrintItem::Kind::Semicolon:
            keepLine = true;
            break;
        }
    }
    if (!keepLine)
        newLine();
}

// --- graphics

PenSpec Surface::pen(std::optional<qint64> color) const {
    PenSpec p;
    p.color = colorFromNumber(color.value_or(foreColor_));
    p.width = drawWidth_ * twipsPerPixel();
    p.style = drawStyle_;
    p.mode = drawMode_;
    return p;
}

FillSpec Surface::fill() const {
    return FillSpec{colorFromNumber(fillColor_), fillStyle_};
}

QPointF Surface::resolve(Pt p) const {
    return p.step ? QPointF(currentX() + p.x, currentY() + p.y) : QPointF(p.x, p.y);
}

void Surface::line(std::optional<Pt> from, Pt to, std::optional<qint64> color, Box box) {
    if (!ensureDocument())
        return;
    QPointF a = from ? resolve(*from) : QPointF(currentX(), currentY());
    QPointF b = to.step ? a + QPointF(to.x, to.y) : QPointF(to.x, to.y);
    QPointF ta = toTwips(a.x(), a.y());
    QPointF tb = toTwips(b.x(), b.y());
    PenSpec p = pen(color);
    if (box == Box::None) {
        drawLine(ta, tb, p);
    } else {
        FillSpec f = box == Box::BF ? FillSpec{p.color, FillSolid} : fill();
        drawRect(QRectF(ta, tb).normalized(), p, f);
    }
    cur_ = tb;
}

void Surface::circle(Pt center, double radius, std::optional<qint64> color, std::optional<double> start,
                     std::optional<double> end, double aspect) {
    if (!ensureDocument())
        return;
    QPointF c = resolve(center);
    QPointF tc = toTwips(c.x(), c.y());
    // The radius counts along the longer axis, in horizontal units.
    double r = std::abs(radius * twipsPerUnitX());
    if (aspect <= 0)
        aspect = 1.0;
    double rx = aspect <= 1 ? r : r / aspect;
    double ry = aspect <= 1 ? r * aspect : r;
    QRectF bounds(tc.x() - rx, tc.y() - ry, 2 * rx, 2 * ry);
    bool full = !start && !end;
    double s = start.value_or(0.0);
    double e = end.value_or(2 * std::numbers::pi);
    FillSpec f = fill();
    if (!full && s >= 0 && e >= 0)
        f.style = FillTransparent; // a plain arc has no inside
    drawEllipse(bounds, full, std::abs(s), std::abs(e), s < 0, e < 0, pen(color), f);
    cur_ = tc;
}

void Surface::pset(Pt at, std::optional<qint64> color) {
    if (!ensureDocument())
        return;
    QPointF p = resolve(at);
    drawPoint(toTwips(p.x(), p.y()), pen(color));
    cur_ = toTwips(p.x(), p.y());
}

bool Surface::paintPicture(const QImage& picture, double x1, double y1, std::optional<double> w1,
                           std::optional<double> h1, std::optional<double> x2, std::optional<double> y2,
                           std::optional<double> w2, std::optional<double> h2) {
    if (picture.isNull()) {
        setError(QStringLiteral("Ungültiges Bild"));
        return false;
    }
    if (!ensureDocument())
        return false;
    QSizeF own = pictureTwips(picture);
    double twipsPerPicX = own.width() / picture.width();
    double twipsPerPicY = own.height() / picture.height();

    QPointF at = toTwips(x1, y1);
    double tw = w1 ? *w1 * twipsPerUnitX() : own.width();
    double th = h1 ? *h1 * twipsPerUnitY() : own.height();
    bool flipX = tw < 0, flipY = th < 0;
    QRectF target = QRectF(at.x(), at.y(), tw, th).normalized();

    // The source is given in this surface's scale, like the target.
    QPointF srcAt = toTwips(x2.value_or(left_), y2.value_or(top_));
    double sw = w2 ? *w2 * twipsPerUnitX() : own.width();
    double sh = h2 ? *h2 * twipsPerUnitY() : own.height();
    if (sw < 0)
        flipX = !flipX;
    if (sh < 0)
        flipY = !flipY;
    QRectF source =
        QRectF(srcAt.x() / twipsPerPicX, srcAt.y() / twipsPerPicY, sw / twipsPerPicX, sh / twipsPerPicY)
            .normalized();
    if (target.isEmpty() || source.isEmpty())
        return true;
    drawPicture(target, picture, source, flipX, flipY);
    return true;
}

// --- pages and documents

bool Surface::ensureDocument() {
    // A job cut by a page that could not be started draws nothing more until it ends.
    if (cut_)
        return false;
    if (docOpen_)
        return true;
    lastError_.clear();
    if (!startDocument()) {
        if (lastError_.isEmpty())
            setError(QStringLiteral("Drucker nicht bereit"));
        endJob();
        return false;
    }
    docOpen_ = true;
    docTurn_ = OnePrint::turn();
    page_ = 1;
    if (!startPage()) {
        cutJob();
        return false;
    }
    return true;
}

void Surface::cutJob() {
    // The job cannot be whole any more: it goes now, and its end says why.
    if (lastError_.isEmpty())
        setError(QStringLiteral("Die Seite %1 konnte nicht begonnen werden.").arg(page_));
    abortDocument();
    cut_ = true;
}

void Surface::setProgramName(const QString& name) {
    programName() = name;
}

QString Surface::jobTitle() const {
    if (docName_.isEmpty() || programName().isEmpty())
        return docName_.isEmpty() ? programName() : docName_;
    return programName() + QStringLiteral(" – ") + docName_;
}

void Surface::endJob() {
    jobEnded();
    if (!paged())
        return;
    docName_.clear();
    mode_ = ScaleMode::Twip;
    left_ = top_ = userWidth_ = userHeight_ = 0;
    cur_ = QPointF();
    font_ = FontSpec();
    fontTransparent_ = true;
    foreColor_ = 0;
    backColor_ = 0xFFFFFF;
    fillColor_ = 0;
    fillStyle_ = FillTransparent;
    drawWidth_ = 1;
    drawStyle_ = 0;
    drawMode_ = 13;
}

void Surface::cls() {
    if ((docOpen_ || !paged()) && ensureDocument())
        clear(colorFromNumber(backColor_));
    cur_ = originTwips();
}

bool Surface::newPage() {
    if (!ensureDocument())
        return false;
    bool ok = finishPage();
    ++page_;
    cur_ = originTwips();
    if (!startPage()) {
        cutJob();
        return false;
    }
    return ok;
}

bool Surface::endDoc() {
    cur_ = originTwips();
    bool ok = !cut_;
    if (docOpen_ && !cut_) {
        ok = finishPage();
        ok = finishDocument() && ok;
    }
    cut_ = false;
    docOpen_ = false;
    page_ = 1;
    endJob();
    return ok;
}

void Surface::killDoc() {
    if (docOpen_ && !cut_)
        abortDocument();
    cut_ = false;
    docOpen_ = false;
    page_ = 1;
    cur_ = originTwips();
    endJob();
}

} // namespace plat::print

#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace plat::print {

// The old coordinate units; the numbers are those stored in forms and settings.
enum class ScaleMode : int {
    User = 0,
    Twip = 1,
    Point = 2,
    Pixel = 3,
    Character = 4,
    Inch = 5,
    Millimeter = 6,
    Centimeter = 7,
};

// FillStyle values: 0 solid, 1 transparent (the default), 2..7 hatches.
enum FillStyleValue : int { FillSolid = 0, FillTransparent = 1 };

// One item of a Print statement. Text is implicit, so print({"Name", PrintItem::tab(20), name}).
class PrintItem {
public:
    enum class Kind { Text, Tab, Spc, Comma, Semicolon };

    PrintItem(const QString& text) : kind_(Kind::Text), text_(text) {}
    PrintItem(const char* text) : kind_(Kind::Text), text_(QString::fromUtf8(text)) {}
    // Tab(n): column n (1 is the first) in average character widths of the current font.
    static PrintItem tab(int column) { return PrintItem(Kind::Tab, column); }
    // Spc(n): n blanks.
    static PrintItem spc(int count) { return PrintItem(Kind::Spc, count); }
    // "," moves to the next print zone of 14 columns; as the last item it keeps the line.
    static PrintItem comma() { return PrintItem(Kind::Comma, 0); }
    // ";" puts nothing between items; as the last item it keeps the line.
    static PrintItem semicolon() { return PrintItem(Kind::Semicolon, 0); }

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    int count() const { return count_; }

private:
    PrintItem(Kind kind, int count) : kind_(kind), count_(count) {}
    Kind kind_;
    QString text_;
    int count_ = 0;
};

// A point of Line, Circle and PSet; step = relative to CurrentX/CurrentY.
struct Pt {
    double x = 0;
    double y = 0;
    bool step = false;
};
inline Pt Step(double x, double y) {
    return Pt{x, y, true};
}

// The B and BF flags of Line.
enum class Box { None, B, BF };

// Font as the drawing calls see it. The name is kept as given; fontconfig picks the look.
struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool operator==(const FontSpec&) const = default;
};

// Pen as handed to a back-end: colour, width in twips (0 = thinnest), DrawStyle, DrawMode.
struct PenSpec {
    QColor color;
    double width = 0;
    int style = 0;
    int mode = 13;
};

// Fill as handed to a back-end; style FillTransparent means no fill.
struct FillSpec {
    QColor color;
    int style = FillTransparent;
};

// The old 32-bit colour numbers: red + 256 green + 65536 blue; negative = system colour.
QColor colorFromNumber(qint64 number);
qint64 numberFromColor(const QColor& color);

// The printer model of the old platform on one drawing surface: scales in twips or user
// units, a current position, a font, Print with ; , Tab and Spc, lines, circles, points
// and pictures, pages. Positions passed in and out are in the current scale; back-ends
// receive twips from the top left of the drawing area.
class Surface {
public:
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Outer size (paper or control) in twips, as the old Width and Height.
    double width() const;
    double height() const;
    // Page number of the document being drawn, 1 for the first page.
    int page() const { return page_; }
    // Whether a document has been started and not yet ended.
    bool inDocument() const { return docOpen_; }
    // Text of the last failure of the device, empty when the last call succeeded.
    QString lastError() const { return lastError_; }
    // The turn of the windows (OnePrint) the print running on this surface began in; -1 when
    // none runs.
    virtual int printTurn() const { return docOpen_ ? docTurn_ : -1; }

    // --- scale
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode mode);
    double scaleLeft() const { return left_; }
    double scaleTop() const { return top_; }
    double scaleWidth() const;
    double scaleHeight() const;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // Scale (x1, y1)-(x2, y2): user scale with these corners (mirrored when x2 < x1 or y2 < y1).
    void scale(double x1, double y1, double x2, double y2);
    // Scale without arguments: back to twips.
    void scale();
    // ScaleX/ScaleY: a length converted between units (User means the current user scale).
    double scaleX(double value, ScaleMode from, ScaleMode to) const;
    double scaleY(double value, ScaleMode from, ScaleMode to) const;

    // --- position
    // The position is kept on the paper: a new scale leaves it where it is and only reads
    // it in the new units.
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    // --- font
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }
    QString fontName() const { return font_.name; }
    double fontSize() const { return font_.size; }
    bool fontBold() const { return font_.bold; }
    bool fontItalic() const { return font_.italic; }
    bool fontUnderline() const { return font_.underline; }
    bool fontStrikethru() const { return font_.strikethru; }
    bool fontTransparent() const { return fontTransparent_; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double size);
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    void setFontUnderline(bool on) { font_.underline = on; }
    void setFontStrikethru(bool on) { font_.strikethru = on; }
    void setFontTransparent(bool on) { fontTransparent_ = on; }

    // --- colours and pens (old colour numbers)
    qint64 foreColor() const { return foreColor_; }
    qint64 backColor() const { return backColor_; }
    qint64 fillColor() const { return fillColor_; }
    int fillStyle() const { return fillStyle_; }
    int drawWidth() const { return drawWidth_; }
    int drawStyle() const { return drawStyle_; }
    int drawMode() const { return drawMode_; }
    void setForeColor(qint64 c) { foreColor_ = c; }
    void setBackColor(qint64 c) { backColor_ = c; }
    void setFillColor(qint64 c) { fillColor_ = c; }
    void setFillStyle(int s) { fillStyle_ = s; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    void setDrawStyle(int s) { drawStyle_ = s; }
    void setDrawMode(int m) { drawMode_ = m; }

    // Whether Print starts a new page by itself when a line no longer fits (printers).
    bool autoNewPage() const { return autoNewPage_; }
    void setAutoNewPage(bool on) { autoNewPage_ = on; }

    // --- text
    // Print items; without a trailing ; or , the position moves to the next line.
    void print(std::initializer_list<PrintItem> items);
    void print(const std::vector<PrintItem>& items);
    // Print with no items: an empty line.
    void print();
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;

    // --- graphics
    // Line (from)-(to): from absent = Line -(to), starting at CurrentX/CurrentY.
    void line(std::optional<Pt> from, Pt to, std::optional<qint64> color = {}, Box box = Box::None);
    void line(Pt from, Pt to, Box box) { line(from, to, std::nullopt, box); }
    // Circle: radius in horizontal units; start/end in radians (negative = line to centre);
    // aspect = height / width.
    void circle(Pt center, double radius, std::optional<qint64> color = {}, std::optional<double> start = {},
                std::optional<double> end = {}, double aspect = 1.0);
    void pset(Pt at, std::optional<qint64> color = {});
    // PaintPicture picture, x1, y1, [w1, h1, x2, y2, w2, h2]: destination and source in the
    // current scale; missing sizes take the picture's own size. False for an empty picture.
    bool paintPicture(const QImage& picture, double x1, double y1, std::optional<double> w1 = {},
                      std::optional<double> h1 = {}, std::optional<double> x2 = {},
                      std::optional<double> y2 = {}, std::optional<double> w2 = {},
                      std::optional<double> h2 = {});

    // --- pages and documents
    // The name of the program whose prints these are ("Velmora"), set once at its start.
    static void setProgramName(const QString& name);
    // What the next document is ("Etiketten"), given before it is drawn; its job ends it.
    void setDocName(const QString& name) { docName_ = name; }
    // The title of the document's job, naming the program and the document
    // ("Velmora – Etiketten"): what a printer's queue shows.
    QString jobTitle() const;
    // Cls: clears the drawing area with BackColor (pictures and forms; on paper it starts no
    // document). Cls, NewPage, EndDoc and an automatic new page put the position at 0, 0 of
    // the scale (the drawing area's edge where that lies off the area).
    void cls();
    // NewPage: ends the page; the next drawing is on page + 1. A page that cannot be started
    // (a failed write, a full disk) cuts the job: it is dropped at once, lastError() says why,
    // every drawing call does nothing until EndDoc, and EndDoc fails with that error.
    bool newPage();
    // EndDoc: ends the document and hands it on (printer, file); Page starts at 1 again.
    bool endDoc();
    // KillDoc: drops the document being drawn.
    void killDoc();
    // A printer's job ends with EndDoc, KillDoc or a document that fails to start: then the
    // scale, position, font and colours go back to the printer's own (twips from the top
    // left corner), so no job inherits another's. Pictures and forms keep theirs.

    // Conversions between the current scale and twips of the drawing area.
    QPointF toTwips(double x, double y) const;
    QPointF fromTwips(QPointF twips) const;
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;

    // A picture's own size in twips (its resolution, 96 dpi when it has none).
    static QSizeF pictureTwips(const QImage& picture);

protected:
    Surface();

    // --- back-end hooks, all in twips from the top left of the drawing area
    // Size of the whole paper or control.
    virtual QSizeF outerTwips() const = 0;
    // Size of the drawing area (printable area, client area).
    virtual QSizeF areaTwips() const = 0;
    virtual double twipsPerPixel() const { return 15.0; }
    // Printers and files have pages and documents; a picture or form is drawn on at once.
    virtual bool paged() const { return true; }
    virtual bool startDocument() { return true; }
    virtual bool startPage() { return true; }
    virtual bool finishPage() { return true; }
    virtual bool finishDocument() { return true; }
    virtual void abortDocument() {}
    // The job is over, printed, cut or never started (also an EndDoc with nothing drawn).
    virtual void jobEnded() {}
    virtual void clear(const QColor& back) = 0;
    virtual void drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                          std::optional<QColor> back) = 0;
    virtual void drawLine(QPointF from, QPointF to, const PenSpec& pen) = 0;
    virtual void drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) = 0;
    // Ellipse or arc in bounds; angles in radians counter-clockwise from 3 o'clock;
    // full = whole ellipse; pie = lines to the centre on the sides the flags say.
    virtual void drawEllipse(const QRectF& bounds, bool full, double start, double end, bool pieStart,
                             bool pieEnd, const PenSpec& pen, const FillSpec& fill) = 0;
    virtual void drawPoint(QPointF at, const PenSpec& pen) = 0;
    // Picture part source (in picture pixels) into target; flips when the sizes say so.
    virtual void drawPicture(const QRectF& target, const QImage& picture, const QRectF& source, bool flipX,
                             bool flipY) = 0;
    // Text metrics in twips.
    virtual double measureText(const QString& text, const FontSpec& font) const = 0;
    virtual double lineHeight(const FontSpec& font) const = 0;
    virtual double averageCharWidth(const FontSpec& font) const = 0;

    void setError(const QString& text) { lastError_ = text; }

private:
    bool ensureDocument();
    void cutJob();
    void endJob();
    void newLine();
    void printText(const QString& text);
    PenSpec pen(std::optional<qint64> color) const;
    FillSpec fill() const;
    QPointF resolve(Pt p) const;
    double twipsToUnits(double twips, ScaleMode to, bool horizontal) const;
    double unitsToTwips(double value, ScaleMode from, bool horizontal) const;
    QPointF originTwips() const;
    double lineStartTwips() const;

    ScaleMode mode_ = ScaleMode::Twip;
    double left_ = 0, top_ = 0, userWidth_ = 0, userHeight_ = 0;
    QPointF cur_; // twips
    FontSpec font_;
    bool fontTransparent_ = true;
    qint64 foreColor_ = 0, backColor_ = 0xFFFFFF, fillColor_ = 0;
    int fillStyle_ = FillTransparent, drawWidth_ = 1, drawStyle_ = 0, drawMode_ = 13;
    bool autoNewPage_ = false;
    int page_ = 1;
    bool docOpen_ = false;
    int docTurn_ = 0;
    bool cut_ = false; // a page could not be started
    QString docName_;
    QString lastError_;
};

} // namespace plat::print

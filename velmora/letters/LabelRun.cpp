#include "velmora/letters/LabelRun.h"

#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/print/Printer.h"
#include "platform/print/Surface.h"
#include "velmora/core/RecordToFieldArray.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelLines.h"
#include "velmora/labels/etiquet.h"
#include "velmora/letters/ListRunMode.h"
#include "velmora/letters/ListWindowActions.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/letters/malaview.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <limits>
#include <optional>

namespace velmora {

using namespace plat::forms;
using plat::print::Pt;
using plat::print::Step;
using plat::print::Surface;

namespace {

constexpr double TwipsPerCm = 567;

// Reads the label window's controls by name; a missing one reads as empty.
struct Layout {
    Form& w;
    QString text(const char* name, int index = -1) const {
        Control* c = w.control(QString::fromLatin1(name), index);
        if (!c)
            return {};
        if (auto* combo = dynamic_cast<ComboBox*>(c))
            return combo->text();
        if (auto* label = dynamic_cast<Label*>(c))
            return label->caption();
        return c->get(QStringLiteral("Text")).toString();
    }
    bool on(const char* name) const {
        Control* c = w.control(QString::fromLatin1(name));
        return c && c->get(QStringLiteral("Value")).toInt() == 1;
    }
    bool nonZero(const char* name) const {
        Control* c = w.control(QString::fromLatin1(name));
        return c && c->get(QStringLiteral("Value")).toInt() != 0;
    }
    qint64 colour(const char* name) const {
        Control* c = w.control(QString::fromLatin1(name));
        return c ? c->backColor() : 0;
    }
    // A number in the user's way of writing (font sizes, the note distance); none when the
    // text is no number.
    std::optional<double> number(const char* name) const {
        bool ok = false;
        const double v = text(name).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
};

// The engine state of one run.
struct Grid {
    int LabelWidth = 0, LabelHeight = 0, SheetLeftMargin = 0, SheetTopMargin = 0, TextOffsetX = 0,
        TextOffsetY = 0, ColumnGap = 0, RowGap = 0, LinePitch = 0, ColumnHeightTwips = 0;
    int LabelX = 0, LabelY = 0;
    int PageColumn = 0, ColumnCounter = 1, ColumnAtLastBreak = 1, ColumnsCompleted = 0, PageNumber = 1;
};

struct Progress {
    Label* column = nullptr; // "Colunas:" value
    Label* item = nullptr;
    Label* page = nullptr;
    std::vector<Label*> shown;
};

void setFont(Surface& s, const QString& name, std::optional<double> size, bool bold, bool italic) {
    if (!name.isEmpty())
        s.setFontName(name);
    if (size && *size > 0)
        s.setFontSize(*size);
    s.setFontBold(bold);
    s.setFontItalic(italic);
}

void textLook(Surface& s, const Layout& l) {
    s.setForeColor(l.colour("Campoforecolor"));
    setFont(s, l.text("Text8"), l.number("Text7"), l.nonZero("Check1"), l.nonZero("Check2"));
}

void drawLabel(Surface& s, const Layout& l, const Grid& g, const LabelLines::Fields& f,
               const QString& picture) {
    const double x = g.LabelX, y = g.LabelY, w = g.LabelWidth, h = g.LabelHeight;
    const qint64 border = l.colour("bordercolor");
    if (l.on("Check4")) {
        s.line(Pt{x, y}, Step(0, h), border);
        s.line(Pt{x + w, y}, Step(0, h), border);
        s.line(Pt{x, y}, Step(w, 0), border);
        s.line(Pt{x, y + h}, Step(w, 0), border);
    }
    if (l.on("Check3"))
        s.line(Pt{x, y + h}, Step(w + 19.1 * TwipsPerCm, 0), border);
    textLook(s, l);
    const QString phone = l.text("Text10"), mobile = l.text("Text15");
    for (int i = 0; i <= 4; ++i) {
        s.setCurrentX(x + g.TextOffsetX);
        s.setCurrentY(y + i * g.LinePitch + g.TextOffsetY);
        s.print({LabelLines::text(l.text("Combo1", i), f, phone, mobile)});
    }
    if (l.on("Check7") && !picture.isEmpty() && QFileInfo(picture).isFile()) {
        const QImage image(picture);
        const double side = LabelRun::value(l.text("Label33")) - 200;
        if (!image.isNull() && side > 0)
            s.paintPicture(image, x + g.TextOffsetX + w - LabelRun::value(l.text("Label32")),
                           y + g.TextOffsetY + LabelRun::value(l.text("Label34")), side, side);
    }
    if (l.on("Check5")) {
        const double base = y + 5 * g.LinePitch + g.TextOffsetY;
        s.setCurrentX(x + g.TextOffsetX);
        if (auto extra = l.number("Text13"))
            s.setCurrentY(*extra + base);
        const qint64 note = l.colour("Infoforecolor");
        s.setForeColor(note);
        setFont(s, l.text("InfoFontname"), l.number("InfoFontsize"), l.nonZero("Check10"),
                l.nonZero("Check20"));
        s.print({f[18]});
        if (l.on("Check6"))
            s.line(Pt{x, base + 50}, Step(w, 0), note);
    }
}

int leadingInt(const QString& text) {
    return int(std::trunc(LabelRun::value(text)));
}

} // namespace

double LabelRun::value(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

bool LabelRun::toTwips(const QString& cm, int& twips) {
    const double t = std::nearbyint(value(cm) * TwipsPerCm);
    if (t > std::numeric_limits<int>::max() || t < std::numeric_limits<int>::min())
        return false;
    twips = int(t);
    return true;
}

bool LabelRun::run(malaview& view, List which, Output output) {
    auto& app = Application::current();
    Velmora& vmState = vm();
    const bool print = output == Output::Printer;
    Layout l{app.get<etiquet>()};

    Grid g;
    struct Cm {
        const char* box;
        int* to;
    };
    const Cm lengths[] = {{"Text1", &g.LabelWidth},      {"Text2", &g.LabelHeight},
                          {"Text5", &g.SheetLeftMargin}, {"Text6", &g.SheetTopMargin},
                          {"Text3", &g.TextOffsetX},     {"Text4", &g.TextOffsetY},
                          {"disver", &g.ColumnGap},      {"dishor", &g.RowGap}};
    for (const Cm& c : lengths)
        if (!toTwips(l.text(c.box), *c.to)) {
            MsgBox(
                QStringLiteral("Die Etiketteneinstellung enthält ein Maß, das nicht gedruckt werden kann."),
                vbOKOnly + vbExclamation);
            return false;
        }

    Surface& s = print ? plat::print::Printer() : view.surface();
    if (print) {
        s.setScaleMode(plat::print::ScaleMode::Twip);
        s.print(); // starts the job
        if (!s.inDocument()) {
            MsgBox(QStringLiteral("Es ist kein Drucker bereit. Die Etiketten wurden nicht gedruckt."),
                   vbOKOnly + vbExclamation);
            return false;
        }
    }

    Form& listWindow = which == List::SerialLetters ? static_cast<Form&>(app.get<mala>()) : app.get<malasp>();
    auto& list = listWindow.ctl<ListBox>(QStringLiteral("Schnelleauswahlliste"));
    Progress progress{&listWindow.ctl<Label>(QStringLiteral("Label5")),
                      &listWindow.ctl<Label>(QStringLiteral("Label17")),
                      &listWindow.ctl<Label>(QStringLiteral("Label15")),
                      {}};
    for (const char* n : {"Label18", "Label5", "Label19", "Label17", "Label15", "Label16"})
        if (print ||
            (QLatin1String(n) != QLatin1String("Label15") && QLatin1String(n) != QLatin1String("Label16")))
            progress.shown.push_back(&listWindow.ctl<Label>(QString::fromLatin1(n)));

    // Where the entries come from: the serial-letter lines are rows of the main set, the
    // birthday lines rows of the whole table.
    plat::db::Recordset source;
    if (which == List::SerialLetters && vmState.AddressRs.isOpen()) {
        if (auto c = vmState.AddressRs.clone())
            source = c.value();
    } else if (which == List::Birthdays && vmState.AddressDb.isOpen()) {
        if (auto t = vmState.AddressDb.openRecordset(vmState.AddressTableName))
            source = t.value();
    }

    view.setRunning(true);
    ListRunMode::EnterRunMode();
    for (Label* label : progress.shown)
        label->setVisible(true);
    view.Label3.setCaption(QString());
    view.Label3.refresh();
    view.Command2.setVisible(!print);
    if (!print)
        s.cls();

    // The range, read once.
    const int start = std::max(0, leadingInt(view.Text1.text()));
    const int limit = leadingInt(view.Text2.text());

    // Column height in cm; a count that is no number keeps the last run's height.
    if (auto rows = l.number("colunas"))
        vmState.LabelColumnHeight = value(l.text("Text6")) + *rows * value(l.text("Text2")) +
                                    value(l.text("dishor")) * value(QString::number(*rows - 1));
    const double columnHeight = vmState.LabelColumnHeight;
    g.ColumnHeightTwips = int(std::nearbyint(columnHeight * TwipsPerCm));
    g.LinePitch = int(std::nearbyint(value(l.text("tabh")) * TwipsPerCm / (3 * 3.1415927)));
    progress.column->setCaption(QStringLiteral("1"));
    progress.column->refresh();
    if (print) {
        progress.page->setCaption(QStringLiteral("1"));
        progress.page->refresh();
    } else {
        view.Label1.setCaption(QStringLiteral("1"));
        view.Label1.refresh();
    }

    int placed = 0;
    for (int entry = 1;; ++entry) {
        app.doEvents();
        if (view.Label3.caption() == QLatin1String("STOP")) {
            if (print)
                view.Label3.setCaption(QString());
            break;
        }
        if (entry > list.listCount() - start)
            break;
        if (limit > 0 && entry > limit)
            break;
        if (print)
            progress.item->setCaption(QString::number(entry));
        const int position = entry + start - 1;
        list.setListIndex(position);

        // The entry of the line by its running number; a line without one prints nothing.
        LabelLines::Fields fields;
        QString picture;
        const qint64 number = list.itemData(position);
        if (!source.isOpen() || !source.findFirst(QStringLiteral("[Laufendenummer] = %1").arg(number)) ||
            source.noMatch() || !RecordToFieldArray(source, fields))
            continue;
        picture = source.text(QStringLiteral("Telex"));
        vmState.CurrentRecordFields = fields;

        if (print) {
            s.setForeColor(l.colour("Campoforecolor"));
            setFont(s, l.text("Text8"), 8, l.nonZero("Check1"), l.nonZero("Check2"));
        }
        const int k = ++placed;
        g.LabelX = g.SheetLeftMargin + g.PageColumn * g.LabelWidth + g.PageColumn * g.ColumnGap;
        g.LabelY =
            int(std::nearbyint(double(g.SheetTopMargin) * g.ColumnCounter + double(k - 1) * g.LabelHeight +
                               double(k - g.ColumnCounter) * g.RowGap));
        if (!(g.LabelY / TwipsPerCm < g.ColumnAtLastBreak * columnHeight - 0.9)) {
            if (g.LabelY / TwipsPerCm >= g.ColumnCounter * columnHeight - 0.9) {
                ++g.PageColumn;
                if (leadingInt(l.text("Quantidade")) == g.PageColumn) {
                    if (print) {
                        s.newPage();
                        s.print();
                    } else {
                        s.cls();
                    }
                    ++g.PageNumber;
                    g.PageColumn = 0;
                }
                g.ColumnAtLastBreak = g.ColumnCounter;
                if (print) {
                    progress.page->setCaption(QString::number(g.PageNumber));
                    progress.page->refresh();
                }
                view.Label1.setCaption(QString::number(g.PageNumber));
                if (!print)
                    view.Label1.refresh();
            }
            if (g.ColumnAtLastBreak == g.ColumnsCompleted + 1)
                ++g.ColumnsCompleted;
            if (g.ColumnCounter == g.ColumnsCompleted) {
                if (print)
                    progress.column->setCaption(QString::number(g.ColumnCounter + 1));
                ++g.ColumnCounter;
            }
            g.LabelX = g.SheetLeftMargin + g.PageColumn * g.LabelWidth + g.PageColumn * g.ColumnGap;
            g.LabelY = int(std::nearbyint(double(g.SheetTopMargin) + double(k - 1) * g.LabelHeight +
                                          double(k - g.ColumnCounter) * g.RowGap -
                                          double(g.ColumnHeightTwips) * g.ColumnsCompleted +
                                          double(g.SheetTopMargin) * g.ColumnsCompleted));
        }
        if (!print) {
            // The sheet's outline, at real size.
            const double sw = value(l.text("Text14")) * TwipsPerCm, sh = value(l.text("Text11")) * TwipsPerCm;
            const qint64 red = 255;
            s.line(Pt{0, 0}, Step(0, sh), red);
            s.line(Pt{sw, 0}, Step(0, sh), red);
            s.line(Pt{0, 0}, Step(sw, 0), red);
            s.line(Pt{0, sh}, Step(sw, 0), red);
        }
        drawLabel(s, l, g, fields, picture);
        s.setForeColor(0);
        setFont(s, l.text("Text8"), l.number("Text7"), l.nonZero("Check1"), l.nonZero("Check2"));
    }
    if (print)
        s.endDoc();
    source.close();

    for (Label* label : progress.shown)
        label->setVisible(false);
    view.Command2.setVisible(false);
    ListRunMode::LeaveRunMode();
    view.setRunning(false);
    // The main window and its record set agree again on the entry shown before the run.
    ListWindowActions::showMainEntryAgain();
    return true;
}

} // namespace velmora

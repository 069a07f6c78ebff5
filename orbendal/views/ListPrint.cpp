#include "orbendal/views/ListPrint.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/DayLists.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/malaview.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/JobWindows.h"
#include "platform/print/Printer.h"

namespace orbendal {

using namespace plat::forms;
using plat::print::PrintItem;

namespace {

constexpr qint32 PrintNoticeColour = 0x000080; // red 128
constexpr double TwipsPerCm = 567;

// The extra fields printed under the note, left and right column.
constexpr int ExtraRows[5][2] = {{5, 8}, {4, 9}, {14, 10}, {15, 7}, {16, 12}};

struct ListJob {
    Form& window;
    ListBox& list;
    Label& mark;
    const char* running;
    std::vector<Control*> buttons; // off while the job runs
};

ListJob jobFor(ListPrint::Mode mode) {
    auto& app = Application::current();
    if (mode == ListPrint::Mode::MonthList) {
        auto& m = app.get<malasp>();
        return {m, m.Schnelleauswahlliste, m.Label2, "Drucken...", {&m.Command3D2}};
    }
    auto& m = app.get<mala>();
    return {m, m.Schnelleauswahlliste, m.Label2, mala::PrintingMark, {&m.Command3D3, &m.Command3D2}};
}

// Opens line i's day as a click on it does, also when the line is selected already or the
// list is locked for the job (a locked list only marks the line). False when a locked list's
// line could not be shown: the main window still shows the day before.
bool openLine(ListBox& list, int i) {
    const bool clicks = list.enabled() && list.listIndex() != i;
    list.setListIndex(i);
    return clicks || DayLists::openSelected(list);
}

// A day opened for editing during a job ends it: the job would move the main window away
// from the day being edited.
bool editBegun() {
    return om().DayEditMode;
}

// A job ends at its stop, with its list emptied or an edit begun, and when the file its list
// was read from is left (file: the fileTurn() at its start).
bool jobEnds(const Label& mark, const ListBox& list, quint64 file) {
    return mark.caption() == QLatin1String("STOP") || list.listCount() == 0 || editBegun() ||
           om().fileTurn() != file;
}

// Why a print stopped before its last page.
void sayCutBy(const QString& why) {
    MsgBox(JobWindows::cutWords(why), vbExclamation, QStringLiteral("Drucken"));
}

void sayCut() {
    sayCutBy(QStringLiteral("die Datenbank wurde geschlossen"));
}

// The scale of a page: its origin at the margins, in twips.
void placeAtMargins(plat::print::Surface& s, const ListPrint::PageSettings& p) {
    const double x = p.leftCm * TwipsPerCm;
    const double y = p.topCm * TwipsPerCm;
    s.scale(-x, -y, s.width() - x, s.height() - y);
    s.setCurrentX(0);
    s.setCurrentY(0);
}

void applyFont(plat::print::Surface& s, const ListPrint::PageSettings& p) {
    s.setFont(p.font);
    s.setForeColor(p.color);
}

} // namespace

double ListPrint::leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.'))
        for (++i; i < t.size() && t[i].isDigit();)
            ++i;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

ListPrint::PageSettings ListPrint::pageSettings() {
    PageSettings p;
    p.font.name = QStringLiteral("MS Sans Serif");
    p.font.size = 10;
    auto& app = Application::current();
    if (!app.registry().byName(QStringLiteral("Form6")))
        return p;
    Form* f = app.byName(QStringLiteral("Form6"));
    if (!f)
        return p;
    p.font.name = f->get(QStringLiteral("FontName")).toString();
    p.font.size = f->get(QStringLiteral("FontSize")).toDouble();
    p.font.bold = f->get(QStringLiteral("FontBold")).toBool();
    p.font.italic = f->get(QStringLiteral("FontItalic")).toBool();
    p.color = f->get(QStringLiteral("ForeColor")).toLongLong();
    if (Control* c = f->control(QStringLiteral("Text2")))
        p.leftCm = leadingNumber(c->get(QStringLiteral("Text")).toString());
    if (Control* c = f->control(QStringLiteral("Text3")))
        p.topCm = leadingNumber(c->get(QStringLiteral("Text")).toString());
    if (Control* c = f->control(QStringLiteral("Check1")))
        p.short_ = c->get(QStringLiteral("Value")).toInt() == 1;
    return p;
}

void ListPrint::page(plat::print::Surface& s, Hauptmaske& w, const PageSettings& p, Mode mode) {
    if (mode != Mode::Preview)
        s.print();
    if (mode != Mode::MonthList || !p.short_) {
        s.print({w.Feld(13).text(), PrintItem::tab(20), w.Feld(17).text(), PrintItem::tab(50),
                 w.Feld(11).text()});
        s.print();
    }
    s.print({w.Feld(1).text()});
    s.print();
    s.print({w.Bemerkung.text()});
    if (p.short_)
        return;
    for (const auto& row : ExtraRows)
        s.print({w.Feld(row[0]).text(), PrintItem::tab(60), w.Feld(row[1]).text()});
}

bool ListPrint::confirm(const QString& count) {
    const QChar CR(13);
    const QString question = QStringLiteral("Sollen ") + count +
                             QStringLiteral(" Einträge gedruckt werden ?") + CR + QStringLiteral(" ") + CR;
    return MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("Drucken")) == vbYes;
}

bool ListPrint::print(Mode mode) {
    auto& app = Application::current();
    ListJob job = jobFor(mode);
    Hauptmaske& w = app.get<Hauptmaske>();
    auto& printer = plat::print::Printer();
    printer.setDocName(mode == Mode::MonthList ? QStringLiteral("Monatsliste")
                                               : QStringLiteral("Gesamtliste"));
    job.mark.setCaption(QString::fromLatin1(job.running));
    job.list.setEnabled(false);
    for (Control* b : job.buttons)
        b->setEnabled(false);
    bool failed = false;
    QString failure;
    const quint64 file = om().fileTurn();
    // The pages come from the main window as the list opens each line there.
    const JobWindows windows{&job.window, &w};
    bool lastDrawn = false;
    bool unread = false;
    for (int n = 1;; ++n) {
        app.doEvents();
        if (windows.closed() || jobEnds(job.mark, job.list, file))
            break;
        // A line whose day cannot be shown (another program holds the file) would print the
        // day shown before once more.
        if (!openLine(job.list, n - 1)) {
            unread = true;
            break;
        }
        auto& notice = app.get<Message>();
        notice.label1.setForeColor(PrintNoticeColour);
        notice.label1.setCaption(mode == Mode::MonthList
                                     ? QStringLiteral(" Seite  %1 wird gedruckt...").arg(n)
                                     : QStringLiteral(" Seit wird gedruckt... %1...").arg(n));
        notice.Command1.setVisible(true);
        notice.showAside();
        notice.cls();
        if (n >= job.list.listCount()) {
            job.mark.setCaption(QStringLiteral("STOP"));
            lastDrawn = true;
        }
        const PageSettings p = pageSettings();
        if (n > 1)
            printer.newPage();
        applyFont(printer, p);
        placeAtMargins(printer, p);
        page(printer, w, p, mode);
        if (!printer.lastError().isEmpty()) {
            failed = true;
            failure = printer.lastError();
            break;
        }
    }
    // The file or a window of the job left before the last page: the part is no list of
    // that file, or its pages after the close would repeat the day shown at the close.
    const bool left = om().fileTurn() != file;
    const bool cut = !failed && !lastDrawn && (left || windows.closed() || unread);
    if (failed || cut) {
        printer.killDoc();
    } else if (!printer.endDoc() || !printer.lastError().isEmpty()) {
        failed = true;
        failure = printer.lastError();
    }
    // The program ended meanwhile: its windows are gone, the job's end is still said.
    if (app.ended()) {
        if (cut && left)
            sayCut();
        return !failed && !cut;
    }
    job.mark.setCaption(QString());
    // The day of the last page, now with its number and picture; an edit begun meanwhile
    // keeps its own day and the lists locked.
    if (mode == Mode::OverallList && !editBegun())
        DayEntryTransfer::ShowCurrentEntry(w);
    job.list.setEnabled(!editBegun());
    for (Control* b : job.buttons)
        b->setEnabled(!editBegun());
    // The notice goes with its job, printed or not: it has no title bar and no button left.
    if (auto* notice = app.peek<Message>())
        notice->unload();
    if (failed)
        MsgBox(QStringLiteral("Die Liste konnte nicht gedruckt werden: ") +
                   (failure.isEmpty() ? QStringLiteral("Der Druckauftrag wurde abgelehnt.") : failure),
               vbExclamation, QStringLiteral("Drucken"));
    else if (cut && left)
        sayCut();
    else if (cut)
        sayCutBy(unread ? QStringLiteral("ein Tag der Liste konnte nicht gelesen werden")
                        : QStringLiteral("die Liste wurde geschlossen"));
    return !failed && !cut;
}

void ListPrint::preview(malaview& v) {
    auto& app = Application::current();
    auto& m = app.get<mala>();
    Hauptmaske& w = app.get<Hauptmaske>();
    auto& surface = v.surface();
    surface.setScaleMode(plat::print::ScaleMode::Twip);
    v.Command1.setEnabled(false);
    const quint64 file = om().fileTurn();
    bool lastDrawn = false;
    for (int n = 1;; ++n) {
        app.doEvents();
        if (v.unloaded() || jobEnds(v.Label3, m.Schnelleauswahlliste, file))
            break;
        v.Label2.setCaption(QString::number(n));
        v.Label2.refresh();
        openLine(m.Schnelleauswahlliste, n - 1);
        if (n >= m.Schnelleauswahlliste.listCount()) {
            v.Label3.setCaption(QStringLiteral("STOP"));
            lastDrawn = true;
        }
        const PageSettings p = pageSettings();
        applyFont(surface, p);
        placeAtMargins(surface, p);
        surface.cls();
        page(surface, w, p, Mode::Preview);
        v.refresh();
    }
    if (v.unloaded())
        return;
    v.Label3.setCaption(QString());
    v.Command2.setVisible(false);
    v.Command3.setVisible(true);
    v.Command1.setEnabled(true);
    // The file left before the last page: the page shown is no part of a list any more.
    if (!lastDrawn && om().fileTurn() != file) {
        surface.cls();
        v.refresh();
        MsgBox(QStringLiteral("Die Vorschau wurde abgebrochen: die Datenbank wurde geschlossen, bevor die "
                              "letzte Seite gezeigt war."),
               vbExclamation, QStringLiteral("Vorschau"));
    }
}

} // namespace orbendal

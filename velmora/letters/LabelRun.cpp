#include "velmora/letters/LabelRun.h"

#include "platform/forms/Application.h"
#include "platform/forms/JobWindows.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/print/Printer.h"
#include "platform/print/Surface.h"
#include "velmora/core/RecordToFieldArray.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelEngine.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/labels/etiquet.h"
#include "velmora/letters/ListRunMode.h"
#include "velmora/letters/ListWindowActions.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malasp.h"
#include "velmora/letters/malaview.h"

#include <cmath>

namespace velmora {

using namespace plat::forms;
using plat::print::Surface;

namespace {

// Where the run stands: the label's place, the column on the page, the columns so far.
struct Grid {
    double LabelX = 0, LabelY = 0;
    int PageColumn = 0, ColumnCounter = 1, ColumnAtLastBreak = 1, ColumnsCompleted = 0, PageNumber = 1;
};

struct Progress {
    Label* column = nullptr; // "Colunas:" value
    Label* item = nullptr;
    Label* page = nullptr;
    std::vector<Label*> shown;
};

int leadingInt(const QString& text) {
    return int(std::trunc(LabelRules::scan(text)));
}

} // namespace

bool LabelRun::run(malaview& view, List which, Output output) {
    auto& app = Application::current();
    Velmora& vmState = vm();
    const bool print = output == Output::Printer;
    auto& labels = app.get<etiquet>();
    const LabelLayout l = labels.layout();
    const QString sign = etiquet::decimalSign();

    const auto m = LabelEngine::metrics(l, true, nullptr);
    if (!m) {
        MsgBox(QStringLiteral("Die Etiketteneinstellung enthält ein Maß, das nicht gedruckt werden kann."),
               vbOKOnly + vbExclamation);
        return false;
    }

    Surface& s = print ? plat::print::Printer() : view.surface();
    if (print) {
        s.setDocName(QStringLiteral("Etiketten"));
        s.print(); // starts the job
        if (!s.inDocument()) {
            MsgBox(QStringLiteral("Die Etiketten wurden nicht gedruckt: ") + s.lastError(),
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
    if (auto rows = LabelRules::regional(l.text("colunas"), sign))
        vmState.LabelColumnHeight = l.scan("Text6") + *rows * l.scan("Text2") +
                                    l.scan("dishor") * LabelRules::scan(QString::number(*rows - 1));
    const double columnHeight = vmState.LabelColumnHeight;
    const double columnHeightTwips = LabelRules::twips(columnHeight).value_or(0);
    const double top = m->T;
    if (print) {
        // The preview shows its progress in its own window only.
        progress.column->setCaption(QStringLiteral("1"));
        progress.column->refresh();
        progress.page->setCaption(QStringLiteral("1"));
        progress.page->refresh();
    } else {
        view.Label1.setCaption(QStringLiteral("1"));
        view.Label1.refresh();
    }

    // A way out during the run: the windows of the run closed (the program's end closes them
    // all) or the file the entries come from left. A print closed this way is cut where it
    // stands; its stop mark comes from the close, not from the user's stop.
    const quint64 file = vmState.fileTurn();
    const JobWindows windows{&view, &listWindow};
    const auto leftBy = [&] {
        return windows.closed() || vmState.fileTurn() != file || (print && view.closing());
    };
    bool cut = false;

    Grid g;
    int placed = 0;
    for (int entry = 1;; ++entry) {
        app.doEvents();
        if (leftBy()) {
            cut = print;
            break;
        }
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
        LabelEntry label;
        const qint64 number = list.itemData(position);
        if (!source.isOpen() || !source.findFirst(QStringLiteral("[Laufendenummer] = %1").arg(number)) ||
            source.noMatch() || !RecordToFieldArray(source, label.fields))
            continue;
        label.picture = LabelEngine::pictureFile(source.text(QStringLiteral("Telex")), vmState.WorkDir);
        vmState.CurrentRecordFields = label.fields;

        if (print)
            s.setFontSize(8); // a text size that is no number prints at 8
        const int k = ++placed;
        const auto columnX = [&] { return m->L + double(g.PageColumn) * m->W + g.PageColumn * m->HG; };
        g.LabelX = columnX();
        g.LabelY = std::nearbyint(top * g.ColumnCounter + double(k - 1) * m->H +
                                  double(k - g.ColumnCounter) * m->VG);
        if (!(g.LabelY / LabelRules::TwipsPerCm < g.ColumnAtLastBreak * columnHeight - 0.9)) {
            if (g.LabelY / LabelRules::TwipsPerCm >= g.ColumnCounter * columnHeight - 0.9) {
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
            g.LabelX = columnX();
            g.LabelY = std::nearbyint(top + double(k - 1) * m->H + double(k - g.ColumnCounter) * m->VG -
                                      columnHeightTwips * g.ColumnsCompleted + top * g.ColumnsCompleted);
        }
        if (!print) {
            // The sheet's outline, at real size.
            const auto cm = [&labels](const char* box) {
                return LabelRules::scan(labels.ctl<TextBox>(QString::fromLatin1(box)).text()) *
                       LabelRules::TwipsPerCm;
            };
            LabelEngine::DrawPageOutline(s, cm("Text11"), cm("Text14"), 0);
        }
        LabelEngine::DrawLabel(s, g.LabelX, g.LabelY, l, *m, label, LabelEngine::LetterListStyle, sign);
    }
    // A job whose writes failed is not delivered: its end says why.
    bool failed = false;
    if (cut)
        s.killDoc();
    else if (print)
        failed = !s.endDoc();
    source.close();

    for (Label* label : progress.shown)
        label->setVisible(false);
    view.Command2.setVisible(false);
    ListRunMode::LeaveRunMode();
    view.setRunning(false);
    // The main window and its record set agree again on the entry shown before the run.
    ListWindowActions::showMainEntryAgain();
    if (cut)
        MsgBox(JobWindows::cutWords(vmState.fileTurn() != file
                                        ? QStringLiteral("die Datenbank wurde geschlossen")
                                        : QStringLiteral("das Fenster wurde geschlossen")),
               vbOKOnly + vbExclamation, QStringLiteral("Drucken"));
    else if (failed)
        MsgBox(QStringLiteral("Die Etiketten konnten nicht gedruckt werden: ") + s.lastError(),
               vbOKOnly + vbExclamation, QStringLiteral("Drucken"));
    return !cut && !failed;
}

} // namespace velmora

/*
 * Prints one label per entry of the open address list as a single job, filling each column
 * downwards and the columns from left to right. PrintLabels checks the layout and the column
 * height before it copies the list, opens the document and shows the progress window. The loop
 * lets window events run before each label and stops when fileTurn changes. Afterwards the job is
 * ended or dropped, the list and the progress window are closed, and only then does a message
 * appear.
 */
#include "velmora/labels/LabelListPrint.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/JobWindows.h"
#include "platform/forms/TextBox.h"
#include "platform/print/Printer.h"
#include "platform/print/Surface.h"
#include "platform/system/WinIni.h"
#include "velmora/core/RecordToFieldArray.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelEngine.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/labels/etiquet.h"
#include "velmora/settings/Message.h"

#include <cmath>

namespace velmora {

using namespace plat::forms;
using plat::print::Pt;

namespace {

// Number of labels between two redraws of the progress bar: 100 entries redraw at each label, 250
// at every tenth, so 25 times.
int progressStep(int rows) {
    return rows > 1000 ? 100 : rows > 500 ? 50 : rows > 100 ? 10 : 1;
}

} // namespace

void LabelListPrint::PrintLabels() {
    auto& app = Application::current();
    Velmora& s = vm();
    const QString sign = plat::sys::WinIni::decimalSign();
    s.DecimalSeparator = sign;
    if (Form* hm = app.loadedByName(QStringLiteral("Hauptmaske")))
        if (Control* label = hm->control(QStringLiteral("Label6")))
            label->set(QStringLiteral("Caption"), sign);

    if (!s.AddressRs.isOpen() || s.AddressRs.recordCount() <= 0)
        return;

    auto& labels = app.get<etiquet>();
    const LabelLayout l = labels.layout();
    QString error;
    const auto m = LabelEngine::metrics(l, true, &error);
    if (!m) {
        MsgBox(error, vbOKOnly + vbExclamation);
        return;
    }
    // The column's height, with its top margin, as the sheet height shows it.
    const double rows = l.scan("colunas");
    // Three labels of 3 cm with 0.1 cm gaps and no top margin make 9.2 cm; the loop takes this
    // height off once per finished column.
    const auto columnHeight =
        LabelRules::twips(l.scan("Text6") + rows * l.scan("Text2") + l.scan("dishor") * (rows - 1));
    if (!columnHeight) {
        MsgBox(QStringLiteral("Die Etiketteneinstellung ergibt eine Spalte, die zu hoch zum Drucken ist."),
               vbOKOnly + vbExclamation);
        return;
    }
    const double C = *columnHeight;
    // Text9 is read from the window, not from the layout; the column test in the loop relies on it
    // matching the column height above.
    const double sheetHeight = LabelRules::scan(labels.ctl<TextBox>(QStringLiteral("Text9")).text());
    const int columnsPerSheet = int(std::trunc(l.scan("Quantidade")));

    // The run walks a list of its own, each entry read whole from the file: the main window
    // and its set stay where the user has them, whatever is clicked or typed between the pages.
    auto list = s.AddressRs.clone();
    if (!list) {
        MsgBox(QStringLiteral("Die Etiketten wurden nicht gedruckt: %1").arg(list.message()),
               vbOKOnly + vbExclamation);
        return;
    }
    plat::db::Recordset& rs = list.value();
    const int count = rs.recordCount();

    auto& printer = plat::print::Printer();
    printer.setDocName(QStringLiteral("Etiketten"));
    printer.print(); // opens the document
    if (!printer.inDocument()) {
        MsgBox(QStringLiteral("Die Etiketten wurden nicht gedruckt: %1").arg(printer.lastError()),
               vbOKOnly + vbExclamation);
        return;
    }

    auto& notice = app.get<Message>();
    notice.label1.setCaption(QStringLiteral("Imprimindo cadastros... "));
    notice.label1.setForeColor(RGB(0, 0, 128));
    const QString drive = s.WorkDir.left(2).toUpper();
    (drive == QLatin1String("A:") || drive == QLatin1String("B:") ? notice.Image2 : notice.Image1)
        .setVisible(true);
    notice.showAside();
    notice.label1.refresh();

    rs.moveFirst();
    LabelEntry entry;
    // Entries are filled ahead: the first one here, each later one at the end of the round before
    // it.
    RecordToFieldArray(rs, entry.fields);

    const int step = progressStep(count);
    auto& bar = notice.picAusgabe.surface();
    bar.scale(0, 0, count, step);
    bar.setFillColor(RGB(0, 0, 196));
    bar.setFillStyle(plat::print::FillSolid);
    notice.picAusgabe.setVisible(true);
    notice.picAusgabe.cls();
    notice.picAusgabe.refresh();

    const quint64 file = s.fileTurn();
    bool lastDrawn = false;
    int k = 1, c = 0, n = 0, p = 0;
    for (;;) {
        // Events may close the file, so its turn is compared before the list or the progress
        // window is touched again.
        app.doEvents();
        // The file left meanwhile: the set walked and the progress window are gone.
        if (s.fileTurn() != file)
            break;
        ++n;
        if (n % step == 0) {
            bar.line(Pt{double(p), 0}, Pt{double(n), double(step)}, RGB(196, 196, 196), plat::print::Box::B);
            p = n;
            notice.picAusgabe.refresh();
        }
        if (n > count || rs.eof())
            break;
        // The label's place in one endless column made of all columns so far
        const double v = std::nearbyint(double(m->T) * k + double(n - k) * m->VG + double(n - 1) * m->H);
        // k numbers the columns over all sheets, c the column on this sheet. With three 3 cm
        // labels, 0.1 cm gaps, no top margin and a sheet height of 9.2, label 3 starts at 6.2 and
        // stays below 8.3, while label 4 at 9.3 opens column 2.
        if (v / LabelRules::TwipsPerCm >= sheetHeight * k - 0.9) {
            ++c;
            if (c == columnsPerSheet) {
                printer.newPage();
                printer.print();
                c = 0;
            }
            ++k;
            if (Form* letters = app.loadedByName(QStringLiteral("mala")))
                if (Control* column = letters->control(QStringLiteral("Label5")))
                    column->set(QStringLiteral("Caption"), QString::number(k));
        }
        const double x = m->L + double(c) * m->W + double(c) * m->HG;
        // Taking off k - 1 column heights turns the endless position into one on the sheet: with
        // the same numbers and k now 2, label 4 lies at 9.2 cm, less 9.2, so at the top.
        const double y = std::nearbyint(double(m->T) * k + double(n - k) * m->VG + double(n - 1) * m->H -
                                        double(k - 1) * C);
        // The picture name comes from the current record, so it must be read before moveNext.
        entry.picture = l.on("Check7") ? LabelEngine::pictureFile(rs.text(QStringLiteral("telex")), s.WorkDir)
                                       : QString();
        LabelEngine::DrawLabel(printer, x, y, l, *m, entry, LabelEngine::ListStyle, sign);
        rs.moveNext();
        if (!rs.eof())
            RecordToFieldArray(rs, entry.fields);
        // Remembered because events run once more after the last label: if the file is closed
        // then, the list is complete and is still sent.
        lastDrawn = n >= count || rs.eof();
    }
    // Left before the last label: the labels so far are no list of either file.
    const bool left = s.fileTurn() != file;
    const bool cut = left && !lastDrawn;
    if (cut)
        printer.killDoc();
    // A dropped job must not be ended as well, so endDoc runs only when cut is false.
    const bool sent = cut || printer.endDoc();
    rs.close();
    app.unload<Message>();
    if (cut)
        MsgBox(JobWindows::cutWords(QStringLiteral("die Datenbank wurde geschlossen")),
               vbOKOnly + vbExclamation, QStringLiteral("Drucken"));
    else if (!sent)
        MsgBox(QStringLiteral("Der Druckauftrag der Etiketten konnte nicht abgeschlossen werden. %1")
                   .arg(printer.lastError()),
               vbOKOnly + vbExclamation);
}

} // namespace velmora

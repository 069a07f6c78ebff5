/*
 * Walks the days of the open file and prints one line for each occurrence of the search text in
 * the chosen column. The search window shows the progress and stays usable, because the walk hands
 * control to its events at intervals; Label4's caption carries the run's state, and "STOP" in it
 * ends the walk. A user's stop still prints the lines written so far, while a failure, the
 * program's end or a change of file discards the whole job.
 */
#include "orbendal/search/HitListPrint.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/search/SearchText.h"
#include "orbendal/search/search.h"
#include "orbendal/settings/Message.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/Surface.h"

#include <QElapsedTimer>

#include <cmath>

namespace orbendal {

using namespace plat::forms;
using plat::print::PrintItem;

namespace {

// Colour values here hold blue in the highest byte and red in the lowest, so this is blue and not
// red.
constexpr qint32 NoticeBlue = 0xFF0000;

} // namespace

// Prints one line whose tab characters move to evenly spaced stops. Returns false when no document
// could be started or the printer reports an error.
bool HitListPrint::printLine(plat::print::Surface& printer, const QString& line) {
    const double left = printer.scaleLeft();
    const double lineStart = printer.currentY();
    // Eight average character widths of the font in use.
    printer.setCurrentX(left);
    // Tab column 9 lies eight widths from the left edge, and the semicolon keeps the position on
    // this line so it can be measured. This first output also opens the document, hence the test
    // after it.
    printer.print({PrintItem::tab(9), PrintItem::semicolon()});
    if (!printer.inDocument())
        return false;
    // The measured distance becomes the tab spacing; both coordinates are then put back, so the
    // measuring leaves no gap.
    const double stop = printer.currentX() - left;
    printer.setCurrentX(left);
    printer.setCurrentY(lineStart);
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        printer.print({parts[i], PrintItem::semicolon()});
        const double x = printer.currentX() - left;
        // Moves to the next stop strictly beyond x. With a spacing of 800, text ending at 500
        // continues at 800 and text ending exactly at 800 continues at 1600. A spacing of 0 leaves
        // x alone and avoids the division.
        printer.setCurrentX(left + (stop > 0 ? (std::floor(x / stop) + 1) * stop : x));
    }
    // split gives at least one part, so back() is valid even for an empty line. Without a
    // semicolon, this print ends the line.
    printer.print({parts.back()});
    return printer.lastError().isEmpty();
}

void HitListPrint::PrintSearchHits(search& w) {
    const QString text = w.Text2.text();
    if (text.isEmpty() || w.running_)
        return;
    // The printer dialog: the printer or file chosen takes the list; cancelled, nothing changes.
    if (!w.CMDialog1.choosePrinter())
        return;
    // Set before events are first processed, so that a second print request during the run returns
    // at once.
    w.running_ = true;
    w.Label4.setCaption(QStringLiteral("INICIO"));
    w.Command3.setVisible(true);
    w.Command6.setVisible(false);
    w.label1.setCaption(QStringLiteral("Iniciando impressão..."));
    w.Label2.setCaption(QStringLiteral("0"));
    w.List1.setEnabled(false);
    PlannerNotice::show(QStringLiteral(" Drucken..."), NoticeBlue);

    auto& app = Application::current();
    auto& printer = plat::print::Printer();
    printer.setDocName(QStringLiteral("Trefferliste"));
    // The printer is shared, so its page setting is kept and put back after the job.
    const bool autoPage = printer.autoNewPage();
    printer.setAutoNewPage(true);
    printer.setForeColor(w.Label6.backColor());
    printer.setFontName(w.Label7.fontName());
    printer.setFontSize(w.Label7.fontSize());
    printer.setFontBold(w.Label7.fontBold());
    printer.setFontItalic(w.Label7.fontItalic());

    QString failure;
    int printed = 0;
    int passed = 0;
    auto walker = SearchText::dayWalk();
    QElapsedTimer clock;
    clock.start();
    // Kept for comparison: a different number later means that another file was taken up during
    // the run.
    const quint64 file = om().fileTurn();
    // The window's turn, now and then and as each page begins: a stop, the program's end or
    // another file taken up meanwhile ends the list.
    const auto goesOn = [&] {
        // Events run first, so that a stop clicked meanwhile is seen in the test below. The clock
        // restarts after them, so time spent on events does not count towards the next interval.
        app.doEvents();
        clock.restart();
        return !app.ended() && w.Label4.caption() != QLatin1String("STOP") && om().fileTurn() == file;
    };
    int page = 0; // the page the last line went on, 0 before the first
    // A walk that cannot read the days prints no list as if it had no hits: it says why.
    const auto unread = [&failure](const plat::db::Status& st) {
        // Having no current record is the normal end of a walk or an empty file, so it is not
        // recorded as a failure.
        if (!st && st.code() != plat::db::ErrorCode::NoCurrentRecord)
            failure = st.message();
        return !failure.isEmpty();
    };
    if (!walker)
        failure = walker.message();
    else if (!unread(walker->moveFirst()) && walker->recordCount() > 0) {
        while (walker->isOpen() && !walker->eof() && failure.isEmpty()) {
            // Events are handled at most about every 20 ms here, which keeps the window responsive
            // without slowing each day.
            if (clock.elapsed() >= 20 && !goesOn())
                break;
            const QString column = w.chosenColumn();
            const QString value =
                SearchText::searched(column, column.isEmpty() ? QVariant() : walker->value(column));
            const int found = SearchText::occurrences(value, w.Text2.text());
            if (found > 0) {
                const QString line =
                    SearchText::printLine(walker->value(QStringLiteral("Numeroatual")),
                                          walker->value(QStringLiteral("Datanacimento")), value);
                // A value with three occurrences prints the same line three times, so printed
                // counts lines and not days. The first failure ends the repetition.
                for (int k = 0; k < found && failure.isEmpty(); ++k) {
                    if (!printLine(printer, line))
                        failure = printer.lastError().isEmpty() ? QStringLiteral("Kein Drucker bereit.")
                                                                : printer.lastError();
                    else
                        ++printed;
                }
                w.Label2.setCaption(QString::number(printed));
                w.Label2.refresh();
                w.label1.setCaption(QStringLiteral("Adicinando item na lista, procurando..."));
                // The first line takes the page from 0 to a real number, so the window gets a turn
                // then as well as at each later page.
                if (const int now = printer.inDocument() ? printer.page() : 0; now != page) {
                    page = now;
                    if (failure.isEmpty() && !goesOn())
                        break;
                }
            }
            if (const auto st = walker->moveNext(); !st) {
                unread(st);
                break;
            }
            w.Label3.setCaption(QString::number(++passed));
        }
    }
    if (walker)
        walker->close();
    // Ended before the last day: a part is no list of the file.
    const bool cut = failure.isEmpty() && (app.ended() || om().fileTurn() != file);
    // killDoc discards the job. A user's stop is neither a failure nor a cut, so it goes on to
    // endDoc below.
    if (!failure.isEmpty() || cut) {
        printer.killDoc();
    } else if (!printer.inDocument()) {
        printer.endDoc(); // nothing printed: the job still gives the printer back as it was
    } else if (!printer.endDoc() || !printer.lastError().isEmpty()) {
        failure = printer.lastError();
    }
    printer.setAutoNewPage(autoPage);
    const QString cutNotice = QStringLiteral("Der Druck wurde abgebrochen: die Datenbank wurde geschlossen, "
                                             "bevor die Liste zu Ende war. Es wurde nichts gedruckt.");
    // Once the program has ended, the window's controls are left alone; only the notice about a
    // changed file is still shown.
    if (app.ended()) {
        if (om().fileTurn() != file)
            MsgBox(cutNotice, vbExclamation, QStringLiteral("Drucken"));
        return;
    }
    // The job was discarded, so the count of printed lines goes back to 0.
    if (cut)
        w.Label2.setCaption(QStringLiteral("0"));
    w.label1.setCaption(cut ? QStringLiteral("Druck abgebrochen.") : QStringLiteral("Impressão terminada."));
    w.Label4.setCaption(QStringLiteral("FIM"));
    w.Command3.setVisible(false);
    w.Command6.setVisible(true);
    w.List1.setEnabled(true);
    w.running_ = false;
    // " Drucken..." goes with the run; a failure is said where the user must see it.
    if (auto* notice = app.peek<Message>())
        notice->unload();
    // At most one message appears, since cut is only true when the walk left no failure.
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("Die Liste konnte nicht gedruckt werden: ") + failure, vbExclamation,
               QStringLiteral("Drucken"));
    else if (cut)
        MsgBox(cutNotice, vbExclamation, QStringLiteral("Drucken"));
}

} // namespace orbendal

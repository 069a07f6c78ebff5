/*
 * Prints documents on a QPrinter, either to a queue or to a PDF file. Choices are put on the
 * printer before a document; startDocument() checks the target, takes a snapshot of the choices
 * and opens a HeldJob with a painter. Drawing calls then go through draw(), which paints at once
 * or, for a file with copies or reversed order, keeps them by page until writeKept() replays them.
 * finishDocument() delivers the job, and jobEnded() puts back the choices that one print had
 * displaced.
 */
#include "platform/print/PrinterSurface.h"

#include "platform/print/HeldJob.h"
#include "platform/print/OnePrint.h"
#include "platform/system/UserAction.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace plat::print {

namespace {
// One hint for the whole program, shared by every PrinterSurface, as is the question below.
QString& choiceHint() {
    static QString hint;
    return hint;
}
std::function<bool(const QString&)>& replaceQuestion() {
    static std::function<bool(const QString&)> ask;
    return ask;
}
} // namespace

PrinterSurface::PrinterSurface(const QString& printerName)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (!printerName.isEmpty())
        printer_->setPrinterName(printerName);
    setAutoNewPage(true);
}

PrinterSurface::~PrinterSurface() {
    if (inDocument())
        killDoc();
}

QStringList PrinterSurface::printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

void PrinterSurface::setChoiceHint(const QString& hint) {
    choiceHint() = hint;
}

void PrinterSurface::setReplaceQuestion(std::function<bool(const QString& question)> ask) {
    replaceQuestion() = std::move(ask);
}

void PrinterSurface::refuse(const QString& why) {
    setError(choiceHint().isEmpty() ? why : why + QLatin1Char(' ') + choiceHint());
}

QString PrinterSurface::defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QString PrinterSurface::outputFile() const {
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

void PrinterSurface::printTo(const QString& printerName, const QString& file) {
    PrintChoices::setTarget(*printer_, printerName, file);
}

PrintChoices PrinterSurface::choices() const {
    // While a dialog's single print is pending, the QPrinter holds that print's choices, so those
    // of the later documents come from standing_.
    PrintChoices c = standing_ ? *standing_ : PrintChoices::of(*printer_);
    if (c.lastFile.isEmpty())
        c.lastFile = lastFile_;
    return c;
}

void PrinterSurface::choose(const PrintChoices& choices) {
    // A new choice overrides what was to be restored; chooseForOnePrint() therefore sets standing_
    // only after it has called choose().
    standing_.reset();
    choices.setOn(*printer_);
    if (!choices.printToFile.isEmpty())
        lastFile_ = choices.printToFile;
    // The dialog asked before it took a file that is there.
    agreed_ = choices.printToFile;
}

void PrinterSurface::chooseForOnePrint(const PrintChoices& choices) {
    // Taken before choose() overwrites the printer. With one copy on queue A standing and a dialog
    // choosing three copies on B, this print makes three on B and the later ones make one on B.
    PrintChoices after = this->choices();
    // A queue's own options belong to that queue.
    if (choices.printToFile.isEmpty() && choices.printerName != after.printerName)
        after.queueOptions.clear();
    after.printerName = choices.printerName;
    after.printToFile = choices.printToFile;
    choose(choices);
    standing_ = after;
    standingTurn_ = OnePrint::turn();
}

int PrinterSurface::printTurn() const {
    const int running = Surface::printTurn();
    if (!standing_)
        return running;
    // The earlier turn counts: a dialog in turn 1 and a document begun in turn 2 give 1. A
    // negative value means no document runs, and then the dialog's turn stands alone.
    return running < 0 ? standingTurn_ : std::min(running, standingTurn_);
}

void PrinterSurface::jobEnded() {
    // A dialog's agreement to replace a file is for the job it was given for, even one that
    // drew nothing.
    agreed_.clear();
    if (!standing_)
        return;
    const PrintChoices after = *standing_;
    standing_.reset();
    // Set directly and not through choose(), which would mark the file as agreed again for the
    // next document.
    after.setOn(*printer_);
}

bool PrinterSurface::mayReplace(const QString& file) {
    // The agreement is used up by this one question, whichever file it was for.
    const bool agreed = std::exchange(agreed_, QString()) == file;
    const QFileInfo info(file);
    // An empty file holds no document to lose, and without a question installed nothing can be
    // asked.
    if (agreed || !info.exists() || info.size() == 0 || !replaceQuestion())
        return true;
    // Refused once, the job is not asked again while the same handler goes on drawing.
    const quint64 now = sys::UserAction::stretch();
    if (now != 0 && declined_ == file && declinedIn_ == now)
        return false;
    if (replaceQuestion()(
            QStringLiteral("Die PDF-Datei %1 enthält schon ein Dokument. Soll es durch diesen Druck "
                           "ersetzt werden ?")
                .arg(QDir::toNativeSeparators(file))))
        return true;
    declined_ = file;
    // Read again after the answer, so the refusal is kept under the stretch in force now and not
    // the one from before the question.
    declinedIn_ = sys::UserAction::stretch();
    return false;
}

bool PrinterSurface::isValid() const {
    return printer_->isValid() && !printer_->printerName().isEmpty() &&
           printer_->outputFormat() == QPrinter::NativeFormat;
}

// For a PDF the file name is enough; isValid() would be false there, as it accepts native output
// only.
bool PrinterSurface::hasOutput() const {
    return printer_->outputFormat() == QPrinter::NativeFormat ? isValid()
                                                              : !printer_->outputFileName().isEmpty();
}

double PrinterSurface::dpi() const {
    return printer_->resolution() > 0 ? printer_->resolution() : 600;
}

QSizeF PrinterSurface::outerTwips() const {
    return printer_->pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
}

QSizeF PrinterSurface::areaTwips() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
}

bool PrinterSurface::startDocument() {
    // A native printer must exist; without one Qt falls back to PDF, which needs a file
    // chosen in the dialog.
    const bool native = printer_->outputFormat() == QPrinter::NativeFormat;
    if (native ? printer_->printerName().isEmpty() : !hasOutput()) {
        refuse(QStringLiteral("Es ist kein Drucker eingerichtet und keine PDF-Datei gewählt."));
        return false;
    }
    if (!native && !mayReplace(printer_->outputFileName())) {
        refuse(QStringLiteral("Die Datei %1 wurde nicht ersetzt.")
                   .arg(QDir::toNativeSeparators(printer_->outputFileName())));
        return false;
    }
    printer_->setDocName(jobTitle());
    job_ = std::make_unique<HeldJob>(*printer_, native ? QString() : printer_->outputFileName(),
                                     native ? printer_->printerName() : QString());
    painter_ = std::make_unique<QPainter>();
    // The running document keeps this copy, so its page order does not follow later changes to the
    // QPrinter.
    chosen_ = PrintChoices::of(*printer_);
    written_ = 0;
    replaying_ = false;
    // The spooler makes a printer's copies and turns its order.
    arranging_ = !native && (chosen_.copies > 1 || chosen_.lastPageFirst);
    kept_.clear();
    setGrey(chosen_.grey);
    if (!job_->open() || !painter_->begin(&job_->device())) {
        // Copied before the job that holds it is released.
        const QString why = job_->error();
        painter_.reset();
        job_.reset();
        refuse(native ? (why.isEmpty()
                             ? QStringLiteral("Der Drucker %1 ist nicht bereit.").arg(printer_->printerName())
                             : why)
                      : QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                            .arg(printer_->outputFileName()));
        return false;
    }
    return true;
}

bool PrinterSurface::startPage() {
    if (!painter_)
        return false;
    if (arranging_) {
        // Copies not collated follow each page at once: only the page being drawn is kept.
        if (!chosen_.collate && !chosen_.lastPageFirst && !kept_.empty() && !writeKept()) {
            setError(job_->error());
            return false;
        }
        // Each page gets its entry even if nothing is drawn on it: draw() appends to the last one,
        // and a blank page must still come out.
        kept_.emplace_back();
        return true;
    }
    if (!job_->startPage(written_ == 0)) {
        setError(job_->error());
        return false;
    }
    ++written_;
    return true;
}

// A kept drawing runs long after the caller has returned, so it must own everything it uses.
template <class Drawing> void PrinterSurface::draw(Drawing&& drawing) {
    if (!painter_)
        return;
    if (arranging_)
        kept_.back().emplace_back(std::forward<Drawing>(drawing));
    else
        drawing();
}

bool PrinterSurface::writeKept() {
    const std::vector<int> order = chosen_.fileOrder(int(kept_.size()));
    // painter() gives null while pages are only being kept; this flag opens it for the replay, and
    // each way out lowers it again.
    replaying_ = true;
    for (int page : order) {
        if (!job_->startPage(written_ == 0)) {
            replaying_ = false;
            return false;
        }
        ++written_;
        // The drawings are run and not consumed, since the order may name the same page again for
        // another copy.
        for (const auto& drawing : kept_[size_t(page)])
            drawing();
    }
    replaying_ = false;
    kept_.clear();
    return true;
}

bool PrinterSurface::finishDocument() {
    QString why;
    bool ok = painter_ && job_;
    // Kept pages must reach the job while the painter is still active.
    if (ok && arranging_)
        ok = writeKept();
    // end() stands before ok so that the painter is ended even when writing the pages failed;
    // delivery is then skipped.
    ok = painter_ && painter_->end() && ok;
    painter_.reset();
    ok = ok && job_->deliver();
    if (!ok && why.isEmpty())
        why = job_ && !job_->error().isEmpty()
                  ? job_->error()
                  : QStringLiteral("Das Dokument konnte nicht abgeschlossen werden.");
    if (!ok)
        setError(why);
    job_.reset();
    kept_.clear();
    return ok;
}

void PrinterSurface::abortDocument() {
    // The pages drawn so far go nowhere.
    painter_.reset();
    job_.reset();
    kept_.clear();
}

void PrinterSurface::drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                              std::optional<QColor> back) {
    // Captures by value, for the reason given at draw(). The base class is named outright because
    // a virtual call would come back here during the replay and, with arranging_ still set, add to
    // the very list being walked. The other drawing methods follow the same pattern.
    draw([=, this] { PainterSurface::drawText(at, text, font, color, back); });
}

void PrinterSurface::drawLine(QPointF from, QPointF to, const PenSpec& pen) {
    draw([=, this] { PainterSurface::drawLine(from, to, pen); });
}

void PrinterSurface::drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) {
    draw([=, this] { PainterSurface::drawRect(rect, pen, fill); });
}

void PrinterSurface::drawEllipse(const QRectF& bounds, bool full, double start, double end, bool pieStart,
                                 bool pieEnd, const PenSpec& pen, const FillSpec& fill) {
    draw([=, this] { PainterSurface::drawEllipse(bounds, full, start, end, pieStart, pieEnd, pen, fill); });
}

void PrinterSurface::drawPoint(QPointF at, const PenSpec& pen) {
    draw([=, this] { PainterSurface::drawPoint(at, pen); });
}

void PrinterSurface::drawPicture(const QRectF& target, const QImage& picture, const QRectF& source,
                                 bool flipX, bool flipY) {
    // The kept QImage shares its pixels with the caller's until one of them is written to, so
    // holding it costs little.
    draw([=, this] { PainterSurface::drawPicture(target, picture, source, flipX, flipY); });
}

} // namespace plat::print

#include "platform/print/HeldJob.h"

#include "platform/print/Spooler.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/TemporaryNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace plat::print {

HeldJob::HeldJob(const QPrinter& choices, const QString& file, const QString& queue)
    : choices_(choices), file_(file), queue_(queue), composer_(QPrinter::HighResolution) {
    // Every choice the printer holds, in the order QPrinter takes them: the format first,
    // since changing it resets the rest.
    composer_.setOutputFormat(QPrinter::PdfFormat);
    composer_.setResolution(choices.resolution());
    composer_.setPageLayout(choices.pageLayout());
    composer_.setFullPage(choices.fullPage());
    composer_.setPrintRange(choices.printRange());
    composer_.setFromTo(choices.fromPage(), choices.toPage());
    composer_.setPageOrder(choices.pageOrder());
    composer_.setCopyCount(choices.copyCount());
    composer_.setCollateCopies(choices.collateCopies());
    composer_.setColorMode(choices.colorMode());
    composer_.setDuplex(choices.duplex());
    composer_.setPaperSource(choices.paperSource());
    composer_.setDocName(choices.docName());
    composer_.setCreator(choices.creator());
    composer_.setPdfVersion(choices.pdfVersion());
}

HeldJob::~HeldJob() {
    drop();
}

bool HeldJob::open() {
    error_.clear();
    QString temp;
    if (!file_.isEmpty()) {
        // What an earlier job cut off by a crash left beside the file.
        sys::TemporaryNames::removeStaleIn(QFileInfo(file_).absolutePath());
        target_ = std::make_unique<sys::AtomicFile>(file_);
        if (!target_->open()) {
            error_ = target_->errorString();
            target_.reset();
            return false;
        }
        temp = target_->temporaryPath();
    } else {
        spooled_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QLatin1Char('/') +
                                                    QCoreApplication::applicationName() +
                                                    QStringLiteral("-druck-XXXXXX.pdf"));
        if (!spooled_->open()) {
            error_ = spooled_->errorString();
            spooled_.reset();
            return false;
        }
        temp = spooled_->fileName();
    }
    composer_.setOutputFileName(temp);
    return true;
}

bool HeldJob::deliver() {
    bool ok = false;
    if (target_) {
        ok = target_->commit();
        if (!ok)
            error_ = target_->errorString();
        target_.reset();
    } else if (spooled_) {
        spooled_->close();
        ok = Spooler::handOver(SpoolJob::of(choices_, queue_, spooled_->fileName()), &error_);
        spooled_.reset();
    }
    return ok;
}

void HeldJob::drop() {
    target_.reset();
    spooled_.reset();
}

} // namespace plat::print

#include "platform/print/HeldJob.h"

#include "platform/print/Spooler.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/AtomicFileDevice.h"
#include "platform/system/Folders.h"
#include "platform/system/TemporaryNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace plat::print {

namespace {
// A printer's pages wait in the program's working folder: the words name it, as that is
// where room must be made.
QString workingFolder() {
    return QDir::toNativeSeparators(sys::Folders::cacheDir());
}

QString noRoomInWorkingFolder(const QString& why) {
    return QStringLiteral("Im Arbeitsordner %1 kann keine Druckdatei angelegt werden: %2")
        .arg(workingFolder(), why);
}
} // namespace

HeldJob::HeldJob(const QPrinter& choices, const QString& file, const QString& queue)
    : choices_(&choices), file_(file), queue_(queue), layout_(choices.pageLayout()),
      resolution_(choices.resolution()), title_(choices.docName()), creator_(choices.creator()),
      version_(choices.pdfVersion()) {
    layout_.setMode(choices.fullPage() ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
}

HeldJob::HeldJob(const QPageLayout& layout, int resolution, const QString& file)
    : file_(file), layout_(layout), resolution_(resolution) {}

HeldJob::~HeldJob() {
    drop();
}

bool HeldJob::open() {
    drop();
    error_.clear();
    failed_ = false;
    QString target = file_;
    if (!file_.isEmpty()) {
        // What an earlier job cut off by a crash left beside the file.
        sys::TemporaryNames::removeStaleIn(QFileInfo(file_).absolutePath());
    } else {
        // A folder of the job's own: the pages go beside the job's name in it and take the name
        // once they are whole. A crash leaves the folder to the next start's clean-up.
        spoolFolder_ = std::make_unique<sys::TemporaryFolder>(QCoreApplication::applicationName() +
                                                              QStringLiteral("-druck"));
        if (!spoolFolder_->isValid()) {
            using Refusal = sys::TemporaryFolder::Refusal;
            const Refusal why = spoolFolder_->refusal();
            error_ = QStringLiteral("Der Druckauftrag kann nicht angelegt werden: der Ordner %1 ")
                         .arg(workingFolder()) +
                     (why == Refusal::OpenToOthers ? QStringLiteral("ist auch anderen Benutzern zugänglich.")
                      : why == Refusal::SomeoneElses ? QStringLiteral("gehört einem anderen Benutzer.")
                                                     : QStringLiteral("nimmt keine Datei auf."));
            spoolFolder_.reset();
            return false;
        }
        target = spoolFolder_->path() + QStringLiteral("/druck.pdf");
    }
    target_ = std::make_unique<sys::AtomicFile>(target);
    if (!target_->open()) {
        error_ = file_.isEmpty() ? noRoomInWorkingFolder(target_->errorString()) : target_->errorString();
        drop();
        return false;
    }
    out_ = std::make_unique<sys::AtomicFileDevice>(*target_);
    out_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    writer_ = std::make_unique<QPdfWriter>(out_.get());
    writer_->setResolution(resolution_);
    writer_->setPageLayout(layout_);
    writer_->setTitle(title_);
    writer_->setCreator(creator_);
    writer_->setPdfVersion(version_);
    return true;
}

QString HeldJob::temporaryPath() const {
    return target_ ? target_->temporaryPath() : QString();
}

bool HeldJob::failed() {
    if (failed_ || !out_ || !out_->failed())
        return failed_;
    failed_ = true;
    const QString why = target_->reason();
    error_ = (file_.isEmpty()
                  ? QStringLiteral("Die Druckdatei im Arbeitsordner %1 konnte nicht geschrieben werden.")
                        .arg(workingFolder())
                  : QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.")
                        .arg(QDir::toNativeSeparators(file_))) +
             (why.isEmpty() ? QString() : QLatin1Char(' ') + why);
    return true;
}

bool HeldJob::startPage(bool first) {
    return (first || writer_->newPage()) && !failed();
}

bool HeldJob::deliver() {
    if (!target_ || !writer_) {
        drop();
        return false;
    }
    // The writer's last words are its end marker: without them the document is cut short.
    writer_.reset();
    out_->finish();
    if (failed() || !out_->tail().trimmed().endsWith("%%EOF")) {
        if (error_.isEmpty())
            error_ = QStringLiteral("Die Druckdatei ist unvollständig.");
        drop();
        return false;
    }
    out_.reset();
    bool ok = target_->commit();
    if (!ok)
        error_ = target_->errorString();
    // The name the pages took, the job's file in its folder for a printer.
    const QString written = target_->path();
    target_.reset();
    if (ok && spoolFolder_)
        ok = Spooler::handOver(SpoolJob::of(*choices_, queue_, written), &error_);
    drop();
    return ok;
}

void HeldJob::drop() {
    writer_.reset();
    out_.reset();
    target_.reset();
    spoolFolder_.reset();
}

} // namespace plat::print

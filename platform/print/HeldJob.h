#pragma once

#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

#include <memory>

class QPrinter;

namespace plat::sys {
class AtomicFile;
class AtomicFileDevice;
class TemporaryFolder;
} // namespace plat::sys

namespace plat::print {

// One print job, held until it is whole: the one writer of every PDF file and every job for
// the system printer. QPrinter cannot take a job back (its abort() does nothing, and the
// painter's end delivers the pages drawn so far), and Qt's PDF writer goes on after a failed
// write as if nothing happened. So the pages are drawn on a PDF writer of the job's own whose
// every write is checked, into a temporary file: beside the chosen PDF file, or for a printer in
// a working folder of the job's own (TemporaryFolder), which the next start removes when a crash
// cut the job. Only deliver() lets the job out, and only when every byte
// was written and the document has its end: the file takes the chosen name, or goes to the
// spooler as one job. A job dropped or failed leaves nothing: no page at any printer, an
// earlier file of the chosen name as it was, no new file.
//
//   HeldJob job(printer, file, queue);
//   if (!job.open()) fail(job.error());
//   painter.begin(&job.device()); ... painter.end();
//   if (!job.deliver()) fail(job.error());      // or job.drop()
class HeldJob {
public:
    // A job for the PDF file when file is not empty, else for the printer queue, with the
    // printer's choices (resolution, paper, margins, title; the spooler gets the rest).
    HeldJob(const QPrinter& choices, const QString& file, const QString& queue);
    // A job for a PDF file on this paper at this resolution.
    HeldJob(const QPageLayout& layout, int resolution, const QString& file);
    ~HeldJob(); // a job never delivered is dropped
    HeldJob(const HeldJob&) = delete;
    HeldJob& operator=(const HeldJob&) = delete;

    // Makes the temporary file the pages go to; false when it cannot be made.
    bool open();
    // What the pages are drawn on.
    QPdfWriter& device() { return *writer_; }
    // Whether a write of the job failed: it can no longer be delivered, error() says why.
    bool failed();
    // Starts the job's next page (the first is there from the start): false when the writer
    // refused it or a write of the job failed.
    bool startPage(bool first);
    // The file the pages go to while the job is open.
    QString temporaryPath() const;
    // The whole document, its painter ended, to its place. False with error() when a write
    // failed, the document has no end, the file could not take its name or the spooler
    // refused the job: nothing is delivered then.
    bool deliver();
    void drop();
    QString error() const { return error_; }

private:
    const QPrinter* choices_ = nullptr;
    QString file_;
    QString queue_;
    QPageLayout layout_;
    int resolution_ = 1200;
    QString title_;
    QString creator_;
    QPagedPaintDevice::PdfVersion version_ = QPagedPaintDevice::PdfVersion_1_4;
    std::unique_ptr<sys::TemporaryFolder> spoolFolder_; // where a printer's job is written
    std::unique_ptr<sys::AtomicFile> target_;
    std::unique_ptr<sys::AtomicFileDevice> out_;
    std::unique_ptr<QPdfWriter> writer_;
    QString error_;
    bool failed_ = false;
};

} // namespace plat::print

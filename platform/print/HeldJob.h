#pragma once

#include <QPrinter>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace plat::sys {
class AtomicFile;
}

namespace plat::print {

// One job of the system printer, held until it is whole. QPrinter cannot take a job back
// (its abort() does nothing, and the painter's end delivers the pages drawn so far), so the
// pages are drawn on a PDF printer of their own with the user's printer's choices
// (resolution, paper, margins, colour), writing to a temporary file: beside the chosen PDF
// file, or in the temporary folder for a printer. Only deliver() lets the job out: the file
// takes the chosen name, or goes to the spooler as one job. A job dropped leaves nothing:
// no page at any printer, an earlier file of the chosen name as it was, no new file.
//
//   HeldJob job(printer, file, queue);
//   if (!job.open()) fail(job.error());
//   painter.begin(&job.device()); ... painter.end();
//   if (!job.deliver()) fail(job.error());      // or job.drop()
class HeldJob {
public:
    // A job for the PDF file when file is not empty, else for the printer queue.
    HeldJob(const QPrinter& choices, const QString& file, const QString& queue);
    ~HeldJob(); // a job never delivered is dropped
    HeldJob(const HeldJob&) = delete;
    HeldJob& operator=(const HeldJob&) = delete;

    // Makes the temporary file the pages go to; false when it cannot be made.
    bool open();
    // What the pages are drawn on.
    QPrinter& device() { return composer_; }
    // The whole document, its painter ended, to its place. False with error() when the file
    // could not take its name or the spooler refused the job: nothing is delivered then.
    bool deliver();
    void drop();
    QString error() const { return error_; }

private:
    const QPrinter& choices_;
    QString file_;
    QString queue_;
    QPrinter composer_;
    std::unique_ptr<sys::AtomicFile> target_; // PDF output
    std::unique_ptr<QTemporaryFile> spooled_; // printer output
    QString error_;
};

} // namespace plat::print

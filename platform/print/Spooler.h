#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QPrinter;

namespace plat::print {

// A whole job for a system printer: a finished PDF file and the options the printer's
// choices give it, as Qt's own printer engine hands them to CUPS.
struct SpoolJob {
    QString queue; // the printer, without an instance name
    QString file;
    QString title;
    std::vector<std::pair<QByteArray, QByteArray>> options;

    // The job of the finished file for printer, with its choices: paper, copies, collation,
    // two-sided, landscape, order, grey and what the printer dialog set (page set, ranges, ...).
    static SpoolJob of(const QPrinter& printer, const QString& queue, const QString& file);
};

// The system's spooler (CUPS), which takes only whole jobs.
class Spooler {
public:
    // Hands the job over; the file may go once this returns. False with *error when the
    // spooler refused it.
    static bool handOver(const SpoolJob& job, QString* error);
    // Test seam: jobs go to this function instead of the spooler; an empty one restores it.
    static void divertForTesting(std::function<bool(const SpoolJob&)> to);
};

} // namespace plat::print

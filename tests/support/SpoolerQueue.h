#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace suite::test {

// A printer queue of a spooler of the test's own: CUPS's scheduler started in a temporary
// folder (never the machine's spooler), listening on a socket there, which this process's
// printing and print dialog use while it lives. The queue takes jobs and keeps them (it is
// stopped, nothing is printed), so a test reads what each job brought to the spooler's door:
// its options as the spooler took them, and its document.
class SpoolerQueue {
public:
    explicit SpoolerQueue(const QString& name = QStringLiteral("Stapel"));
    ~SpoolerQueue();
    SpoolerQueue(const SpoolerQueue&) = delete;
    SpoolerQueue& operator=(const SpoolerQueue&) = delete;

    // Whether the spooler runs with the queue; else why not (no scheduler installed, ...).
    bool ready() const { return why_.isEmpty(); }
    QString why() const { return why_; }
    QString name() const { return name_; }

    struct Job {
        int id = 0;
        // Each attribute of the job as the spooler keeps it ("copies" → "2",
        // "print-color-mode" → "monochrome", "job-name" → the title).
        QMap<QString, QString> attributes;
        QString document; // the file the spooler keeps of the job
    };
    // Every job the queue took, the first first.
    std::vector<Job> jobs() const;

private:
    QString name_;
    QTemporaryDir dir_;
    QProcess scheduler_;
    QByteArray serverBefore_;
    QString why_;
};

} // namespace suite::test

/*
 * Runs a private cupsd in a temporary folder and points this process's CUPS client at its socket.
 * The constructor writes the configuration and a printer description, starts the scheduler,
 * switches the server and then polls until the queue answers. A step that fails leaves its reason
 * in why_, from which ready() is derived, so a test must ask ready() before it prints. jobs()
 * fetches the held jobs over IPP and pairs each with its spooled file, and the destructor stops
 * the scheduler.
 */
#include "tests/support/SpoolerQueue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace suite::test {

namespace {

// A fixed path: a scheduler installed elsewhere counts as not installed.
constexpr auto kScheduler = "/usr/sbin/cupsd";

// Replaces the file's content. The folder must exist already, since QFile creates none.
bool write(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

// Only names the queue; the connection itself goes to the server set by cupsSetServer, here a
// socket and not a network port.
QString printerUri(const QString& name) {
    return QStringLiteral("ipp://localhost/printers/") + name;
}

// Every job of the queue with all its attributes; empty when the spooler does not answer.
std::vector<SpoolerQueue::Job> askJobs(const QString& name, bool* answered) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = printerUri(name).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // Without this, IPP returns only jobs not yet completed; without the next attribute, only each
    // job's id and URI.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest frees the request, so only the response is deleted below. Status codes up to
    // IPP_STATUS_OK_EVENTS_COMPLETE are successes. The result goes to answered because an empty
    // list alone cannot tell a queue without jobs from a spooler that is silent.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    *answered = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    std::vector<SpoolerQueue::Job> jobs;
    if (!response)
        return jobs;
    bool inJob = false;
    // The response is one flat list in which an attribute outside the job group, such as a
    // separator, ends a job. Operation attributes, job-id 1, separator, job-id 2 thus give two
    // entries.
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (ippGetGroupTag(a) != IPP_TAG_JOB) {
            inJob = false;
            continue;
        }
        if (!inJob) {
            jobs.emplace_back();
            inJob = true;
        }
        if (!ippGetName(a))
            continue;
        char value[2048];
        // Turns numbers, keywords and lists alike into text; what exceeds the 2048-byte buffer is
        // cut off.
        ippAttributeString(a, value, sizeof value);
        jobs.back().attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return jobs;
}

} // namespace

SpoolerQueue::SpoolerQueue(const QString& name) : name_(name) {
    if (!QFileInfo(QString::fromLatin1(kScheduler)).isExecutable()) {
        why_ = QStringLiteral("no CUPS scheduler (cupsd) installed");
        return;
    }
    const QString d = dir_.path();
    // Made first because write() needs conf to exist; the other folders are those named in
    // cups-files.conf below.
    for (const char* sub : {"conf", "spool", "cache", "state", "log"})
        QDir(d).mkpath(QString::fromLatin1(sub));
    const QString socket = d + QStringLiteral("/cups.sock");
    // The scheduler refuses to run its helpers as root; as another user it runs them as that user.
    QString user;
    if (geteuid() != 0) {
        // Either lookup may return null, which gives an empty name. The group is used twice, as
        // the helpers' group and as the administrators' group.
        const passwd* pw = getpwuid(geteuid());
        const group* gr = getgrgid(getegid());
        user = QStringLiteral("User %1\nGroup %2\nSystemGroup %2\n")
                   .arg(QString::fromLocal8Bit(pw ? pw->pw_name : ""),
                        QString::fromLocal8Bit(gr ? gr->gr_name : ""));
    } else {
        user = QStringLiteral("SystemGroup root\n");
    }
    // The && chain stops at the first file that fails. JobPrivateValues none keeps values such as
    // the job's name readable for askJobs, and FileDevice Yes admits the queue's file:/dev/null
    // device. cupsd finds a printer description by the queue's name, so the one for "Stapel" must
    // be conf/ppd/Stapel.ppd.
    const bool written =
        write(d + "/conf/cupsd.conf",
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Policy default>\nJobPrivateAccess all\nJobPrivateValues none\n<Limit "
                             "All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n")
                  .arg(socket)) &&
        write(
            d + "/conf/cups-files.conf",
            QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                           "TempDir %1/spool\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                           "PageLog %1/log/page_log\nFileDevice Yes\n")
                    .arg(d) +
                user) &&
        // Stopped, the queue keeps every job it takes.
        write(d + "/conf/printers.conf",
              QStringLiteral("<Printer %1>\nInfo Stapel\nDeviceURI file:/dev/null\nState Stopped\n"
                             "StateMessage gehalten\nType 4\nAccepting Yes\nShared No\nJobSheets none none\n"
                             "OpPolicy default\nErrorPolicy stop-printer\n</Printer>\n")
                  .arg(name));
    // A queue of a printer that prints both sides and in colour or grey, as its description
    // says; the PDF goes to it as it is.
    const bool described =
        QDir(d).mkpath(QStringLiteral("conf/ppd")) &&
        write(d + QStringLiteral("/conf/ppd/%1.ppd").arg(name),
              QStringLiteral(
                  "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                  "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"STAPEL.PPD\"\n"
                  "*Manufacturer: \"Probe\"\n*Product: \"(Stapel)\"\n*ModelName: \"Stapel\"\n"
                  "*ShortNickName: \"Stapel\"\n*NickName: \"Stapel\"\n*PSVersion: \"(3010.000) 0\"\n"
                  "*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n"
                  "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
                  "*cupsVersion: 2.4\n*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n"
                  "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
                  "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                  "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup "
                  "*PageRegion\n"
                  "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                  "*CloseUI: *PageRegion\n*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
                  "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"
                  "*OpenUI *Duplex/2-Sided Printing: PickOne\n*OrderDependency: 10 AnySetup *Duplex\n"
                  "*DefaultDuplex: None\n*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
                  "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
                  "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
                  "*CloseUI: *Duplex\n*OpenUI *ColorModel/Color Mode: PickOne\n"
                  "*OrderDependency: 10 AnySetup *ColorModel\n*DefaultColorModel: RGB\n"
                  "*ColorModel RGB/Color: \"<</cupsColorSpace 1>>setpagedevice\"\n"
                  "*ColorModel Gray/Grayscale: \"<</cupsColorSpace 0>>setpagedevice\"\n*CloseUI: "
                  "*ColorModel\n"));
    if (!written || !described) {
        why_ = QStringLiteral("the spooler's folder cannot be written");
        return;
    }
    // Error output joins the normal output, so the readAll() at the end can report both.
    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as this object's child; if it detached itself, state() and
    // terminate() would no longer concern the running scheduler.
    scheduler_.start(QString::fromLatin1(kScheduler),
                     {QStringLiteral("-f"), QStringLiteral("-c"), d + "/conf/cupsd.conf",
                      QStringLiteral("-s"), d + "/conf/cups-files.conf"});
    if (!scheduler_.waitForStarted(30000)) {
        why_ = QStringLiteral("cupsd did not start: ") + scheduler_.errorString();
        return;
    }
    // Saved before it is overwritten. A null array means the variable was not set, which the
    // destructor tells from an empty value.
    serverBefore_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    // The variable serves the whole process, but the library keeps its own server per thread and
    // may have settled on one already, so this thread's is set too.
    cupsSetServer(socket.toLocal8Bit().constData());
    // Up once the queue answers; a busy machine starts it slowly.
    const QDeadlineTimer deadline(60000);
    bool answered = false;
    // The process runs before its socket listens, hence the polling. The first success returns
    // with why_ empty, so ready() is true; with pauses of 100 ms there are at most about 600
    // rounds in the 60 seconds.
    while (!deadline.hasExpired() && scheduler_.state() == QProcess::Running) {
        askJobs(name_, &answered);
        if (answered)
            return;
        QThread::msleep(100);
    }
    why_ = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(scheduler_.readAll());
}

SpoolerQueue::~SpoolerQueue() {
    if (scheduler_.state() != QProcess::NotRunning) {
        // Asks first and kills only after 30 seconds. The wait after that lets the process end
        // before dir_, declared ahead of scheduler_ and so destroyed after it, removes the folder
        // the scheduler writes in.
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(30000))
            scheduler_.kill();
        scheduler_.waitForFinished(30000);
        if (serverBefore_.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", serverBefore_);
        // Drops the socket's name, so the library works out its server afresh from the restored
        // environment.
        cupsSetServer(nullptr);
    }
}

// Asks the spooler anew at each call. The list is also empty when it does not answer.
std::vector<SpoolerQueue::Job> SpoolerQueue::jobs() const {
    bool answered = false;
    std::vector<Job> jobs = askJobs(name_, &answered);
    for (Job& job : jobs) {
        job.id = job.attributes.value(QStringLiteral("job-id")).toInt();
        // CUPS names a job's first document by its id padded to five digits: job 7 is
        // spool/d00007-001. The folder is the RequestRoot set in the constructor.
        job.document = dir_.filePath(QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
    }
    // Ids rise as jobs are taken, so sorting by id gives the order of arrival whatever order the
    // spooler lists them in.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return jobs;
}

} // namespace suite::test

// A print reaches its PDF file or the printer only whole: the real PDF output of the system
// printer and of the PDF surface, and the hand-over of a printer's job to the spooler.
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/HeldJob.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/Spooler.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfFile.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <memory>
#include <vector>

using namespace plat::print;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where the writes of a job stop: at its first page, in the middle (as its third page is
// written) or at its end. pageStarts: the size of the part as each page began; whole: at the end.
// A picture that no compression makes small, another for each seed: a page with it is
// written out before the next.
QImage noise(quint32 seed) {
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

struct FailingWrite {
    const char* where;
    qint64 limit;
};

std::vector<FailingWrite> failingWrites(const std::vector<qint64>& pageStarts, qint64 whole) {
    return {{"at the first page", 10},
            {"in the middle", (pageStarts[2] + pageStarts[3]) / 2},
            {"at the end", whole - 10}};
}

struct PdfOutput {
    const char* name;
    std::function<std::unique_ptr<Surface>(const QString& file)> make;
};

void PrintTo(const PdfOutput& o, std::ostream* os) {
    *os << o.name;
}

const PdfOutput kOutputs[] = {
    // The printer dialog's PDF file: what every program prints to when no printer is there.
    {"SystemPrinterToAFile",
     [](const QString& file) {
         auto printer = std::make_unique<PrinterSurface>();
         printer->printTo({}, file);
         return std::unique_ptr<Surface>(std::move(printer));
     }},
    {"PdfSurface",
     [](const QString& file) { return std::unique_ptr<Surface>(std::make_unique<PdfSurface>(file)); }},
};

class AWholeJob : public suite::test::TestBase, public ::testing::WithParamInterface<PdfOutput> {
protected:
    void SetUp() override {
        TestBase::SetUp();
        QDir().mkpath(workDir() + "/druck");
        surface_ = GetParam().make(file());
    }
    void TearDown() override {
        surface_.reset();
        TestBase::TearDown();
    }
    QString file() const { return work("druck/liste.pdf"); }
    // The next job goes over the earlier print in the file: the system printer, which no dialog
    // of this job chose, asks first; yes.
    void replacing() {
        if (dynamic_cast<PrinterSurface*>(surface_.get()))
            dialogs().answerMsgBox(plat::forms::vbYes, "enthält schon ein Dokument");
    }
    // Everything in the file's folder: no temporary file stays behind.
    QStringList folder() const {
        return QDir(workDir() + "/druck").entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Two pages drawn; the job then ends or is cut.
    void twoPages() {
        surface_->print({"Seite 1"});
        ASSERT_TRUE(surface_->newPage());
        surface_->print({"Seite 2"});
        ASSERT_TRUE(surface_->inDocument());
    }
    // Six pages of forty lines and a picture, the job left open; the size of the part written
    // as each page began.
    std::vector<qint64> sixPages() {
        std::vector<qint64> sizes;
        for (int page = 1; page <= 6; ++page) {
            if (page > 1)
                surface_->newPage(); // as a list that ignores the answer
            sizes.push_back(partSize());
            surface_->paintPicture(noise(page), 0, 0);
            for (int line = 1; line <= 40; ++line)
                surface_->print(
                    {QStringLiteral("Seite %1, Zeile %2: ").arg(page).arg(line) + QString(40, 'x')});
        }
        return sizes;
    }
    qint64 partSize() const {
        const QFileInfoList files = QDir(workDir() + "/druck").entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo& f : files)
            if (f.fileName() != "liste.pdf")
                return f.size();
        return -1;
    }
    std::unique_ptr<Surface> surface_;
};

TEST_P(AWholeJob, ReachesTheFileOnlyWhenItEnds) {
    // Cut at its second page where no file was: no file, no new name.
    twoPages();
    surface_->killDoc();
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(folder().isEmpty()) << folder().join(", ").toStdString();

    // Ended: the whole document, under the chosen name only.
    twoPages();
    surface_->newPage();
    surface_->print({"Seite 3"});
    EXPECT_TRUE(surface_->endDoc()) << surface_->lastError().toStdString();
    EXPECT_EQ(suite::test::PdfFile::pageCount(file()), 3);
    EXPECT_EQ(folder(), QStringList{"liste.pdf"});
    const QByteArray whole = bytesOf(file());

    // Cut over that earlier print: it stays byte for byte.
    replacing();
    twoPages();
    EXPECT_EQ(bytesOf(file()), whole) << "the earlier print was touched while the job ran";
    surface_->killDoc();
    EXPECT_EQ(bytesOf(file()), whole);
    EXPECT_EQ(folder(), QStringList{"liste.pdf"});
}

// A write that fails (here at the file size limit, as on a full disk) anywhere in the job cuts
// it: the page being started fails, nothing more is drawn, the end says why, and the earlier
// print of that name stays byte for byte.
TEST_P(AWholeJob, WhoseWriteFailedIsNotDelivered) {
    const std::vector<qint64> sizes = sixPages();
    ASSERT_TRUE(surface_->endDoc()) << surface_->lastError().toStdString();
    ASSERT_EQ(sizes.size(), 6u);
    ASSERT_LT(sizes[2], sizes[3]) << "the third page is not written before the fourth begins";
    const QByteArray whole = bytesOf(file());
    ASSERT_EQ(suite::test::PdfFile::pageCount(file()), 6);
    for (const FailingWrite& c : failingWrites(sizes, whole.size())) {
        SCOPED_TRACE(c.where);
        bool ended = true;
        {
            suite::test::FileSizeLimit limit(rlim_t(c.limit));
            replacing();
            sixPages();
            ended = surface_->endDoc();
        }
        EXPECT_FALSE(ended) << "a broken part delivered as the print";
        EXPECT_TRUE(
            surface_->lastError().contains(QStringLiteral("liste.pdf konnte nicht geschrieben werden. "
                                                          "Die Datei überschreitet die erlaubte Größe.")))
            << surface_->lastError().toStdString();
        EXPECT_EQ(bytesOf(file()), whole);
        EXPECT_EQ(folder(), QStringList{"liste.pdf"});
    }
    // The next job is whole again.
    replacing();
    sixPages();
    EXPECT_TRUE(surface_->endDoc()) << surface_->lastError().toStdString();
    EXPECT_EQ(suite::test::PdfFile::pageCount(file()), 6);
}

// On a disk that is full the job says so, and the earlier print stays.
TEST_P(AWholeJob, OnAFullDiskSaysSo) {
    const QString mnt = workDir() + "/voll";
    suite::test::SmallFileSystem disk(mnt, "256k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    surface_ = GetParam().make(mnt + "/liste.pdf");
    twoPages();
    ASSERT_TRUE(surface_->endDoc()) << surface_->lastError().toStdString();
    const QByteArray whole = bytesOf(mnt + "/liste.pdf");
    disk.fill("voll");
    replacing();
    sixPages();
    EXPECT_FALSE(surface_->endDoc());
    EXPECT_TRUE(surface_->lastError().endsWith(
        "liste.pdf konnte nicht geschrieben werden. Der Datenträger ist voll."))
        << surface_->lastError().toStdString();
    EXPECT_EQ(bytesOf(mnt + "/liste.pdf"), whole);
    EXPECT_EQ(QDir(mnt).entryList(QDir::Files | QDir::Hidden), (QStringList{"liste.pdf", "voll"}));
    surface_.reset();
}

INSTANTIATE_TEST_SUITE_P(PdfOutputs, AWholeJob, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A printer's job is drawn as a PDF of its own and handed to the spooler as one job at its
// end, with the choices of the printer dialog; a job cut short never reaches the spooler.
class APrintersJob : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        Spooler::divertForTesting([this](const SpoolJob& job) {
            handed.push_back(job);
            pagesHanded.push_back(suite::test::PdfFile::pageCount(job.file));
            return spoolerTakes;
        });
        choices.setCopyCount(2);
        choices.setCollateCopies(true);
        choices.setPageOrientation(QPageLayout::Landscape);
        choices.setDocName("Etiketten");
    }
    void TearDown() override {
        Spooler::divertForTesting({});
        TestBase::TearDown();
    }
    // Pages of forty lines and a picture drawn on a job; the temporary file. The size of that file as each
    // page began and at the end go to *sizes.
    QString draw(HeldJob& job, int pages, std::vector<qint64>* sizes = nullptr) {
        EXPECT_TRUE(job.open()) << job.error().toStdString();
        const QString temp = job.temporaryPath();
        QPainter painter(&job.device());
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                job.device().newPage();
            if (sizes)
                sizes->push_back(QFileInfo(temp).size());
            painter.drawImage(0, 0, noise(page));
            for (int line = 1; line <= 40; ++line)
                painter.drawText(100, 100 * line, QStringLiteral("Seite %1, Zeile %2").arg(page).arg(line));
        }
        painter.end();
        if (sizes)
            sizes->push_back(QFileInfo(temp).size());
        return temp;
    }

    QPrinter choices{QPrinter::HighResolution};
    std::vector<SpoolJob> handed;
    std::vector<int> pagesHanded;
    bool spoolerTakes = true;
};

TEST_F(APrintersJob, ReachesTheSpoolerOnlyWhole) {
    QString temp;
    {
        HeldJob cut(choices, {}, "Buero/zwei");
        temp = draw(cut, 2);
        ASSERT_FALSE(temp.isEmpty());
        cut.drop();
    }
    EXPECT_TRUE(handed.empty()) << "a cut job went to the spooler";
    EXPECT_FALSE(QFile::exists(temp));

    HeldJob whole(choices, {}, "Buero/zwei");
    temp = draw(whole, 3);
    EXPECT_TRUE(handed.empty()) << "pages went to the spooler before the job ended";
    ASSERT_TRUE(whole.deliver());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(pagesHanded[0], 3);
    EXPECT_EQ(handed[0].queue, "Buero");
    EXPECT_EQ(handed[0].title, "Etiketten");
    using Option = std::pair<QByteArray, QByteArray>;
    const std::vector<Option> expected = {
        {"media", "A4"}, {"copies", "2"}, {"Collate", "True"}, {"sides", "one-sided"}, {"landscape", ""}};
    EXPECT_EQ(handed[0].options, expected);
    EXPECT_FALSE(QFile::exists(temp));
    // Grey is the printer's to make.
    choices.setColorMode(QPrinter::GrayScale);
    EXPECT_EQ(SpoolJob::of(choices, "Buero", temp).options.back(), Option("print-color-mode", "monochrome"));
    choices.setColorMode(QPrinter::Color);

    // A job the spooler refuses says so, and leaves no file behind.
    spoolerTakes = false;
    HeldJob refused(choices, {}, "Buero");
    temp = draw(refused, 1);
    EXPECT_FALSE(refused.deliver());
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_FALSE(QFile::exists(temp));
}

// A job whose write failed (at the file size limit, as on a full disk) at its first page, in
// the middle or at its end never reaches the spooler, says why and leaves no file behind.
TEST_F(APrintersJob, WhoseWriteFailedNeverReachesTheSpooler) {
    std::vector<qint64> sizes;
    {
        HeldJob whole(choices, {}, "Buero");
        draw(whole, 6, &sizes);
        ASSERT_TRUE(whole.deliver()) << whole.error().toStdString();
    }
    ASSERT_EQ(sizes.size(), 7u);
    ASSERT_LT(sizes[2], sizes[3]) << "the third page is not written before the fourth begins";
    ASSERT_EQ(pagesHanded, std::vector<int>{6});
    for (const FailingWrite& c : failingWrites(sizes, sizes[6])) {
        SCOPED_TRACE(c.where);
        QString temp;
        bool delivered = true;
        QString error;
        {
            suite::test::FileSizeLimit limit(rlim_t(c.limit));
            HeldJob job(choices, {}, "Buero");
            temp = draw(job, 6);
            delivered = job.deliver();
            error = job.error();
        }
        EXPECT_FALSE(delivered);
        EXPECT_TRUE(error.contains(QStringLiteral("Die Datei überschreitet die erlaubte Größe.")))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(temp));
    }
    EXPECT_EQ(handed.size(), 1u) << "a broken part went to the spooler";
}

// The system printer's job is titled with the program and the document, the name the spooler
// gets (above); a document without a name of its own takes the program's.
TEST_F(APrintersJob, IsTitledWithTheProgramAndTheDocument) {
    PrinterSurface printer;
    printer.printTo({}, work("titel.pdf"));
    Surface::setProgramName("Velmora");
    const struct {
        const char* docName;
        const char* title;
    } cases[] = {{"Etiketten", "Velmora – Etiketten"}, {"", "Velmora"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (QFile::exists(work("titel.pdf")))
            dialogs().answerMsgBox(plat::forms::vbYes, "enthält schon ein Dokument");
        printer.setDocName(QString::fromUtf8(c.docName));
        printer.print({"Seite 1"});
        EXPECT_TRUE(printer.endDoc()) << printer.lastError().toStdString();
        EXPECT_EQ(printer.qprinter().docName(), QString::fromUtf8(c.title));
    }
    Surface::setProgramName({});
}

} // namespace

// A print reaches its PDF file or the printer only whole: the real PDF output of the system
// printer and of the PDF surface, and the hand-over of a printer's job to the spooler.
#include "platform/print/HeldJob.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/Spooler.h"
#include "platform/system/AtomicFile.h"
#include "tests/support/PdfFile.h"
#include "tests/support/TestBase.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <functional>
#include <memory>

using namespace plat::print;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        plat::sys::AtomicFile::failFlushForTesting(false);
        surface_.reset();
        TestBase::TearDown();
    }
    QString file() const { return work("druck/liste.pdf"); }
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
    twoPages();
    EXPECT_EQ(bytesOf(file()), whole) << "the earlier print was touched while the job ran";
    surface_->killDoc();
    EXPECT_EQ(bytesOf(file()), whole);
    EXPECT_EQ(folder(), QStringList{"liste.pdf"});

    // A disk found full as the job ends: the earlier print stays, and the job says it failed.
    plat::sys::AtomicFile::failFlushForTesting(true);
    twoPages();
    EXPECT_FALSE(surface_->endDoc());
    EXPECT_FALSE(surface_->lastError().isEmpty());
    EXPECT_EQ(bytesOf(file()), whole);
    EXPECT_EQ(folder(), QStringList{"liste.pdf"});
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
    // Pages drawn on a job for the queue "Buero" (its instance "zwei"); the temporary file.
    QString draw(HeldJob& job, int pages) {
        EXPECT_TRUE(job.open()) << job.error().toStdString();
        QPainter painter(&job.device());
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                job.device().newPage();
            painter.drawText(100, 100, QStringLiteral("Seite %1").arg(page));
        }
        painter.end();
        return job.device().outputFileName();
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

    // A job the spooler refuses says so, and leaves no file behind.
    spoolerTakes = false;
    HeldJob refused(choices, {}, "Buero");
    temp = draw(refused, 1);
    EXPECT_FALSE(refused.deliver());
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_FALSE(QFile::exists(temp));
}

} // namespace

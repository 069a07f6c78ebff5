/*
 * Runs the same drawing calls against the three outputs: a PDF file, an image in memory and the
 * system printer. Paged outputs are checked by closing the document with endDoc() and then
 * counting the pages in the file, the image by reading single pixels. Output that cannot be opened
 * is expected to show in lastError(), while drawing calls and endDoc() go on without a failure.
 */
#include "platform/print/ImageSurface.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/PrinterSurface.h"
#include "tests/support/PdfFile.h"
#include "tests/support/TestBase.h"

#include <QFile>

using namespace plat::print;

namespace {

class BackendTest : public suite::test::TestBase {};

TEST_F(BackendTest, PdfHasOnePagePerNewPage) {
    QString path = work("out.pdf");
    PdfSurface pdf(path);
    // A4 is 595 x 842 whole points, at 20 twips each 11900 x 16840, hence the tolerance of 10.
    EXPECT_NEAR(pdf.width(), 11906, 10); // A4, to Qt's whole points
    EXPECT_NEAR(pdf.height(), 16838, 10);
    pdf.setFontName("Arial");
    pdf.setFontSize(12);
    pdf.print({"Seite 1", PrintItem::tab(20), "rechts"});
    pdf.line(Pt{0, 1000}, Step(5000, 0));
    EXPECT_TRUE(pdf.newPage());
    pdf.circle(Pt{3000, 3000}, 1000);
    EXPECT_TRUE(pdf.newPage());
    pdf.print({"Seite 3"});
    EXPECT_TRUE(pdf.endDoc());
    // Two newPage() calls give three pages, as endDoc() finishes the last one.
    EXPECT_EQ(pdf.pagesWritten(), 3);
    EXPECT_GT(QFile(path).size(), 500);
    EXPECT_EQ(suite::test::PdfFile::pageCount(path), 3);
    // Real font metrics: a longer text is wider, and Tab columns are positive.
    EXPECT_GT(pdf.textWidth("WWWW"), pdf.textWidth("W"));
    EXPECT_GT(pdf.textHeight(), 0);
}

TEST_F(BackendTest, PdfAutomaticNewPageAndKillDoc) {
    QString path = work("long.pdf");
    PdfSurface pdf(path);
    for (int i = 0; i < 200; ++i)
        pdf.print({QString("Zeile %1").arg(i)});
    // Read before endDoc(), while the document is still open, to be compared with the page count
    // of the finished file.
    int pages = pdf.page();
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(pdf.endDoc());
    EXPECT_EQ(suite::test::PdfFile::pageCount(path), pages);

    QString dropped = work("dropped.pdf");
    PdfSurface killed(dropped);
    killed.print({"weg"});
    killed.killDoc();
    EXPECT_FALSE(QFile::exists(dropped));
}

TEST_F(BackendTest, PdfInAFolderThatDoesNotExistFailsQuietly) {
    PdfSurface pdf(work("missing/folder/out.pdf"));
    pdf.print({"x"});
    EXPECT_FALSE(pdf.lastError().isEmpty());
    // The failure is reported through lastError() alone; endDoc() still returns true.
    EXPECT_TRUE(pdf.endDoc());
}

TEST_F(BackendTest, ImageSurfaceDrawsClearsAndResizes) {
    ImageSurface img(QSize(100, 50), 0xFFFFFF);
    int changes = 0;
    img.setChanged([&] { ++changes; });
    EXPECT_DOUBLE_EQ(img.width(), 1500);
    EXPECT_DOUBLE_EQ(img.scaleHeight(), 750);
    // A progress bar: a user scale and a filled box.
    img.scale(0, 0, 10, 1);
    // On a scale 10 units wide, 5 units fill the left half, pixels 0 to 49 of 100. Blue is the
    // high byte, so 0xC40000 is QColor(0, 0, 196).
    img.line(Pt{0, 0}, Pt{5, 1}, 0xC40000, Box::BF);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(img.image().pixelColor(10, 25), QColor(0, 0, 196));
    EXPECT_EQ(img.image().pixelColor(90, 25), QColor(255, 255, 255));

    // Resizing keeps what was drawn at its pixel position and fills the added part, here from
    // pixel 100 on, with the background colour.
    img.resize(QSize(200, 50));
    EXPECT_EQ(img.image().pixelColor(10, 25), QColor(0, 0, 196));
    EXPECT_EQ(img.image().pixelColor(150, 25), QColor(255, 255, 255));

    img.setForeColor(0);
    img.scale();
    img.setFontSize(12);
    img.print({"Hallo"});
    EXPECT_FALSE(img.image().isNull());
    img.setBackColor(0x00FF00);
    img.cls();
    EXPECT_EQ(img.image().pixelColor(10, 25), QColor(0, 255, 0));
    // cls() also puts the print position back to the start, which the text above had moved.
    EXPECT_EQ(img.currentX(), 0);
    // A picture box has no pages: nothing breaks the page on long output.
    EXPECT_FALSE(img.autoNewPage());
}

TEST_F(BackendTest, ImageSurfacePaintsPictures) {
    QImage pic(2, 1, QImage::Format_RGB32);
    pic.setPixelColor(0, 0, Qt::red);
    pic.setPixelColor(1, 0, Qt::blue);
    ImageSurface img(QSize(40, 20));
    img.setScaleMode(ScaleMode::Pixel);
    // Each of the two source pixels is stretched over 20 columns; the probes at 5 and 35 stay well
    // away from the seam at 20.
    img.paintPicture(pic, 0, 0, 40, 20);
    EXPECT_EQ(img.image().pixelColor(5, 10), QColor(Qt::red));
    EXPECT_EQ(img.image().pixelColor(35, 10), QColor(Qt::blue));
    // Negative width mirrors.
    img.paintPicture(pic, 40, 0, -40, 20);
    // From x = 40 with width -40 the picture covers the same columns in reverse order, so blue is
    // now on the left.
    EXPECT_EQ(img.image().pixelColor(5, 10), QColor(Qt::blue));
}

TEST_F(BackendTest, SystemPrinterWithoutPrintersFailsQuietly) {
    if (!PrinterSurface::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    PrinterSurface printer;
    printer.print({"x"});
    EXPECT_FALSE(printer.lastError().isEmpty());
    EXPECT_FALSE(printer.inDocument());
    EXPECT_TRUE(printer.endDoc());
    // Measures stay usable without a printer, so a layout can still be computed.
    EXPECT_GT(printer.width(), 0);
}

TEST_F(BackendTest, AFailedJobLeavesTheSystemPrinterReadyForTheNextChoice) {
    PrinterSurface printer;
    printer.printTo({}, work("kein/ordner/out.pdf"));
    // Choosing the file does not yet fail; the missing folder shows only when print() starts the
    // document.
    EXPECT_TRUE(printer.hasOutput());
    printer.print({"x"});
    EXPECT_FALSE(printer.inDocument());
    EXPECT_TRUE(printer.lastError().contains("kein/ordner/out.pdf")) << printer.lastError().toStdString();

    const QString path = work("out.pdf");
    // The same object is used again, so the failed job must not block the new one: one newPage()
    // then gives a file of two pages.
    printer.printTo({}, path);
    EXPECT_EQ(printer.outputFile(), path);
    printer.print({"Seite 1"});
    printer.newPage();
    printer.print({"Seite 2"});
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(suite::test::PdfFile::pageCount(path), 2);
}

} // namespace

// The address book's entry pictures: a 24-megapixel photo shown in the entry's frame,
// browsing many such entries, and the record page's preview drawn with a picture.
#include "TargetReporter.h"

#include "platform/print/ImageSurface.h"
#include "velmora/pages/PictureFile.h"
#include "velmora/pages/PictureFit.h"
#include "velmora/pages/RecordPage.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Shared {
    QTemporaryDir dir;
    QString photo;
};

// Makes the photo on the first call and hands out the same object afterwards. main() calls it
// before the benchmarks run, so neither drawing nor encoding the photo is timed.
Shared& shared() {
    static Shared* s = [] {
        auto* s = new Shared;
        s->photo = s->dir.filePath("foto.jpg");
        // 6000 x 4000 are the 24 million pixels the benchmark names speak of.
        QImage img(6000, 4000, QImage::Format_RGB32);
        QPainter p(&img);
        p.fillRect(img.rect(), QLinearGradient(0, 0, 6000, 4000));
        // Scatters small squares over the gradient. For i = 50 the square is at x = 1500 and y =
        // 4850 % 4000 = 850, with hue 350.
        for (int i = 0; i < 200; ++i)
            p.fillRect(i * 30, (i * 97) % 4000, 25, 25, QColor::fromHsv((i * 7) % 360, 200, 200));
        // Painting has to be finished before the image is saved.
        p.end();
        if (!img.save(s->photo, "JPEG", 90)) {
            std::fprintf(stderr, "could not write the photo\n");
            std::exit(1);
        }
        return s;
    }();
    return *s;
}

// What showing an entry does with its picture: the size from the header, the fit in
// numbers, one decode at the frame's size.
QImage showInFrame(const QString& file) {
    const QSize natural = velmora::PictureFile::naturalSize(file);
    // The fit works in units of 15 to the pixel, so the photo goes in as 90,000 x 60,000. A fitted
    // width of 1947 comes back as 129.8 and is cut to 129 pixels for the decode.
    const QSizeF fitted = velmora::PictureFit::widthFirst(
        QSizeF(natural.width() * 15.0, natural.height() * 15.0), 1947, {.maxHeight = 4700});
    return velmora::PictureFile::read(file, QSize(int(fitted.width() / 15), int(fitted.height() / 15)));
}

void showEntryPicture(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(showInFrame(shared().photo));
}

// A thousand entries with such a photo one after the other: only the shown one is kept.
void browseThousandEntries(benchmark::State& state) {
    for (auto _ : state) {
        // Declared outside the inner loop, so each new picture releases the one before it and
        // memory does not grow with the thousand entries.
        QImage shown;
        for (int i = 0; i < 1000; ++i)
            shown = showInFrame(shared().photo);
        benchmark::DoNotOptimize(shown);
        // Size of the last picture alone, not a sum over the thousand.
        state.counters["kept_kB"] = double(shown.sizeInBytes()) / 1024;
    }
}

void recordPagePreview(benchmark::State& state) {
    velmora::RecordPage::Content content;
    // Decoded once before the loop, so the timing covers only the drawing of the page.
    content.picture = showInFrame(shared().photo);
    // Back from whole pixels to units of 15: a picture 129 pixels wide gets a box of 1935, not the
    // 1947 it was fitted to.
    content.pictureBox = QSizeF(content.picture.width() * 15.0, content.picture.height() * 15.0);
    for (int i = 0; i < 30; ++i)
        content.lines.push_back({QStringLiteral("Feld %1:").arg(i), QStringLiteral("Wert %1").arg(i)});
    velmora::RecordPage::Layout layout;
    layout.font = {.name = QStringLiteral("MS Sans Serif"), .size = 8.25, .bold = true};
    plat::print::ImageSurface surface(QSize(1920, 1080));
    for (auto _ : state) {
        // Clears what the previous pass drew, so every pass composes onto an empty page.
        surface.cls();
        surface.setScaleMode(plat::print::ScaleMode::Pixel);
        velmora::RecordPage::compose(surface, layout, content);
        benchmark::DoNotOptimize(surface.image());
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    shared();
    benchmark::RegisterBenchmark("ShowEntryPicture24MP", showEntryPicture)->Unit(benchmark::kMillisecond);
    // One pass is already a thousand decodes, so the library is not left to choose the number of
    // passes.
    benchmark::RegisterBenchmark("BrowseThousand24MPEntries", browseThousandEntries)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("RecordPagePreviewWithPicture", recordPagePreview)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Browsing is listed without a limit; the other two have 0.2 s and 0.05 s.
    bench::TargetReporter reporter({{.work = "ShowEntryPicture24MP", .maxSeconds = 0.2},
                                    {.work = "BrowseThousand24MPEntries"},
                                    {.work = "RecordPagePreviewWithPicture", .maxSeconds = 0.05}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

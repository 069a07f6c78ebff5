#include "platform/print/Printer.h"

#include "platform/print/OnePrint.h"
#include "platform/print/PrinterSurface.h"
#include "platform/system/WinIni.h"

namespace plat::print {

namespace {
std::unique_ptr<Surface>& current() {
    static std::unique_ptr<Surface> surface;
    return surface;
}

Surface& installed() {
    auto& s = current();
    if (!s) {
        // "name,driver,port" as the old entry has it.
        QString named = sys::WinIni::printerDevice().section(QLatin1Char(','), 0, 0).trimmed();
        if (!PrinterSurface::printerNames().contains(named))
            named.clear();
        s = std::make_unique<PrinterSurface>(named);
    }
    return *s;
}

// What a print command given while another print runs draws on: its document never starts,
// and what it is told is why.
class BusyPrinter : public Surface {
protected:
    // A sheet of A4, so that whatever the command measures before it draws stays sensible.
    QSizeF outerTwips() const override { return {11906, 16838}; }
    QSizeF areaTwips() const override { return outerTwips(); }
    bool startDocument() override {
        setError(OnePrint::busyWords());
        return false;
    }
    void clear(const QColor&) override {}
    void drawText(QPointF, const QString&, const FontSpec&, const QColor&, std::optional<QColor>) override {}
    void drawLine(QPointF, QPointF, const PenSpec&) override {}
    void drawRect(const QRectF&, const PenSpec&, const FillSpec&) override {}
    void drawEllipse(const QRectF&, bool, double, double, bool, bool, const PenSpec&,
                     const FillSpec&) override {}
    void drawPoint(QPointF, const PenSpec&) override {}
    void drawPicture(const QRectF&, const QImage&, const QRectF&, bool, bool) override {}
    double measureText(const QString& text, const FontSpec& font) const override {
        return text.size() * font.size * 10;
    }
    double lineHeight(const FontSpec& font) const override { return font.size * 24; }
    double averageCharWidth(const FontSpec& font) const override { return font.size * 10; }
};

Surface& busyPrinter() {
    static BusyPrinter busy;
    return busy;
}
} // namespace

bool printRunning() {
    const int began = installed().printTurn();
    return began >= 0 && began < OnePrint::turn();
}

Surface& Printer() {
    if (printRunning()) {
        // Each refused command is told afresh, with nothing of the one before.
        Surface& busy = busyPrinter();
        busy.killDoc();
        return busy;
    }
    return installed();
}

void installPrinter(std::unique_ptr<Surface> surface) {
    current() = std::move(surface);
}

} // namespace plat::print

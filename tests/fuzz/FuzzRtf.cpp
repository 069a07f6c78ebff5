// Notes stored as RTF, as other programs may have written them.
#include "platform/system/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        // Qt picks its platform plugin while the application is constructed, so the variable must
        // be set before that; offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    // Latin-1 turns each byte into one character, so no input is refused or shortened here.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    if (plat::sys::Rtf::toDocument(text, doc))
        (void)plat::sys::Rtf::fromDocument(doc);
    (void)plat::sys::Rtf::toPlainText(text);
    (void)plat::sys::Rtf::isRtf(text);
    return 0;
}

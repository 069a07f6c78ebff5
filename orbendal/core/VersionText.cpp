#include "orbendal/core/VersionText.h"

namespace orbendal {

namespace {
QString fixed(double x, const QString& decimalSign) {
    QString text = QString::number(x, 'f', 2);
    return text.replace(QLatin1Char('.'), decimalSign);
}
} // namespace

QString VersionText::WindowsVersionText(qint32 packed, const QString& decimalSign) {
    const qint32 lo = packed & 0xFFFF;
    return fixed((lo / 256) / 100.0 + (lo % 256), decimalSign);
}

QString VersionText::DosVersionText(qint32 packed, const QString& decimalSign) {
    // Integer division truncates toward zero and the remainder keeps the dividend's sign.
    const qint32 hi = packed / 65536;
    return fixed((hi % 256) / 100.0 + (hi / 256), decimalSign);
}

} // namespace orbendal

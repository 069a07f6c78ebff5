#include "tests/support/PdfFile.h"

#include <QFile>
#include <QRegularExpression>

namespace suite::test {

int PdfFile::pageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF"))
        return -1;
    // Each page object, not the page tree ("/Type /Pages").
    return int(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral(R"(/Type\s*/Page(?!s))"))));
}

} // namespace suite::test

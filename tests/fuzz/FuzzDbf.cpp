// dBase and FoxPro tables as other programs wrote them, read by the import tool. The same
// bytes serve as the memo file too, so memo block numbers point into damaged data.
#include "platform/db/foreign/DbfTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : {"t.dbf", "t.fpt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 0;
    }
    plat::db::DbfTable table;
    if (table.open(dir.filePath(QStringLiteral("t.dbf"))))
        (void)table.readRows();
    return 0;
}

// Profile (INI) files as found on the disk: read, then one key written back.
#include "platform/system/ProfileFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

// Nothing is checked beyond coming back: an input fails only by a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plat::sys::ProfileFile;
    static QTemporaryDir dir;
    static const QString path = dir.path() + QStringLiteral("/FUZZ.INI");
    {
        QFile f(path);
        // The path is the same for all inputs, so the old content goes first; a long input would
        // otherwise leave its tail behind a shorter one.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    for (const QString& section : {QStringLiteral("Databases"), QStringLiteral("Intl"), QString()}) {
        // Looking up the keys just listed takes names from damaged input through getString too.
        const QStringList keys = ProfileFile::keys(path, section);
        for (const QString& key : keys)
            (void)ProfileFile::getString(path, section, key, QString());
    }
    (void)ProfileFile::getString(path, QStringLiteral("Databases"), QStringLiteral("Filename"),
                                 QStringLiteral("velmora.mdb"));
    return 0;
}

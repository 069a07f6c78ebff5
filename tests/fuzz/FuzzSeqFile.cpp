// Sequential value files (settings, lists, passwords) as found on the disk.
#include "platform/system/SeqFileReader.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int mode = 0; mode < 2; ++mode) {
        plat::sys::SeqFileReader r(bytes);
        QString out;
        for (int guard = 0; guard < 100000 && !r.atEnd(); ++guard)
            if (!(mode ? r.readLine(out) : r.readValue(out)))
                break;
    }
    return 0;
}

#include "platform/system/AtomicFileDevice.h"

#include "platform/system/AtomicFile.h"

#include <algorithm>

namespace plat::sys {

namespace {
constexpr qsizetype kTail = 32;
}

AtomicFileDevice::AtomicFileDevice(AtomicFile& file) : file_(file) {}

qint64 AtomicFileDevice::readData(char*, qint64) {
    return -1;
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 size) {
    if (failed_ || !file_.write(data, size)) {
        failed_ = true;
        return -1;
    }
    const qint64 last = std::min<qint64>(size, kTail);
    tail_.append(data + (size - last), qsizetype(last));
    tail_ = tail_.right(kTail);
    return size;
}

} // namespace plat::sys

/*
 * Gathers small writes in memory and hands them to an atomic file in larger pieces. The owner must
 * call finish() after the last write, or the held rest never reaches the file.
 */
#include "platform/system/AtomicFileDevice.h"

#include "platform/system/AtomicFile.h"

#include <algorithm>

namespace plat::sys {

namespace {
// The PDF writer writes in many small pieces; each goes to the disk with others.
constexpr qsizetype kPiece = 64 * 1024;
constexpr qsizetype kTail = 32;
} // namespace

AtomicFileDevice::AtomicFileDevice(AtomicFile& file) : file_(file) {
    held_.reserve(kPiece);
}

qint64 AtomicFileDevice::readData(char*, qint64) {
    return -1;
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 size) {
    if (failed_)
        return -1;
    held_.append(data, qsizetype(size));
    const qint64 last = std::min<qint64>(size, kTail);
    tail_.append(data + (size - last), qsizetype(last));
    // With 32 bytes kept, a write of 5 makes 37 and the oldest 5 fall off.
    tail_ = tail_.right(kTail);
    if (held_.size() >= kPiece && !finish())
        return -1;
    return size;
}

bool AtomicFileDevice::finish() {
    if (!failed_ && !held_.isEmpty() && !file_.write(held_))
        failed_ = true;
    held_.clear();
    return !failed_;
}

} // namespace plat::sys

/*
 * Keeps bytes in one growing block, on the heap while small and in an anonymous mapping once
 * large. append() and reserve() go through growTo(), which may move the block, so pointers from
 * data() hold only until the next growth.
 */
#include "platform/db/TextArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace plat::db {

namespace {

// From this size on an arena is a mapping of its own.
constexpr size_t kMapped = size_t(256) << 10;

// Capacity alone tells how a block was obtained, so it must change only together with data_.
bool mapped(size_t capacity) {
    return capacity >= kMapped;
}

// With pages of 4096, 262145 bytes become 266240.
size_t wholePages(size_t bytes) {
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

TextArena::TextArena(TextArena&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)),
      capacity_(std::exchange(o.capacity_, 0)) {}

TextArena& TextArena::operator=(TextArena&& o) noexcept {
    if (this != &o) {
        release();
        data_ = std::exchange(o.data_, nullptr);
        size_ = std::exchange(o.size_, 0);
        capacity_ = std::exchange(o.capacity_, 0);
    }
    return *this;
}

void TextArena::append(const char* bytes, size_t count) {
    if (count == 0)
        return;
    // At least doubling keeps many small appends from copying each time: a full 100 bytes plus 10
    // grows to 200.
    if (size_ + count > capacity_)
        growTo(std::max(size_ + count, 2 * capacity_));
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
}

void TextArena::reserve(size_t bytes) {
    if (bytes > capacity_)
        growTo(bytes);
}

void TextArena::release() {
    if (data_ && mapped(capacity_))
        munmap(data_, capacity_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
}

// Called only with more than capacity_, so a mapped block never returns to the heap.
void TextArena::growTo(size_t bytes) {
    if (!mapped(bytes)) {
        void* to = std::realloc(data_, bytes);
        if (!to)
            throw std::bad_alloc();
        data_ = static_cast<char*>(to);
        capacity_ = bytes;
        return;
    }
    bytes = wholePages(bytes);
    void* to = mapped(capacity_)
                   ? mremap(data_, capacity_, bytes, MREMAP_MAYMOVE)
                   : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Thrown before any member changes: the old block and its bytes stay valid.
    if (to == MAP_FAILED)
        throw std::bad_alloc();
    if (!mapped(capacity_)) {
        if (size_ > 0)
            std::memcpy(to, data_, size_);
        std::free(data_);
    }
    data_ = static_cast<char*>(to);
    capacity_ = bytes;
}

} // namespace plat::db

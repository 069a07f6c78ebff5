#pragma once

#include <cstddef>

namespace plat::db {

// Texts and blobs of rows read, one after the other. A large arena (a window's) lives in a
// mapping of its own, grown in place by the system and given back to it whole when released:
// the heap keeps nothing of it, and a walk of windows leaves no memory behind.
class TextArena {
public:
    TextArena() = default;
    ~TextArena() { release(); }
    TextArena(TextArena&& o) noexcept;
    TextArena& operator=(TextArena&& o) noexcept;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // Never null, also while empty: an empty text read from it is an empty text, not Null.
    char* data() { return data_ ? data_ : empty_; }
    const char* data() const { return data_ ? data_ : empty_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    // Keeps the first bytes only.
    void shorten(size_t bytes) {
        if (bytes < size_)
            size_ = bytes;
    }
    void append(const char* bytes, size_t count);
    // Room for so many bytes in all, of just that size where the arena has less.
    void reserve(size_t bytes);
    // The memory goes back.
    void release();

private:
    void growTo(size_t bytes);

    char* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
    static inline char empty_[1] = {0};
};

} // namespace plat::db

// Replacements of the global allocation functions that count bytes while a
// HeapWindow is open. Every block carries its requested size in a header in
// front of it, so the count is exact and the same in every run; blocks taken
// before the window opened count when given back too, so the level can fall
// below its start, and the peak is measured from the start.
#include "heap_counter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// The header keeps the block behind it aligned as malloc aligns.
constexpr std::size_t kHeader = alignof(std::max_align_t);

bool counting = false;
long long level = 0;  // bytes above the level at the window's start
long long peak = 0;

void* Take(std::size_t size) {
    if (size > SIZE_MAX - kHeader) throw std::bad_alloc();
    auto* start = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (start == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(start) = size;
    if (counting) {
        level += static_cast<long long>(size);
        if (level > peak) peak = level;
    }
    return start + kHeader;
}

void GiveBack(void* block) {
    if (block == nullptr) return;
    unsigned char* start = static_cast<unsigned char*>(block) - kHeader;
    if (counting) level -= static_cast<long long>(*reinterpret_cast<std::size_t*>(start));
    std::free(start);
}

}  // namespace

void* operator new(std::size_t size) {
    return Take(size);
}
void* operator new[](std::size_t size) {
    return Take(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    GiveBack(block);
}
void operator delete[](void* block) noexcept {
    GiveBack(block);
}
void operator delete(void* block, std::size_t) noexcept {
    GiveBack(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    GiveBack(block);
}

namespace gridroute::bench {

HeapWindow::HeapWindow() {
    level = 0;
    peak = 0;
    counting = true;
}

HeapWindow::~HeapWindow() {
    counting = false;
}

std::size_t HeapWindow::Peak() const {
    return static_cast<std::size_t>(peak);
}

}  // namespace gridroute::bench

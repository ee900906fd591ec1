/*
 * Routes global allocation through two helpers that raise one shared counter and then take memory
 * from the C heap. The throwing operators pass the helper's result through a null check, while the
 * nothrow ones return it as it is. Deletes leave the counter alone, so it is a running total, not
 * a number of live blocks.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static constructors in other files are counted too.
std::atomic<long long> gAllocations{0};

void* CountedAlloc(std::size_t size) noexcept {
    // Relaxed order is enough because the total guards no other data. A request that then fails
    // has already been counted.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which OrThrow would take for exhausted memory, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}

// aligned_alloc wants a size that is a whole number of alignments.
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // With alignment 16, size 20 gives 35 / 16 * 16 = 32, and size 0 gives 16.
    const std::size_t rounded = (size ? size + a - 1 : a) / a * a;
    return std::aligned_alloc(a, rounded);
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace testing_support {

long long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace testing_support

// Every form of operator new is counted, over-aligned ones too, so a frame cannot allocate
// unseen; every form of delete frees what these made.
void* operator new(std::size_t size) {
    return OrThrow(CountedAlloc(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(CountedAlloc(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return OrThrow(CountedAlignedAlloc(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return OrThrow(CountedAlignedAlloc(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAlignedAlloc(size, align);
}

// free accepts blocks from both malloc and aligned_alloc, so no delete needs its size or alignment
// argument.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

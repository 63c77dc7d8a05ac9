// A counting global operator new and delete: they count, then hand over to malloc and free.
// In a file of their own so that the compiler never inlines them into a new-expression and
// takes the pair for a mismatch.
#include "testing/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

// Only this thread's allocations while `counting` is on: a library's worker threads are
// not the frame's.
thread_local bool counting = false;
thread_local testing_support::AllocationTotals totals;

// The address sanitizer brings its own allocator: it is left in place.
#if !defined(__SANITIZE_ADDRESS__)

void Count(std::size_t size) {
    if (!counting) return;
    ++totals.allocations;
    totals.bytes += static_cast<long long>(size);
}

void* Allocate(std::size_t size) {
    Count(size);
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
#endif

}  // namespace

namespace testing_support {

void BeginAllocationCount() {
    totals = {};
    counting = true;
}

AllocationTotals EndAllocationCount() {
    counting = false;
    return totals;
}

#if defined(__SANITIZE_ADDRESS__)
bool AllocationCountingAvailable() { return false; }
#else
bool AllocationCountingAvailable() { return true; }
#endif

}  // namespace testing_support

#if !defined(__SANITIZE_ADDRESS__)

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif

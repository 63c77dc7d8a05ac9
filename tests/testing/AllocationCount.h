#pragma once
#include <cstddef>

namespace testing_support {

// Heap allocations made through operator new on the calling thread while a count is open.
// A program linked with AllocationCount.cpp (the allocation tests, the benchmarks) has its
// global operator new and delete replaced; the libraries are built without it and are only
// observed through the calls they make. Memory that a library takes with malloc directly
// (Bullet's) is not seen. Under the address sanitizer, which brings its own allocator,
// nothing is replaced and nothing is counted.
struct AllocationTotals {
    long long allocations = 0;
    long long bytes = 0;
};

// Starts counting this thread's allocations from zero.
void BeginAllocationCount();
// Stops counting and returns what was counted since BeginAllocationCount.
AllocationTotals EndAllocationCount();
// False where allocations cannot be counted (the address sanitizer's builds).
bool AllocationCountingAvailable();

}  // namespace testing_support

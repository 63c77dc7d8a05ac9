#pragma once
#include <cstddef>

namespace bench {

// Heap allocations made through operator new on the calling thread while a count is open.
// The benchmark binary replaces the global operator new and delete (AllocationCount.cpp);
// the libraries are built without it and are only observed through the calls they make.
// Memory that a library takes with malloc directly (Bullet's aligned allocator) is not seen.
struct AllocationTotals {
    long long allocations = 0;
    long long bytes = 0;
};

// Starts counting this thread's allocations from zero.
void BeginAllocationCount();
// Stops counting and returns what was counted since BeginAllocationCount.
AllocationTotals EndAllocationCount();

}  // namespace bench

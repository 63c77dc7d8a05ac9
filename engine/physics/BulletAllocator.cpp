#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

constexpr std::size_t kHeader = 16;  // size class and free-list link; keeps malloc's alignment
constexpr std::size_t kSmallest = 32;
constexpr int kClasses = 13;         // 32 B .. 128 KiB
constexpr int kLarge = kClasses;     // the class of a block too large to recycle

struct Header {
    int sizeClass;
    Header* next;  // while free
};
static_assert(sizeof(Header) <= kHeader);

std::mutex& Lock() {
    static std::mutex mutex;  // Bullet may allocate from any thread a world runs on
    return mutex;
}
Header* freeLists[kClasses] = {};
int made[kClasses] = {};  // blocks of each class taken from malloc, free or in use
std::atomic<long long> systemAllocations{0};
std::atomic<bool> installed{false};

int ClassOf(std::size_t size) {
    std::size_t capacity = kSmallest;
    int c = 0;
    while (capacity < size && c < kClasses) {
        capacity <<= 1;
        ++c;
    }
    return c;
}

void* Allocate(std::size_t size) {
    const int c = ClassOf(size);
    if (c < kClasses) {
        std::lock_guard<std::mutex> guard(Lock());
        if (Header* h = freeLists[c]) {
            freeLists[c] = h->next;
            return reinterpret_cast<unsigned char*>(h) + kHeader;
        }
    }
    if (c < kClasses) {
        std::lock_guard<std::mutex> guard(Lock());
        ++made[c];
    }
    const std::size_t bytes = c < kClasses ? kSmallest << c : size;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
    if (!raw) return nullptr;
    systemAllocations.fetch_add(1, std::memory_order_relaxed);
    reinterpret_cast<Header*>(raw)->sizeClass = c < kClasses ? c : kLarge;
    return raw + kHeader;
}

void Free(void* memory) {
    if (!memory) return;
    auto* h = reinterpret_cast<Header*>(static_cast<unsigned char*>(memory) - kHeader);
    if (h->sizeClass >= kClasses) {
        std::free(h);
        return;
    }
    std::lock_guard<std::mutex> guard(Lock());
    h->next = freeLists[h->sizeClass];
    freeLists[h->sizeClass] = h;
}

// Before main: no Bullet object can exist yet.
const bool installedAtStartUp = (BulletAllocator::Install(), true);

}  // namespace

void BulletAllocator::Install() {
#if !defined(__SANITIZE_ADDRESS__)
    if (installed.exchange(true)) return;
    // Only the plain pair: Bullet's aligned allocations are carved out of these.
    btAlignedAllocSetCustom(Allocate, Free);
#endif
}

void BulletAllocator::Reserve(std::size_t blockSize, int count) {
    const int c = ClassOf(blockSize);
    if (!Installed() || c >= kClasses) return;
    const std::size_t bytes = kHeader + (kSmallest << c);
    std::lock_guard<std::mutex> guard(Lock());
    while (made[c] < count) {
        auto* h = static_cast<Header*>(std::malloc(bytes));
        if (!h) return;
        systemAllocations.fetch_add(1, std::memory_order_relaxed);
        ++made[c];
        h->sizeClass = c;
        h->next = freeLists[c];
        freeLists[c] = h;
    }
}

bool BulletAllocator::Installed() { return installed.load(); }

long long BulletAllocator::SystemAllocations() { return systemAllocations.load(std::memory_order_relaxed); }

}  // namespace engine

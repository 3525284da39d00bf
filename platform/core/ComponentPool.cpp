/*
 * Hands out component memory from 64 KiB slabs, with one free list per size class. Allocate takes
 * the most recently freed block of the class, or else cuts a new one from the class's current
 * slab; Free puts the block back on the list. One lock guards all classes, and sizes above the
 * limit bypass the pool in both directions.
 */
#include "platform/core/ComponentPool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POOL_ASAN 1
#endif
#endif

#ifdef ENG_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define ENG_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENG_POISON(p, n) ((void)(p), (void)(n))
#define ENG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng::ComponentPool {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
// Larger components are rare and few; they come from plain new.
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kGrain, "a slab starts aligned for any block");

// The link lives inside the free block itself, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* fresh = nullptr;  // the unused end of the newest slab
    char* freshEnd = nullptr;
};

struct Pool {
    std::mutex lock;  // components may be made by a loader off the main thread
    std::array<SizeClass, kClasses> classes;
    std::vector<std::unique_ptr<char[]>> slabs;
};

// Never destroyed: a component freed during the exit handlers still finds it.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

// With a grain of 16, a size of 40 gives class 2, whose slots are (2 + 1) * 16 = 48 bytes. Sizes
// 33 to 48 all share it.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    const std::size_t slot = (ClassOf(size) + 1) * kGrain;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    SizeClass& c = pool.classes[ClassOf(size)];
    void* block;
    if (c.free) {
        ENG_UNPOISON(c.free, sizeof(FreeBlock));
        block = c.free;
        c.free = c.free->next;
    } else {
        // Both pointers start null, so the first request finds zero bytes left and makes a slab.
        // When a later slab runs short, its tail is left unused: 48-byte slots fit 1365 times and
        // leave 16 bytes.
        if (static_cast<std::size_t>(c.freshEnd - c.fresh) < slot) {
            pool.slabs.emplace_back(new char[kSlabBytes]);
            c.fresh = pool.slabs.back().get();
            c.freshEnd = c.fresh + kSlabBytes;
            ENG_POISON(c.fresh, kSlabBytes);
        }
        block = c.fresh;
        c.fresh += slot;
    }
    ENG_UNPOISON(block, slot);
    return block;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    // The size alone decides the route, by the same test as in Allocate, so a different size here
    // would send the block to the wrong list or the wrong allocator.
    if (size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    const std::size_t slot = (ClassOf(size) + 1) * kGrain;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    SizeClass& c = pool.classes[ClassOf(size)];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
    // Poisoned last, because the link was just written into the block. Allocate lifts the poison
    // from the link before reading it.
    ENG_POISON(block, slot);
}

}  // namespace eng::ComponentPool

#pragma once

// Small-block allocator of the token tree: one free stack per 8-byte size class and thread, filled
// from chunks that are kept for the life of the process. A block may be freed on another thread
// than the one that allocated it. Builds with AddressSanitizer use the global allocator instead,
// so that the sanitizer sees every block.

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define PLUME_JSON_PLAIN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLUME_JSON_PLAIN_ALLOCATOR 1
#endif
#endif

namespace Plume::Data::Json::Detail {

// Bytes of pool blocks this thread has allocated minus those it has freed (for memory
// measurements; larger blocks come from the global operator new).
int64_t PoolBytes() noexcept;

void* AllocateSlow(std::size_t size);
void DeallocateSlow(void* p, std::size_t size) noexcept;

#if defined(PLUME_JSON_PLAIN_ALLOCATOR)

inline void* Allocate(std::size_t size) { return AllocateSlow(size); }
inline void Deallocate(void* p, std::size_t size) noexcept { DeallocateSlow(p, size); }

#else

inline constexpr std::size_t kPoolClasses = 32;  // blocks of 8 to 256 bytes

// The free blocks of one size class, as a stack of pointers: taking a block reads the stack, not
// the (cold) block itself.
struct PoolFreeStack {
    void** items;
    uint32_t size;
    uint32_t capacity;
};

struct ThreadPool {
    PoolFreeStack free[kPoolClasses + 1];
    char* bump;
    char* bumpEnd;
    int64_t bytes;
};

extern constinit thread_local ThreadPool threadPool;

inline void* Allocate(std::size_t size) {
    const std::size_t sizeClass = (size + 7) >> 3;
    if (sizeClass <= kPoolClasses) {
        ThreadPool& pool = threadPool;
        PoolFreeStack& stack = pool.free[sizeClass];
        if (stack.size) {
            pool.bytes += static_cast<int64_t>(sizeClass << 3);
            return stack.items[--stack.size];
        }
    }
    return AllocateSlow(size);
}

inline void Deallocate(void* p, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + 7) >> 3;
    if (p && sizeClass <= kPoolClasses) {
        ThreadPool& pool = threadPool;
        PoolFreeStack& stack = pool.free[sizeClass];
        if (stack.size < stack.capacity) {
            pool.bytes -= static_cast<int64_t>(sizeClass << 3);
            stack.items[stack.size++] = p;
            return;
        }
    }
    DeallocateSlow(p, size);
}

#endif

}  // namespace Plume::Data::Json::Detail

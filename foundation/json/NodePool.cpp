#include "foundation/json/NodePool.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PLUME_JSON_PLAIN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLUME_JSON_PLAIN_ALLOCATOR 1
#endif
#endif

namespace Plume::Data::Json::Detail {

namespace {

constinit thread_local int64_t poolBytes = 0;

#if !defined(PLUME_JSON_PLAIN_ALLOCATOR)

constexpr std::size_t kClassCount = 32;  // blocks of 8 to 256 bytes
constexpr std::size_t kChunkSize = 64 * 1024;

// The free blocks of one size class, as a stack of pointers: taking a block reads the stack, not
// the (cold) block itself.
struct FreeStack {
    void** items;
    uint32_t size;
    uint32_t capacity;
};

struct ThreadPool {
    FreeStack free[kClassCount + 1];
    char* bump;
    char* bumpEnd;
};

constinit thread_local ThreadPool pool = {};

// Every chunk stays listed here, so that the blocks are never lost.
std::mutex chunksMutex;
std::vector<void*>* chunks = nullptr;

void Remember(void* chunk) {
    std::lock_guard<std::mutex> lock(chunksMutex);
    if (!chunks) chunks = new std::vector<void*>();
    chunks->push_back(chunk);
}

void NewChunk(ThreadPool& threadPool) {
    void* chunk = std::malloc(kChunkSize);
    if (!chunk) throw std::bad_alloc();
    Remember(chunk);
    threadPool.bump = static_cast<char*>(chunk);
    threadPool.bumpEnd = threadPool.bump + kChunkSize;
}

// Grows a free stack; false when no memory is left (the block is then given up).
bool Grow(FreeStack& stack) noexcept {
    uint32_t capacity = stack.capacity ? stack.capacity * 2 : 1024;
    void* items = std::malloc(sizeof(void*) * capacity);
    if (!items) return false;
    if (stack.size) std::memcpy(items, stack.items, sizeof(void*) * stack.size);
    std::free(stack.items);
    stack.items = static_cast<void**>(items);
    stack.capacity = capacity;
    return true;
}

#endif

}  // namespace

void* Allocate(std::size_t size) {
#if !defined(PLUME_JSON_PLAIN_ALLOCATOR)
    const std::size_t sizeClass = (size + 7) >> 3;
    if (sizeClass <= kClassCount) {
        ThreadPool& threadPool = pool;
        const std::size_t bytes = sizeClass << 3;
        poolBytes += static_cast<int64_t>(bytes);
        FreeStack& stack = threadPool.free[sizeClass];
        if (stack.size) return stack.items[--stack.size];
        if (static_cast<std::size_t>(threadPool.bumpEnd - threadPool.bump) < bytes) NewChunk(threadPool);
        void* p = threadPool.bump;
        threadPool.bump += bytes;
        return p;
    }
#endif
    return ::operator new(size);
}

void Deallocate(void* p, [[maybe_unused]] std::size_t size) noexcept {
    if (!p) return;
#if !defined(PLUME_JSON_PLAIN_ALLOCATOR)
    const std::size_t sizeClass = (size + 7) >> 3;
    if (sizeClass <= kClassCount) {
        ThreadPool& threadPool = pool;
        FreeStack& stack = threadPool.free[sizeClass];
        if (stack.size == stack.capacity && !Grow(stack)) return;  // out of memory: the block stays unused
        poolBytes -= static_cast<int64_t>(sizeClass << 3);
        stack.items[stack.size++] = p;
        return;
    }
#endif
    ::operator delete(p);
}

int64_t PoolBytes() noexcept { return poolBytes; }

}  // namespace Plume::Data::Json::Detail

#include "json/NodePool.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace Plume::Data::Json::Detail {

#if defined(PLUME_JSON_PLAIN_ALLOCATOR)

void* AllocateSlow(std::size_t size) { return ::operator new(size); }
void DeallocateSlow(void* p, std::size_t) noexcept { ::operator delete(p); }
int64_t PoolBytes() noexcept { return 0; }

#else

constinit thread_local ThreadPool threadPool = {};

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// Every chunk stays listed here, so that the blocks are never lost.
std::mutex chunksMutex;
std::vector<void*>* chunks = nullptr;

void NewChunk(ThreadPool& pool) {
    void* chunk = std::malloc(kChunkSize);
    if (!chunk) throw std::bad_alloc();
    {
        std::lock_guard<std::mutex> lock(chunksMutex);
        if (!chunks) chunks = new std::vector<void*>();
        chunks->push_back(chunk);
    }
    pool.bump = static_cast<char*>(chunk);
    pool.bumpEnd = pool.bump + kChunkSize;
}

// Grows a free stack; false when no memory is left.
bool Grow(PoolFreeStack& stack) noexcept {
    const uint32_t capacity = stack.capacity ? stack.capacity * 2 : 1024;
    void* items = std::malloc(sizeof(void*) * capacity);
    if (!items) return false;
    if (stack.size) std::memcpy(items, stack.items, sizeof(void*) * stack.size);
    std::free(stack.items);
    stack.items = static_cast<void**>(items);
    stack.capacity = capacity;
    return true;
}

}  // namespace

// A block from the current chunk (the free stack of its class is empty), or a large block.
void* AllocateSlow(std::size_t size) {
    const std::size_t sizeClass = (size + 7) >> 3;
    if (sizeClass > kPoolClasses) return ::operator new(size);
    ThreadPool& pool = threadPool;
    const std::size_t bytes = sizeClass << 3;
    if (static_cast<std::size_t>(pool.bumpEnd - pool.bump) < bytes) NewChunk(pool);
    void* p = pool.bump;
    pool.bump += bytes;
    pool.bytes += static_cast<int64_t>(bytes);
    return p;
}

// A large block, or a small one whose free stack is full.
void DeallocateSlow(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t sizeClass = (size + 7) >> 3;
    if (sizeClass > kPoolClasses) {
        ::operator delete(p);
        return;
    }
    ThreadPool& pool = threadPool;
    PoolFreeStack& stack = pool.free[sizeClass];
    if (!Grow(stack)) return;  // out of memory: the block stays unused
    pool.bytes -= static_cast<int64_t>(sizeClass << 3);
    stack.items[stack.size++] = p;
}

int64_t PoolBytes() noexcept { return threadPool.bytes; }

#endif

}  // namespace Plume::Data::Json::Detail

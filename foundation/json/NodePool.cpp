#include "foundation/json/NodePool.h"

#include <cstdlib>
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

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadPool {
    FreeBlock* heads[kClassCount + 1];
    char* bump;
    char* bumpEnd;
};

constinit thread_local ThreadPool pool = {};

// Every chunk stays listed here, so that the blocks are never lost.
std::mutex chunksMutex;
std::vector<void*>* chunks = nullptr;

void NewChunk(ThreadPool& threadPool) {
    void* chunk = std::malloc(kChunkSize);
    if (!chunk) throw std::bad_alloc();
    {
        std::lock_guard<std::mutex> lock(chunksMutex);
        if (!chunks) chunks = new std::vector<void*>();
        chunks->push_back(chunk);
    }
    threadPool.bump = static_cast<char*>(chunk);
    threadPool.bumpEnd = threadPool.bump + kChunkSize;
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
        if (FreeBlock* block = threadPool.heads[sizeClass]) {
            threadPool.heads[sizeClass] = block->next;
            return block;
        }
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
        poolBytes -= static_cast<int64_t>(sizeClass << 3);
        auto* block = static_cast<FreeBlock*>(p);
        block->next = threadPool.heads[sizeClass];
        threadPool.heads[sizeClass] = block;
        return;
    }
#endif
    ::operator delete(p);
}

int64_t PoolBytes() noexcept { return poolBytes; }

}  // namespace Plume::Data::Json::Detail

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

// Every pool chunk stays listed here, so that the blocks are never lost.
std::mutex chunksMutex;
std::vector<void*>* chunks = nullptr;

// Region chunks whose blocks all went, kept for the next regions of this thread (up to a few
// megabytes): handing them back to the heap and taking them again would have the heap return its
// top to the system and fault the pages in again on every large parse.
constexpr uint32_t kSpareChunks = 32;
struct SpareChunks {
    void* items[kSpareChunks];
    uint32_t size;
};
constinit thread_local SpareChunks spareChunks = {};

ChunkHeader* MakeChunk(bool region) {
    void* memory;
    if (region && spareChunks.size) {
        memory = spareChunks.items[--spareChunks.size];
    } else {
        memory = std::aligned_alloc(kChunkSize, kChunkSize);
        if (!memory) throw std::bad_alloc();
    }
    auto* chunk = ::new (memory) ChunkHeader{0, region, region};
    return chunk;
}

void NewChunk(ThreadPool& pool) {
    ChunkHeader* chunk = MakeChunk(false);
    {
        std::lock_guard<std::mutex> lock(chunksMutex);
        try {
            if (!chunks) chunks = new std::vector<void*>();
            chunks->push_back(chunk);
        } catch (...) {
            std::free(chunk);
            throw;
        }
    }
    pool.bump = reinterpret_cast<char*>(chunk) + kChunkHeaderSize;
    pool.bumpEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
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

// The free parts of the open region chunks are not counted (nor an open chunk without blocks): they
// belong to no tree yet.
namespace {
int64_t UnusedBytes(const ChunkHeader* chunk, const char* bump, const char* end) noexcept {
    if (!chunk) return 0;
    return chunk->live == 0 ? static_cast<int64_t>(kChunkSize) : end - bump;
}
}  // namespace

int64_t PoolBytes() noexcept {
    const ThreadPool& pool = threadPool;
    return pool.bytes - UnusedBytes(pool.regionChunk, pool.regionBump, pool.regionEnd) -
           UnusedBytes(pool.tailChunk, pool.tailBump, pool.tailEnd);
}

namespace {

void FreeRegionChunk(ChunkHeader* chunk) noexcept {
    threadPool.bytes -= static_cast<int64_t>(kChunkSize);
    chunk->region = false;
    if (spareChunks.size < kSpareChunks) {
        spareChunks.items[spareChunks.size++] = chunk;
    } else {
        std::free(chunk);
    }
}

// The region's current chunk takes no more blocks (and goes if none of its blocks is left).
void CloseRegionChunk(ThreadPool& pool) noexcept {
    ChunkHeader* chunk = pool.regionChunk;
    pool.regionChunk = nullptr;
    pool.regionBump = pool.regionEnd = nullptr;
    if (!chunk) return;
    chunk->open = false;
    if (chunk->live == 0) FreeRegionChunk(chunk);
}

void OpenRegionChunk(ThreadPool& pool) {
    ChunkHeader* chunk = MakeChunk(true);
    CloseRegionChunk(pool);
    pool.bytes += static_cast<int64_t>(kChunkSize);
    pool.regionChunk = chunk;
    pool.regionBump = reinterpret_cast<char*>(chunk) + kChunkHeaderSize;
    pool.regionEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
}

}  // namespace

void* RegionAllocateSlow(std::size_t bytes, bool text) {
    ThreadPool& pool = threadPool;
    OpenRegionChunk(pool);
    ++pool.regionChunk->live;
    if (text) {
        pool.regionEnd -= bytes;
        return pool.regionEnd;
    }
    void* p = pool.regionBump;
    pool.regionBump += bytes;
    return p;
}

void RegionChunkEmptied(ChunkHeader* chunk) noexcept {
    if (!chunk->open) {
        FreeRegionChunk(chunk);
        return;
    }
    // The thread's tail with no block left is free from its start again (a tail emptied on
    // another thread is taken back when this thread's next region starts in it).
    ThreadPool& pool = threadPool;
    if (chunk == pool.tailChunk) {
        pool.tailBump = reinterpret_cast<char*>(chunk) + kChunkHeaderSize;
        pool.tailEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
    }
}

RegionScope::RegionScope(std::size_t textSize) {
    ThreadPool& pool = threadPool;
    if (textSize < kRegionMinText || pool.regionChunk) return;
    if (pool.tailChunk) {
        ChunkHeader* chunk = pool.tailChunk;
        pool.regionChunk = chunk;
        if (chunk->live == 0) {
            pool.regionBump = reinterpret_cast<char*>(chunk) + kChunkHeaderSize;
            pool.regionEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
        } else {
            pool.regionBump = pool.tailBump;
            pool.regionEnd = pool.tailEnd;
        }
        pool.tailChunk = nullptr;
        pool.tailBump = pool.tailEnd = nullptr;
    } else {
        OpenRegionChunk(pool);
    }
    active_ = true;
}

// The current chunk, still open, becomes the thread's tail.
RegionScope::~RegionScope() {
    if (!active_) return;
    ThreadPool& pool = threadPool;
    pool.tailChunk = pool.regionChunk;
    pool.tailBump = pool.regionBump;
    pool.tailEnd = pool.regionEnd;
    pool.regionChunk = nullptr;
    pool.regionBump = pool.regionEnd = nullptr;
    if (pool.tailChunk->live == 0) RegionChunkEmptied(pool.tailChunk);
}

#endif

}  // namespace Plume::Data::Json::Detail

#pragma once

// Small-block allocator of the token tree: one free stack per 8-byte size class and thread, filled
// from chunks that are kept for the life of the process. A block may be freed on another thread
// than the one that allocated it. Builds with AddressSanitizer use the global allocator instead,
// so that the sanitizer sees every block.
//
// While a large text is parsed, its small blocks come instead from region chunks, one after the
// other in the order of the parse: the tree then lies contiguously in memory whatever the process
// freed before, and each chunk is given up as a whole once its last block is freed (a block of a
// region is never reused on its own). The unused end of a parse's last chunk is where the thread's
// next large parse starts. A region chunk counts its live blocks without locking, as the tree's
// reference counts do: a parsed tree is used on one thread at a time.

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

// Texts from this size on are parsed into a region.
inline constexpr std::size_t kRegionMinText = 32 * 1024;

void* AllocateSlow(std::size_t size);
void DeallocateSlow(void* p, std::size_t size) noexcept;

#if defined(PLUME_JSON_PLAIN_ALLOCATOR)

inline void* Allocate(std::size_t size) { return AllocateSlow(size); }
inline void* AllocateText(std::size_t size) { return AllocateSlow(size); }
inline void Deallocate(void* p, std::size_t size) noexcept { DeallocateSlow(p, size); }

inline bool InRegion(const void*) noexcept { return false; }

// Frees blocks one by one.
class BlockFrees {
public:
    BlockFrees() = default;
    BlockFrees(const BlockFrees&) = delete;
    BlockFrees& operator=(const BlockFrees&) = delete;
    void Free(void* p, std::size_t size) noexcept { Deallocate(p, size); }
    void Flush() noexcept {}
};

// Parses allocate from the global allocator too.
class RegionScope {
public:
    explicit RegionScope(std::size_t) noexcept {}
    RegionScope(const RegionScope&) = delete;
    RegionScope& operator=(const RegionScope&) = delete;
};

#else

inline constexpr std::size_t kPoolClasses = 32;  // blocks of 8 to 256 bytes

// Every small block lies in a chunk of this size aligned to its size, which starts with a header.
inline constexpr std::size_t kChunkSize = 128 * 1024;

struct ChunkHeader {
    int32_t live;   // region chunks: blocks not yet freed
    bool region;    // a region chunk (else a pool chunk, whose blocks go to the free stacks)
    bool open;      // a region chunk that still takes blocks (the current one or the thread's tail)
};
inline constexpr std::size_t kChunkHeaderSize = 8;
static_assert(sizeof(ChunkHeader) <= kChunkHeaderSize);

inline ChunkHeader* ChunkOf(const void* block) noexcept {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kChunkSize} - 1));
}

// Whether a small block (at most 256 bytes) lies in a region chunk.
inline bool InRegion(const void* block) noexcept { return ChunkOf(block)->region; }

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
    // The region being filled (regionChunk null when none): its current chunk and the free part.
    ChunkHeader* regionChunk;
    char* regionBump;
    char* regionEnd;
    // The last region's last chunk and its free part, where the next region starts.
    ChunkHeader* tailChunk;
    char* tailBump;
    char* tailEnd;
};

extern constinit thread_local ThreadPool threadPool;

// A new chunk for the region (the current one is full); a text's block from its top end.
void* RegionAllocateSlow(std::size_t bytes, bool text);
// A region chunk whose last block went.
void RegionChunkEmptied(ChunkHeader* chunk) noexcept;

// While alive (and given a text of at least kRegionMinText bytes), this thread's small blocks come
// from a new region. Scopes do not nest: an inner one does nothing.
class RegionScope {
public:
    explicit RegionScope(std::size_t textSize);
    ~RegionScope();
    RegionScope(const RegionScope&) = delete;
    RegionScope& operator=(const RegionScope&) = delete;

private:
    bool active_ = false;
};

inline void* Allocate(std::size_t size) {
    const std::size_t sizeClass = (size + 7) >> 3;
    if (sizeClass <= kPoolClasses) {
        ThreadPool& pool = threadPool;
        const std::size_t bytes = sizeClass << 3;
        // Without a region its free part is empty (both ends null).
        char* p = pool.regionBump;
        if (static_cast<std::size_t>(pool.regionEnd - p) >= bytes) {
            pool.regionBump = p + bytes;
            ++pool.regionChunk->live;
            return p;
        }
        if (pool.regionChunk) return RegionAllocateSlow(bytes, false);
        PoolFreeStack& stack = pool.free[sizeClass];
        if (stack.size) {
            pool.bytes += static_cast<int64_t>(sizeClass << 3);
            return stack.items[--stack.size];
        }
    }
    return AllocateSlow(size);
}

// A block for a TextRep (four-byte aligned). In a region texts are packed from the top end of the
// chunk down, at four-byte steps, while tokens and their arrays fill it from the start.
inline void* AllocateText(std::size_t size) {
    ThreadPool& pool = threadPool;
    if (size <= (kPoolClasses << 3)) {
        const std::size_t bytes = (size + 3) & ~std::size_t{3};
        char* end = pool.regionEnd;
        if (static_cast<std::size_t>(end - pool.regionBump) >= bytes) {
            pool.regionEnd = end - bytes;
            ++pool.regionChunk->live;
            return end - bytes;
        }
        if (pool.regionChunk) return RegionAllocateSlow(bytes, true);
    }
    return Allocate(size);
}

inline void Deallocate(void* p, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + 7) >> 3;
    if (p && sizeClass <= kPoolClasses) {
        ChunkHeader* chunk = ChunkOf(p);
        if (chunk->region) {
            if (--chunk->live == 0) RegionChunkEmptied(chunk);
            return;
        }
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

// Frees many blocks, such as those of a dying tree: the frees of consecutive blocks in one region
// chunk are counted here and taken from the chunk's live count at once (when the next block lies
// elsewhere, or at Flush, which must come before the blocks' chunks are looked at again). Other
// blocks are freed at once. The chunk's count stays above the true one until then, so a chunk
// cannot be given up while some of its frees are still counted here.
class BlockFrees {
public:
    BlockFrees() = default;
    BlockFrees(const BlockFrees&) = delete;
    BlockFrees& operator=(const BlockFrees&) = delete;
    ~BlockFrees() { Flush(); }

    void Free(void* p, std::size_t size) noexcept {
        // While no chunk is held a null block matches, and its count is dropped at Flush; a block
        // of the global allocator never lies inside one of the pool's chunks.
        if (ChunkOf(p) == chunk_) {
            ++count_;
            return;
        }
        if (StartsCount(p, size)) {
            Flush();
            chunk_ = ChunkOf(p);
            count_ = 1;
        }
    }

    void Flush() noexcept {
        if (chunk_ && (chunk_->live -= count_) == 0) RegionChunkEmptied(chunk_);
        chunk_ = nullptr;
        count_ = 0;
    }

private:
    // Whether p is a region block whose free is to be counted; any other block is freed at once.
    static bool StartsCount(void* p, std::size_t size) noexcept {
        if (!p) return false;
        if (size <= (kPoolClasses << 3) && ChunkOf(p)->region) return true;
        Deallocate(p, size);
        return false;
    }

    ChunkHeader* chunk_ = nullptr;
    int32_t count_ = 0;
};

#endif

}  // namespace Plume::Data::Json::Detail

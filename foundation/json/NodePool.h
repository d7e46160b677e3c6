#pragma once

// Small-block allocator of the token tree: one free list per 8-byte size class and thread, carved
// from chunks that are kept for the life of the process. A block may be freed on another thread
// than the one that allocated it. Builds with AddressSanitizer use the global allocator instead,
// so that the sanitizer sees every block.

#include <cstddef>
#include <cstdint>

namespace Plume::Data::Json::Detail {

void* Allocate(std::size_t size);
void Deallocate(void* p, std::size_t size) noexcept;

// Bytes of pool blocks this thread has allocated minus those it has freed (for memory
// measurements; larger blocks come from the global operator new).
int64_t PoolBytes() noexcept;

}  // namespace Plume::Data::Json::Detail

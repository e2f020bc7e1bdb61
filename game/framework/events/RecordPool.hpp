#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace Orvel::Internal {

// Small blocks for records and their EventProcessed wrappers, recycled through per-thread free lists:
// every publish allocates a short-lived shared record, and a free-list hit is several times cheaper
// than the general heap. Blocks are never handed back to the heap; their number is bounded by the
// most records alive at once (the Last of every type plus the queue). Builds with AddressSanitizer
// use the plain heap so that use-after-free of records stays visible.
//
// The free-list step is inline: the block size is known where a record is made, so it folds to a
// few instructions. Each class also keeps its most recently freed block aside, outside the list: the
// usual publish frees one block and makes the next record soon after, and taking that block back
// reads one slot instead of following the link stored in the freed block (a load that waits for the
// store that freed it, on every publish).
#if defined(__SANITIZE_ADDRESS__)

inline void* AllocateRecordBlock(std::size_t size) { return ::operator new(size); }
inline void FreeRecordBlock(void* block, std::size_t size) noexcept { ::operator delete(block, size); }

#else

namespace RecordPool {

constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t ClassCount = 16;  // blocks up to 16 granules come from the pool

struct FreeBlock {
  FreeBlock* next;
};

// One free list per size class and thread, constant-initialised so that no access needs a guard,
// and the block set aside (the last one freed, when it was not taken again since).
constinit inline thread_local FreeBlock* freeLists[ClassCount] = {};
constinit inline thread_local void* spares[ClassCount] = {};

constexpr std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size + Granule - 1) / Granule - 1; }

// A fresh run of blocks of the class, linked; the first one is the new head of its list.
FreeBlock* Refill(std::size_t sizeClass);

}  // namespace RecordPool

inline void* AllocateRecordBlock(std::size_t size) {
  const std::size_t sizeClass = RecordPool::ClassOf(size);
  if (sizeClass >= RecordPool::ClassCount) return ::operator new(size);
  if (void* spare = RecordPool::spares[sizeClass]) {
    RecordPool::spares[sizeClass] = nullptr;
    return spare;
  }
  RecordPool::FreeBlock*& list = RecordPool::freeLists[sizeClass];
  RecordPool::FreeBlock* block = list != nullptr ? list : RecordPool::Refill(sizeClass);
  list = block->next;
  return block;
}

inline void FreeRecordBlock(void* block, std::size_t size) noexcept {
  const std::size_t sizeClass = RecordPool::ClassOf(size);
  if (sizeClass >= RecordPool::ClassCount) {
    ::operator delete(block);  // unsized: clang offers the sized form only with -fsized-deallocation
    return;
  }
  // The block set aside before goes to the list; this one takes its place.
  if (void* older = std::exchange(RecordPool::spares[sizeClass], block)) {
    auto* freed = static_cast<RecordPool::FreeBlock*>(older);
    freed->next = RecordPool::freeLists[sizeClass];
    RecordPool::freeLists[sizeClass] = freed;
  }
}

#endif

// Allocator over the record pool, for the control blocks of records shared out.
template <class U>
struct RecordAllocator {
  using value_type = U;

  RecordAllocator() = default;
  template <class V>
  RecordAllocator(const RecordAllocator<V>&) {}  // NOLINT: rebinding is implicit for allocators

  U* allocate(std::size_t count) {
    if constexpr (alignof(U) > alignof(std::max_align_t)) {
      return static_cast<U*>(::operator new(count * sizeof(U), std::align_val_t(alignof(U))));
    } else {
      return static_cast<U*>(AllocateRecordBlock(count * sizeof(U)));
    }
  }
  void deallocate(U* block, std::size_t count) noexcept {
    if constexpr (alignof(U) > alignof(std::max_align_t)) {
      ::operator delete(block, std::align_val_t(alignof(U)));
    } else {
      FreeRecordBlock(block, count * sizeof(U));
    }
  }

  template <class V>
  friend bool operator==(const RecordAllocator&, const RecordAllocator<V>&) {
    return true;
  }
};

}  // namespace Orvel::Internal

#pragma once
#include <cstddef>
#include <new>

namespace Orvel::Internal {

// Small blocks for records and their EventProcessed wrappers, recycled through per-thread free lists:
// every publish allocates a short-lived shared record, and a free-list hit is several times cheaper
// than the general heap. Blocks are never handed back to the heap; their number is bounded by the
// most records alive at once (the Last of every type plus the queue). Builds with AddressSanitizer
// use the plain heap so that use-after-free of records stays visible.
//
// The free-list step is inline: the block size is known where a record is made, so it folds to a
// few instructions.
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

// One free list per size class and thread, constant-initialised so that no access needs a guard.
constinit inline thread_local FreeBlock* freeLists[ClassCount] = {};

constexpr std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size + Granule - 1) / Granule - 1; }

// A fresh run of blocks of the class, linked; the first one is the new head of its list.
FreeBlock* Refill(std::size_t sizeClass);

}  // namespace RecordPool

inline void* AllocateRecordBlock(std::size_t size) {
  const std::size_t sizeClass = RecordPool::ClassOf(size);
  if (sizeClass >= RecordPool::ClassCount) return ::operator new(size);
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
  auto* freed = static_cast<RecordPool::FreeBlock*>(block);
  freed->next = RecordPool::freeLists[sizeClass];
  RecordPool::freeLists[sizeClass] = freed;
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

#pragma once
#include <cstddef>
#include <new>

namespace Orvel::Internal {

// Small blocks for records and their EventProcessed wrappers, recycled through per-thread free lists:
// every publish allocates two short-lived shared objects, and a free-list hit is several times cheaper
// than the general heap. Blocks are never handed back to the heap; their number is bounded by the
// most records alive at once (the Last of every type plus the queue). Builds with AddressSanitizer
// use the plain heap so that use-after-free of records stays visible.
void* AllocateRecordBlock(std::size_t size);
void FreeRecordBlock(void* block, std::size_t size) noexcept;

// Allocator for std::allocate_shared over the record pool.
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

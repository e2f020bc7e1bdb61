#include "game/framework/events/RecordPool.hpp"

#include <cstdint>

namespace Orvel::Internal {

#if defined(__SANITIZE_ADDRESS__)

void* AllocateRecordBlock(std::size_t size) { return ::operator new(size); }
void FreeRecordBlock(void* block, std::size_t size) noexcept { ::operator delete(block, size); }

#else

namespace {

constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t ClassCount = 16;  // blocks up to 16 granules come from the pool
constexpr std::size_t BlocksPerRefill = 32;

struct FreeBlock {
  FreeBlock* next;
};

// One free list per size class and thread. Plain data, so thread_local needs no initialisation guard.
thread_local FreeBlock* freeLists[ClassCount];

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

FreeBlock* Refill(std::size_t sizeClass) {
  const std::size_t blockSize = (sizeClass + 1) * Granule;
  auto* chunk = static_cast<unsigned char*>(::operator new(blockSize * BlocksPerRefill));
  FreeBlock* head = nullptr;
  for (std::size_t i = BlocksPerRefill; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
    block->next = head;
    head = block;
  }
  return head;
}

}  // namespace

void* AllocateRecordBlock(std::size_t size) {
  if (size == 0) size = 1;
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= ClassCount) return ::operator new(size);
  FreeBlock*& list = freeLists[sizeClass];
  if (list == nullptr) list = Refill(sizeClass);
  FreeBlock* block = list;
  list = block->next;
  return block;
}

void FreeRecordBlock(void* block, std::size_t size) noexcept {
  if (size == 0) size = 1;
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= ClassCount) {
    ::operator delete(block, size);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = freeLists[sizeClass];
  freeLists[sizeClass] = freed;
}

#endif

}  // namespace Orvel::Internal

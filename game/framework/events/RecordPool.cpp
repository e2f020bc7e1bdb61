#include "game/framework/events/RecordPool.hpp"

#if !defined(__SANITIZE_ADDRESS__)

namespace Orvel::Internal::RecordPool {

namespace {
constexpr std::size_t BlocksPerRefill = 32;
}

FreeBlock* Refill(std::size_t sizeClass) {
  const std::size_t blockSize = (sizeClass + 1) * Granule;
  auto* chunk = static_cast<unsigned char*>(::operator new(blockSize* BlocksPerRefill));
  FreeBlock* head = nullptr;
  for (std::size_t i = BlocksPerRefill; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
    block->next = head;
    head = block;
  }
  return head;
}

}  // namespace Orvel::Internal::RecordPool

#endif

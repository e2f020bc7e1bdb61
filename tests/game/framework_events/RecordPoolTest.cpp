#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/framework/events/RecordPool.hpp"

// The record pool recycles blocks through a free list and a block set aside: a block handed out
// twice, or taken back while still in use, shows as one block's contents overwritten by another's.
namespace {

struct LiveBlock {
  unsigned char* bytes;
  unsigned char mark;
};

bool Intact(const LiveBlock& block, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (block.bytes[i] != block.mark) return false;
  }
  return true;
}

TEST(RecordPoolTest, BlocksInUseAtOnceAreDistinctAndKeepTheirContents) {
  // Sizes of several classes, a class boundary, and one beyond the pool (from the general heap).
  for (const std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{40}, std::size_t{256},
                                 std::size_t{257}}) {
    SCOPED_TRACE(size);
    std::vector<LiveBlock> live;
    std::uint32_t random = 12345;  // a fixed sequence of makes and frees, mostly one of each in turn
    unsigned char nextMark = 1;
    for (int step = 0; step < 3000; ++step) {
      random = random * 1664525u + 1013904223u;
      const bool make = live.empty() || (live.size() < 70 && (random >> 16) % 5 < 3);
      if (make) {
        auto* bytes = static_cast<unsigned char*>(Orvel::Internal::AllocateRecordBlock(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
        std::memset(bytes, nextMark, size);
        live.push_back({bytes, nextMark});
        nextMark = static_cast<unsigned char>(nextMark % 250 + 1);
      } else {
        // Frees the newest block most often (the publish pattern), some other one otherwise.
        const std::size_t index = (random >> 8) % 4 == 0 ? (random >> 12) % live.size() : live.size() - 1;
        ASSERT_TRUE(Intact(live[index], size)) << "step " << step;
        Orvel::Internal::FreeRecordBlock(live[index].bytes, size);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
      }
    }
    for (const LiveBlock& block : live) {
      EXPECT_TRUE(Intact(block, size));
      Orvel::Internal::FreeRecordBlock(block.bytes, size);
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gl/FontAtlas.hpp"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine::Gl::Testing {
namespace {

// The code points the atlas packs (FontAtlas.cpp).
struct PackedRange {
  int first, count;
};
constexpr PackedRange AtlasRanges[] = {{0x20, 95},  {0xA0, 96},  {0x100, 128}, {0x400, 96}, {0x2013, 2},
                                       {0x2018, 3}, {0x201C, 3}, {0x2022, 1},  {0x2026, 1}, {0x20AC, 1}};

// stbtt_PackFontRanges, the library's own all-in-one packing, at one size: the pixels, or none when
// some glyph does not fit.
std::vector<std::uint8_t> PackedTheLibrarysWay(const std::vector<unsigned char>& ttf, float px, int size, bool& fits) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  std::vector<std::vector<stbtt_packedchar>> chars;
  std::vector<stbtt_pack_range> ranges;
  for (const PackedRange& r : AtlasRanges) chars.emplace_back(static_cast<size_t>(r.count));
  for (size_t i = 0; i < chars.size(); ++i) {
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(px);
    range.first_unicode_codepoint_in_range = AtlasRanges[i].first;
    range.num_chars = AtlasRanges[i].count;
    range.chardata_for_range = chars[i].data();
    ranges.push_back(range);
  }
  stbtt_pack_context pack{};
  EXPECT_TRUE(stbtt_PackBegin(&pack, pixels.data(), size, size, 0, 2, nullptr));
  fits = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
  stbtt_PackEnd(&pack);
  return pixels;
}

// The atlas only places the glyphs of the sizes it tries and draws the one that fits: it must come
// out as the library's all-in-one packing makes it at that size, and the next size up must be one
// that does not fit.
TEST(FontAtlasPacking, TheAtlasIsTheLibrarysPackingAtTheLargestSizeThatFits) {
  std::string why;
  for (const int size : {1024, 512}) {
    SCOPED_TRACE(size);
    const auto atlas = FontAtlas::Load(FontAtlas::DefaultFontPath(), why, size);
    ASSERT_NE(atlas, nullptr) << why;
    const float px = atlas->BakedPixelSize();
    FILE* file = std::fopen(FontAtlas::DefaultFontPath().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> ttf;
    for (int c; (c = std::fgetc(file)) != EOF;) ttf.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
    bool fits = false;
    const std::vector<std::uint8_t> expected = PackedTheLibrarysWay(ttf, px, size, fits);
    EXPECT_TRUE(fits);
    EXPECT_TRUE(atlas->Pixels() == expected) << "the atlas at " << px << " px differs";
    if (px < 64.0f) {
      PackedTheLibrarysWay(ttf, px + 4.0f, size, fits);
      EXPECT_FALSE(fits) << px + 4.0f << " px fits as well";
    }
  }
  EXPECT_EQ(FontAtlas::Load("/nonexistent.ttf", why), nullptr);
}

}  // namespace
}  // namespace Engine::Gl::Testing

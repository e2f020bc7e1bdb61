#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same atlas in every respect the renderer and the layouts read.
void ExpectSameAtlas(const FontAtlas& a, const FontAtlas& b) {
  EXPECT_EQ(a.AtlasSize(), b.AtlasSize());
  EXPECT_EQ(a.BakedPixelSize(), b.BakedPixelSize());
  EXPECT_TRUE(a.Pixels() == b.Pixels()) << "the pixels differ";
  EXPECT_EQ(a.LineHeight(20.0f), b.LineHeight(20.0f));
  for (const PackedRange& r : AtlasRanges)
    for (int k = 0; k < r.count; ++k) {
      const auto cp = static_cast<char32_t>(r.first + k);
      ASSERT_EQ(a.Has(cp), b.Has(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
      EXPECT_EQ(std::memcmp(&a.Find(cp), &b.Find(cp), sizeof(FontAtlas::Glyph)), 0)
          << "the glyph of U+" << std::hex << static_cast<unsigned>(cp) << " differs";
    }
}

// A baked atlas stands in for drawing only for the font file and atlas size it was made from, and
// only whole: the page would otherwise show other glyphs, or garbage, than the font draws.
TEST(FontAtlasPacking, ABakedAtlasIsReadOnlyForTheFontAndSizeItWasMadeFrom) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("snack-baked-atlas-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path font = dir / "font.ttf";
  const std::string baked = FontAtlas::BakedPath(font.string());
  fs::copy_file(FontAtlas::DefaultFontPath(), font);
  std::string why;
  const auto drawn = FontAtlas::Load(font.string(), why, 512);
  ASSERT_NE(drawn, nullptr) << why;
  ASSERT_TRUE(drawn->SaveBaked(baked, why)) << why;

  // Read back, it is the drawn atlas; a mark put into its pixels shows it was read, not drawn.
  const auto read = FontAtlas::Load(font.string(), why, 512);
  ASSERT_NE(read, nullptr) << why;
  ExpectSameAtlas(*read, *drawn);
  const std::vector<char> good = FileBytes(baked);
  std::vector<char> marked = good;
  const std::size_t firstPixel = good.size() - drawn->Pixels().size();
  marked[firstPixel] = static_cast<char>(~drawn->Pixels()[0]);
  WriteBytes(baked, marked);
  EXPECT_EQ(FontAtlas::Load(font.string(), why, 512)->Pixels()[0], static_cast<std::uint8_t>(~drawn->Pixels()[0]));

  // Files that must not be taken: each is drawn afresh, without the mark.
  const auto other = FontAtlas::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", why, 512);
  ASSERT_NE(other, nullptr) << why;
  const auto drawn1024 = FontAtlas::Load(FontAtlas::DefaultFontPath(), why, 1024);
  ASSERT_NE(drawn1024, nullptr) << why;
  struct Case {
    const char* what;
    std::function<void()> spoil;
    int size;
    const FontAtlas* expected;
  };
  const auto cut = [&](std::ptrdiff_t by) {
    std::vector<char> b = marked;
    b.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(b.size()) + by));
    WriteBytes(baked, b);
  };
  const Case cases[] = {
      {"another atlas size", [&] { WriteBytes(baked, marked); }, 1024, drawn1024.get()},
      {"another font in the same file",
       [&] {
         WriteBytes(baked, marked);
         fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font, fs::copy_options::overwrite_existing);
       },
       512, other.get()},
      {"a cut file", [&] { cut(-1); }, 512, drawn.get()},
      {"a byte too many", [&] { cut(1); }, 512, drawn.get()},
      {"only the header", [&] { cut(-static_cast<std::ptrdiff_t>(marked.size()) + 40); }, 512, drawn.get()},
      {"another tag",
       [&] {
         std::vector<char> b = marked;
         b[0] = 'X';
         WriteBytes(baked, b);
       },
       512, drawn.get()},
      {"another baked size",
       [&] {
         std::vector<char> b = marked;
         const float huge = 1000.0f;
         std::memcpy(&b[12], &huge, sizeof huge);  // after the tag and the atlas size
         WriteBytes(baked, b);
       },
       512, drawn.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::copy_file(FontAtlas::DefaultFontPath(), font, fs::copy_options::overwrite_existing);
    c.spoil();
    const auto loaded = FontAtlas::Load(font.string(), why, c.size);
    ASSERT_NE(loaded, nullptr) << why;
    ExpectSameAtlas(*loaded, *c.expected);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Engine::Gl::Testing

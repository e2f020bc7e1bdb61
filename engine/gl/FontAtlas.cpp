#include "engine/gl/FontAtlas.hpp"

#include <algorithm>
#include <fstream>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine::Gl {

struct FontAtlas::Font {
  stbtt_fontinfo info;
  float emScale = 1.0f;  // font units to pixels at 1 px of size
};

namespace {

struct Range {
  char32_t first;
  int count;
};
// What the game's languages need: ASCII, Latin-1 and Latin Extended-A, Cyrillic, and the
// typographic marks translators use (dashes, quotes, ellipsis, bullet, euro).
constexpr Range Ranges[] = {{0x20, 95},  {0xA0, 96},  {0x100, 128}, {0x400, 96}, {0x2013, 2},
                            {0x2018, 3}, {0x201C, 3}, {0x2022, 1},  {0x2026, 1}, {0x20AC, 1}};

}  // namespace

std::string FontAtlas::DefaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

std::shared_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, std::string& error, int atlasSize) {
  std::ifstream in(ttfPath, std::ios::binary);
  if (!in) {
    error = "font '" + ttfPath + "' cannot be read";
    return nullptr;
  }
  auto atlas = std::shared_ptr<FontAtlas>(new FontAtlas());
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);
  if (length > 0) {
    atlas->ttf_.resize(static_cast<size_t>(length));
    in.read(reinterpret_cast<char*>(atlas->ttf_.data()), length);
  }
  if (length <= 0 || !in) {
    error = "font '" + ttfPath + "' cannot be read";
    return nullptr;
  }
  atlas->font_ = std::make_shared<Font>();
  Font& font = *atlas->font_;
  const int offset = stbtt_GetFontOffsetForIndex(atlas->ttf_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font.info, atlas->ttf_.data(), offset)) {
    error = "'" + ttfPath + "' is not a TrueType font";
    return nullptr;
  }
  font.emScale = stbtt_ScaleForMappingEmToPixels(&font.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
  atlas->ascent_ = static_cast<float>(ascent) * font.emScale;
  atlas->descent_ = static_cast<float>(descent) * font.emScale;
  atlas->lineGap_ = static_cast<float>(gap) * font.emScale;
  atlas->size_ = atlasSize;

  // The largest size that fits: big text stays sharp, small text is scaled down from it. Each size
  // is first only placed (the glyphs' boxes packed); only the one that fits is drawn.
  constexpr int rangeCount = static_cast<int>(std::size(Ranges));
  int glyphCount = 0;
  for (const Range& range : Ranges) glyphCount += range.count;
  std::vector<stbrp_rect> rects(static_cast<size_t>(glyphCount));
  for (float px = 64.0f; px >= 16.0f; px -= 4.0f) {
    std::vector<std::vector<stbtt_packedchar>> chars(rangeCount);
    std::vector<stbtt_pack_range> ranges(rangeCount);
    for (int i = 0; i < rangeCount; ++i) {
      chars[static_cast<size_t>(i)].resize(static_cast<size_t>(Ranges[i].count));
      stbtt_pack_range& r = ranges[static_cast<size_t>(i)];
      r = {};
      r.font_size = STBTT_POINT_SIZE(px);
      r.first_unicode_codepoint_in_range = static_cast<int>(Ranges[i].first);
      r.num_chars = Ranges[i].count;
      r.chardata_for_range = chars[static_cast<size_t>(i)].data();
    }
    // Placing needs no pixels: the atlas is cleared (as stbtt_PackBegin would) only for the size
    // that is drawn, not for every size tried.
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, nullptr, atlasSize, atlasSize, 0, 2, nullptr)) {
      error = "cannot start packing the font atlas";
      return nullptr;
    }
    // As stbtt_PackFontRanges does it, with the drawing left out while some glyph does not fit.
    const int n = stbtt_PackFontRangesGatherRects(&pack, &font.info, ranges.data(), rangeCount, rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), n);
    const bool fits = std::all_of(rects.begin(), rects.begin() + n, [](const stbrp_rect& r) { return r.was_packed; });
    if (fits) {
      atlas->pixels_.assign(static_cast<size_t>(atlasSize) * static_cast<size_t>(atlasSize), 0);
      pack.pixels = atlas->pixels_.data();
    }
    // 0 means some glyph did not fit and the glyph data is not to be trusted.
    const int packed = fits && stbtt_PackFontRangesRenderIntoRects(&pack, &font.info, ranges.data(), rangeCount, rects.data());
    stbtt_PackEnd(&pack);
    if (!packed) continue;

    atlas->bakedSize_ = px;
    const float inv = 1.0f / static_cast<float>(atlasSize);
    for (int i = 0; i < rangeCount; ++i) {
      for (int k = 0; k < Ranges[i].count; ++k) {
        const char32_t cp = Ranges[i].first + static_cast<char32_t>(k);
        if (stbtt_FindGlyphIndex(&font.info, static_cast<int>(cp)) == 0 && cp != U' ') continue;  // not in the font
        const stbtt_packedchar& c = chars[static_cast<size_t>(i)][static_cast<size_t>(k)];
        atlas->glyphs_[cp] = {c.xoff,     c.yoff,     c.xoff2,    c.yoff2,   c.x0 * inv,
                              c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance};
      }
    }
    if (!atlas->glyphs_.count(U'?')) {
      error = "font '" + ttfPath + "' has no '?'";
      return nullptr;
    }
    return atlas;
  }
  error = "the glyphs of '" + ttfPath + "' do not fit a " + std::to_string(atlasSize) + " px atlas even at 16 px";
  return nullptr;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  if (it != glyphs_.end()) return it->second;
  if (codePoint == U'\u00A0') return glyphs_.at(U' ');
  return glyphs_.at(U'?');
}

float FontAtlas::Kerning(char32_t left, char32_t right, float pixelSize) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  auto it = kerning_.find(key);
  if (it == kerning_.end()) {
    const int units = stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right));
    it = kerning_.emplace(key, static_cast<float>(units) * font_->emScale).first;
  }
  return it->second * pixelSize;
}

float FontAtlas::Measure(std::string_view utf8, float pixelSize) const {
  const std::u32string text = Decode(utf8);
  const float scale = pixelSize / bakedSize_;
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    width += Find(text[i]).advance * scale;
    if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1], pixelSize);
  }
  return width;
}

std::u32string FontAtlas::Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {  // a stray or truncated sequence
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace Engine::Gl

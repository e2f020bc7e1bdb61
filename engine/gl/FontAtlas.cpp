#include "engine/gl/FontAtlas.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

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
// The sizes tried, largest first, and the space kept round each glyph.
constexpr float LargestSize = 64.0f, SmallestSize = 16.0f, SizeStep = 4.0f;
constexpr int Padding = 2;

// A baked atlas file: this tag, then the atlas size, the baked size, the font's fingerprint, the
// recipe's, the glyphs (code point and Glyph) and the pixels. Version 1.
constexpr char BakedTag[8] = {'S', 'N', 'K', 'A', 'T', 'L', 'S', '1'};

std::uint64_t Fold(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}
constexpr std::uint64_t FoldStart = 1469598103934665603ull;

// What else decides the pixels besides the font and the atlas size: the code points, the sizes
// tried and the padding.
std::uint64_t RecipeFingerprint() {
  std::uint64_t hash = FoldStart;
  for (const Range& r : Ranges) {
    const std::uint32_t first = r.first, count = static_cast<std::uint32_t>(r.count);
    hash = Fold(hash, &first, sizeof first);
    hash = Fold(hash, &count, sizeof count);
  }
  for (const float f : {LargestSize, SmallestSize, SizeStep}) hash = Fold(hash, &f, sizeof f);
  return Fold(hash, &Padding, sizeof Padding);
}

template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
template <class T>
bool Get(std::FILE* in, T& value) {
  return std::fread(&value, sizeof value, 1, in) == 1;
}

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
  if (atlas->ReadBaked(BakedPath(ttfPath))) return atlas;

  // The largest size that fits: big text stays sharp, small text is scaled down from it. Each size
  // is first only placed (the glyphs' boxes packed); only the one that fits is drawn.
  constexpr int rangeCount = static_cast<int>(std::size(Ranges));
  int glyphCount = 0;
  for (const Range& range : Ranges) glyphCount += range.count;
  std::vector<stbrp_rect> rects(static_cast<size_t>(glyphCount));
  for (float px = LargestSize; px >= SmallestSize; px -= SizeStep) {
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
    if (!stbtt_PackBegin(&pack, nullptr, atlasSize, atlasSize, 0, Padding, nullptr)) {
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

bool FontAtlas::SaveBaked(const std::string& path, std::string& error) const {
  std::string out(BakedTag, sizeof BakedTag);
  Put(out, static_cast<std::uint32_t>(size_));
  Put(out, bakedSize_);
  Put(out, Fold(FoldStart, ttf_.data(), ttf_.size()));
  Put(out, RecipeFingerprint());
  Put(out, static_cast<std::uint32_t>(glyphs_.size()));
  // In code point order, so that the same atlas always makes the same file.
  std::vector<char32_t> points;
  for (const auto& entry : glyphs_) points.push_back(entry.first);
  std::sort(points.begin(), points.end());
  for (const char32_t cp : points) {
    Put(out, static_cast<std::uint32_t>(cp));
    Put(out, glyphs_.at(cp));
  }
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
    error = "cannot write the baked atlas '" + path + "'";
    return false;
  }
  return true;
}

// Takes the baked atlas at `path` when it was made from this font at this size by this recipe,
// and is whole; otherwise leaves the atlas as it was and says false.
bool FontAtlas::ReadBaked(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::FILE* in = file.get();
  char tag[sizeof BakedTag] = {};
  std::uint32_t size = 0, count = 0;
  float baked = 0.0f;
  std::uint64_t font = 0, recipe = 0;
  if (std::fread(tag, sizeof tag, 1, in) != 1 || std::memcmp(tag, BakedTag, sizeof tag) != 0 || !Get(in, size) ||
      size != static_cast<std::uint32_t>(size_) || !Get(in, baked) || !(baked >= SmallestSize && baked <= LargestSize) ||
      !Get(in, font) || font != Fold(FoldStart, ttf_.data(), ttf_.size()) || !Get(in, recipe) ||
      recipe != RecipeFingerprint() || !Get(in, count))
    return false;
  std::size_t most = 0;
  for (const Range& r : Ranges) most += static_cast<std::size_t>(r.count);
  if (count > most) return false;
  std::unordered_map<char32_t, Glyph> glyphs;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t cp = 0;
    Glyph g{};
    if (!Get(in, cp) || !Get(in, g)) return false;
    glyphs[cp] = g;
  }
  // Read into storage not cleared first: in the browser a byte-by-byte clear of the atlas costs
  // more than the read.
  const std::size_t bytes = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
  const std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[bytes]);
  if (std::fread(pixels.get(), 1, bytes, in) != bytes || std::fgetc(in) != EOF || !glyphs.count(U'?')) return false;
  bakedSize_ = baked;
  glyphs_ = std::move(glyphs);
  pixels_.assign(pixels.get(), pixels.get() + bytes);
  return true;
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

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Gl {

// A TrueType font baked once into a one-channel 1024 × 1024 atlas: printable ASCII, Latin-1,
// Latin Extended-A (the European languages), Cyrillic U+0400–U+045F and common punctuation. The
// glyphs are baked at the largest pixel size that fits and scaled for every other size, so
// measuring and drawing use the same numbers at any size. CPU only: the renderer uploads Pixels.
class FontAtlas {
 public:
  struct Glyph {
    float x0, y0, x1, y1;  // quad around the pen position at the baked size; y grows downwards
    float u0, v0, u1, v1;  // in the atlas, 0..1, v from the top row
    float advance;         // at the baked size
  };

  // Null, with the reason, when the file cannot be read, is no font, or does not fit the atlas.
  // A baked atlas at BakedPath(ttfPath) made from this very font file at this size (SaveBaked) is
  // read instead of drawing the glyphs; any other file there is ignored.
  static std::shared_ptr<FontAtlas> Load(const std::string& ttfPath, std::string& error, int atlasSize = 1024);
  // Where Load looks for the baked atlas of a font: beside it.
  static std::string BakedPath(const std::string& ttfPath) { return ttfPath + ".atlas"; }
  // Writes the atlas (its size, baked size, glyphs and pixels, with the font's fingerprint) for a
  // later Load of the same font; the browser build ships it with its font, as drawing the glyphs
  // is a long part of the page's start there. False, with the reason, when the file cannot be written.
  bool SaveBaked(const std::string& path, std::string& error) const;
  // DejaVu Sans Bold from the Debian font package.
  static std::string DefaultFontPath();

  int AtlasSize() const { return size_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // row 0 at the top
  float BakedPixelSize() const { return bakedSize_; }

  // The glyph of a code point, or of '?' when the font or the atlas lacks it.
  const Glyph& Find(char32_t codePoint) const;
  bool Has(char32_t codePoint) const { return glyphs_.count(codePoint) != 0; }
  // Vertical metrics at a pixel size (the em size, as FreeType sizes fonts).
  float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
  float Descent(float pixelSize) const { return descent_ * pixelSize; }  // negative: below the baseline
  float LineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * pixelSize; }
  // Looked up once per pair and remembered (the font's tables are slow to search); main thread only.
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  // Pen advance over one line of UTF-8 text (no line breaks).
  float Measure(std::string_view utf8, float pixelSize) const;

  // UTF-8 to code points; malformed bytes become U+FFFD.
  static std::u32string Decode(std::string_view utf8);

 private:
  FontAtlas() = default;
  bool ReadBaked(const std::string& path);
  int size_ = 0;
  float bakedSize_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // per pixel of size
  std::vector<std::uint8_t> pixels_;
  std::vector<unsigned char> ttf_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  mutable std::unordered_map<std::uint64_t, float> kerning_;  // per pixel of size, by pair
  struct Font;
  std::shared_ptr<Font> font_;
};

}  // namespace Engine::Gl

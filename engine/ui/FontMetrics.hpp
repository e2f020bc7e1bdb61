#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// How wide glyphs are and how tall lines are, for laying out text. All values are in the same
// units as the font size (canvas units) and scale with it. The default is a simple fixed-advance
// model, so layout is deterministic without any font file; the renderer installs metrics read from
// its real font with SetCurrent, and from then on layout and drawing agree.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;

  // Pen advance after drawing one code point.
  virtual float Advance(char32_t codePoint, float fontSize, bool bold) const = 0;
  // Adjustment between two neighbouring code points (negative draws them closer).
  virtual float Kerning(char32_t left, char32_t right, float fontSize, bool bold) const { return 0.0f; }
  virtual float Ascent(float fontSize) const { return fontSize * 0.8f; }      // baseline to top
  virtual float Descent(float fontSize) const { return fontSize * 0.2f; }     // baseline to bottom, positive
  virtual float LineHeight(float fontSize) const { return fontSize * 1.2f; }  // baseline to baseline

  // The metrics text layout uses now (the fixed default until SetCurrent).
  static const FontMetrics& Current();
  // Null brings the default back.
  static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);
  // A number that changes with every SetCurrent: layouts kept from before another one are stale.
  static std::uint64_t CurrentVersion();
};

// Every visible code point advances 0.55 of the size (0.6 bold); line breaks, other control
// characters and combining marks advance nothing.
class FixedFontMetrics : public FontMetrics {
 public:
  static constexpr float AdvanceFactor = 0.55f;
  static constexpr float BoldAdvanceFactor = 0.6f;
  float Advance(char32_t codePoint, float fontSize, bool bold) const override;
};

}  // namespace Engine

#pragma once
#include <memory>

#include "engine/gl/FontAtlas.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace Engine::Gl {

// The UI's text layout measured with the glyphs the renderer draws, so a label laid out by the
// toolkit lands exactly where its glyphs are painted. Install with FontMetrics::SetCurrent.
// Regular and bold text share the one (bold) face.
class AtlasFontMetrics final : public FontMetrics {
 public:
  explicit AtlasFontMetrics(std::shared_ptr<const FontAtlas> atlas) : atlas_(std::move(atlas)) {}
  float Advance(char32_t codePoint, float fontSize, bool bold) const override;
  float Kerning(char32_t left, char32_t right, float fontSize, bool bold) const override;
  float Ascent(float fontSize) const override { return atlas_->Ascent(fontSize); }
  float Descent(float fontSize) const override { return -atlas_->Descent(fontSize); }
  float LineHeight(float fontSize) const override { return atlas_->LineHeight(fontSize); }

 private:
  std::shared_ptr<const FontAtlas> atlas_;
};

}  // namespace Engine::Gl

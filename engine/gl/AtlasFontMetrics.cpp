#include "engine/gl/AtlasFontMetrics.hpp"

namespace Engine::Gl {

namespace {
// Line breaks and other controls take no room, as in the toolkit's own metrics.
bool Invisible(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x300 && cp < 0x370); }
}  // namespace

float AtlasFontMetrics::Advance(char32_t codePoint, float fontSize, bool) const {
  if (Invisible(codePoint)) return 0.0f;
  return atlas_->Find(codePoint).advance * fontSize / atlas_->BakedPixelSize();
}

float AtlasFontMetrics::Kerning(char32_t left, char32_t right, float fontSize, bool) const {
  if (Invisible(left) || Invisible(right)) return 0.0f;
  return atlas_->Kerning(left, right, fontSize);
}

}  // namespace Engine::Gl

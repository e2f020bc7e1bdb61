#include "engine/ui/FontMetrics.hpp"

namespace Engine {

namespace {
std::shared_ptr<const FontMetrics>& Installed() {
  static std::shared_ptr<const FontMetrics> metrics;
  return metrics;
}
std::uint64_t& Version() {
  static std::uint64_t version = 0;
  return version;
}
const FixedFontMetrics& Fallback() {
  static const FixedFontMetrics fixed;
  return fixed;
}
}  // namespace

const FontMetrics& FontMetrics::Current() {
  const auto& installed = Installed();
  return installed ? *installed : Fallback();
}

void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
  Installed() = std::move(metrics);
  ++Version();
}

std::uint64_t FontMetrics::CurrentVersion() { return Version(); }

float FixedFontMetrics::Advance(char32_t cp, float fontSize, bool bold) const {
  const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
  const bool combining = cp >= 0x0300 && cp <= 0x036F;
  const bool invisible = cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFEFF;
  if (control || combining || invisible) return 0.0f;
  return fontSize * (bold ? BoldAdvanceFactor : AdvanceFactor);
}

}  // namespace Engine

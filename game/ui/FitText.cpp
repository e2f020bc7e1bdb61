#include "game/ui/FitText.hpp"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/TextLayout.hpp"

namespace {
// The widest line at a font size.
float WidestLine(const Engine::Text& label, float fontSize) {
  float widest = 0.0f;
  std::string_view rest = label.text;
  while (true) {
    const size_t end = rest.find('\n');
    widest = std::max(widest, Engine::MeasureText(rest.substr(0, end), fontSize, label.bold));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return widest;
}

bool SameFloat(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Screen pixels per canvas unit across an element whose own rect is `local` and whose screen rect
// is `screen`.
float PixelsPerUnit(const Engine::Rect& local, const Engine::Rect& screen) {
  return local.width > 0.0f ? screen.width / local.width : 1.0f;
}

// Whether the element is shown; `label` is its object's label (null without one).
bool Shown(const Engine::RectTransform& rect, const Engine::Text*& label) {
  label = nullptr;
  if (!rect.gameObject().ActiveInHierarchy()) return false;
  label = rect.gameObject().GetComponent<Engine::Text>();
  return !label || (label->Enabled() && !label->text.empty());
}
}  // namespace

void FitText::Start() {
  if (auto* label = gameObject().GetComponent<Engine::Text>()) designedSize = label->fontSize;
  Fit();
}

void FitText::Fit() {
  auto* label = gameObject().GetComponent<Engine::Text>();
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (label && designedSize <= 0.0f) designedSize = label->fontSize;
  if (!label || !rect || designedSize <= 0.0f) return;
  const float room = rect->GetRect().width - 2.0f * padding;
  const float natural = WidestLine(*label, designedSize);
  float size = designedSize;
  if (natural > room && natural > 0.0f && room > 0.0f)
    size = std::max(designedSize * minShare, designedSize * room / natural);
  label->fontSize = size;
}

namespace {
// The letters' span of a label whose rectangle, `local` in its own space, lies on screen at `screen`
// (its widest line measured through `widths` when given).
InkSpan InkIn(const Engine::Text& label, const Engine::Rect& local, const Engine::Rect& screen,
              LineWidthMemo* widths = nullptr) {
  const float centre = screen.Center().x;
  if (label.text.empty()) return {centre, centre};
  const float line = widths ? widths->Of(label, label.fontSize) : WidestLine(label, label.fontSize);
  const float width = line * PixelsPerUnit(local, screen);
  using A = Engine::TextAlignment;
  switch (label.alignment) {
    case A::UpperLeft:
    case A::MiddleLeft:
    case A::LowerLeft: return {screen.xMin(), screen.xMin() + width};
    case A::UpperRight:
    case A::MiddleRight:
    case A::LowerRight: return {screen.xMax() - width, screen.xMax()};
    default: return {centre - width * 0.5f, centre + width * 0.5f};
  }
}

// InkOf, measuring through `widths` when given.
InkSpan InkThrough(const Engine::Text& label, LineWidthMemo* widths) {
  auto* rect = label.gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return {};
  Engine::Rect local;
  const Engine::Rect screen = rect->GetScreenRect(local);
  return InkIn(label, local, screen, widths);
}
}  // namespace

InkSpan InkOf(const Engine::Text& label) { return InkThrough(label, nullptr); }

float LineWidthMemo::Of(const Engine::Text& label, float fontSize) {
  const std::uint64_t metrics = Engine::FontMetrics::CurrentVersion();
  if (!known_ || metrics != metrics_ || !SameFloat(fontSize, fontSize_) || label.bold != bold_ || label.text != text_) {
    width_ = WidestLine(label, fontSize);
    known_ = true;
    metrics_ = metrics;
    fontSize_ = fontSize;
    bold_ = label.bold;
    text_ = label.text;
  }
  return width_;
}

void HudRowLayout::Start() {
  if (centre) {
    designedSize = centre->fontSize;
    if (auto* rect = centre->gameObject().GetComponent<Engine::RectTransform>())
      designedPosition = rect->AnchoredPosition();
  }
  Layout();
}

void HudRowLayout::Layout() {
  if (!centre || designedSize <= 0.0f) return;
  auto* rect = centre->gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  // Back to the designed place and size, then measured against the neighbours as they are now.
  rect->SetAnchoredPosition(designedPosition);
  centre->fontSize = designedSize;
  // The centre's rectangle stays where it was put above while only its letters change size.
  Engine::Rect local;
  const Engine::Rect screen = rect->GetScreenRect(local);
  const float scale = PixelsPerUnit(local, screen);
  const float gapPx = gap * scale;
  float lo = -1e9f, hi = 1e9f;
  widths_.resize(2 + left.size() + right.size());
  // A shown neighbour's extent: its label's letters, or its rectangle.
  auto extent = [](Engine::RectTransform& r, const Engine::Text* label, LineWidthMemo& widths) {
    if (label) return InkThrough(*label, &widths);
    const Engine::Rect s = r.GetScreenRect();
    return InkSpan{s.xMin(), s.xMax()};
  };
  const Engine::Text* label = nullptr;
  size_t slot = 2;
  for (const auto& n : left) {
    LineWidthMemo& widths = widths_[slot++];
    if (Engine::RectTransform* r = n.Get(); r && Shown(*r, label)) lo = std::max(lo, extent(*r, label, widths).right + gapPx);
  }
  for (const auto& n : right) {
    LineWidthMemo& widths = widths_[slot++];
    if (Engine::RectTransform* r = n.Get(); r && Shown(*r, label)) hi = std::min(hi, extent(*r, label, widths).left - gapPx);
  }
  InkSpan ink = InkIn(*centre.Get(), local, screen, &widths_[0]);
  if (ink.Width() <= 0.0f) return;
  const float room = hi - lo;
  if (ink.Width() > room && room > 0.0f) {
    centre->fontSize = std::max(designedSize * minShare, designedSize * room / ink.Width());
    ink = InkIn(*centre.Get(), local, screen, &widths_[1]);
  }
  // Shift by the least that clears both sides (the left one wins when nothing can).
  float shift = 0.0f;
  if (ink.right + shift > hi) shift = hi - ink.right;
  if (ink.left + shift < lo) shift = lo - ink.left;
  rect->SetAnchoredPosition(Engine::Vector2(rect->AnchoredPosition().x + shift / scale, rect->AnchoredPosition().y));
}

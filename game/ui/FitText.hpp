#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

// Keeps the label on its object within its rectangle in every language: each frame, after the text
// may have changed, the label is measured at its designed size (the font size it had on its first
// frame) and, when its widest line would pass the rectangle's width less `padding` on each side,
// drawn smaller, down to minShare of that size. It never grows past the designed size.
class FitText : public Engine::Component {
 public:
  float padding = 0.0f;   // canvas units kept free at each side
  float minShare = 0.5f;  // the smallest size, as a share of the designed one
  float DesignedSize() const { return designedSize; }

  // Sizes the label now (also done every frame).
  void Fit();

 protected:
  void Start() override;
  void LateUpdate() override { Fit(); }

 private:
  float designedSize = 0.0f;
};

// The horizontal extent of a label's letters on screen, in pixels, as laid out now (empty text:
// nothing, width 0 at the rectangle's centre).
struct InkSpan {
  float left = 0.0f, right = 0.0f;
  float Width() const { return right - left; }
};
InkSpan InkOf(const Engine::Text& label);

// The widest line of a label's text at a font size, kept for the text, size, weight and font
// metrics it was last measured with (it depends on these alone): HUD labels are measured every
// frame and their text seldom changes.
class LineWidthMemo {
 public:
  float Of(const Engine::Text& label, float fontSize);

 private:
  bool known_ = false;
  std::uint64_t metrics_ = 0;  // FontMetrics::CurrentVersion
  std::string text_;
  float fontSize_ = 0.0f;
  bool bold_ = false;
  float width_ = 0.0f;
};

// One row of the HUD laid out from what its elements measure: the centre label stays centred on its
// rectangle's centre while it clears its neighbours by `gap` (canvas units); where it would touch one,
// it moves towards the freer side, and where the free space is narrower than its letters, it is drawn
// smaller (down to minShare of its designed size). A neighbour counts only while it is shown: a label
// by its letters (InkOf), anything else by its rectangle.
class HudRowLayout : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> centre;
  std::vector<Engine::Ref<Engine::RectTransform>> left;   // neighbours on the left
  std::vector<Engine::Ref<Engine::RectTransform>> right;  // neighbours on the right
  float gap = 24.0f;
  float minShare = 0.55f;

  void Layout();

 protected:
  void Start() override;
  void LateUpdate() override { Layout(); }

 private:
  float designedSize = 0.0f;
  Engine::Vector2 designedPosition{0.0f};
  // The centre at its designed size, at a smaller size, then each neighbour (left ones first).
  std::vector<LineWidthMemo> widths_;
};

#pragma once
#include "engine/core/Component.hpp"

namespace Engine {

// Clips everything below its object to its RectTransform's screen rectangle, for hit tests and for
// drawing (masks nest: the clip is the intersection). A disabled mask clips nothing. The clip is
// the rectangle's screen-aligned bounds.
class Mask : public Component {
 public:
  // Whether the mask object's own graphic is drawn; it clips and takes touches either way.
  bool showMaskGraphic = true;
};

}  // namespace Engine

#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/CanvasGroup.hpp"

// Labels drawn over the table give way to the foods flying behind them: while any item of the
// level is seen behind a label's rectangle, that label fades to fadedAlpha (through its own canvas
// group), and it comes back once the item has gone. Fades run on unscaled time, so a win item's slow
// motion does not hold a label faded.
class SeeThroughLabels : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::CanvasGroup>> labels;
  float fadedAlpha = 0.3f;
  float fadePerSecond = 6.0f;  // opacity change per second

 protected:
  void LateUpdate() override;
};

#include "game/presentation/camera/SafeArea.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/events/SystemRecords.hpp"

void SafeArea::Offsets(Engine::Vector2 canvasSize, float screenWidth, float screenHeight, const Engine::Rect& safe,
                       Engine::Vector2& offsetMin, Engine::Vector2& offsetMax) {
  offsetMin = Engine::Vector2(canvasSize.x * safe.x / screenWidth, canvasSize.y * safe.y / screenHeight);
  offsetMax = Engine::Vector2(-canvasSize.x * (screenWidth - safe.width - safe.x) / screenWidth,
                              -canvasSize.y * (screenHeight - safe.height - safe.y) / screenHeight);
}

void SafeArea::Awake() {
  if (!rectTransform) rectTransform = gameObject().GetComponent<Engine::RectTransform>();
  if (!canvasScaler && rectTransform) canvasScaler = rectTransform->RootCanvas();
  Orvel::Event<ReferenceResolutionChanged>::AddListener(this, &SafeArea::OnReferenceResolutionChanged);
}

void SafeArea::OnDestroy() {
  Orvel::Event<ReferenceResolutionChanged>::RemoveListener(this, &SafeArea::OnReferenceResolutionChanged);
}

void SafeArea::OnReferenceResolutionChanged(const ReferenceResolutionChanged&) { Rescale(); }

void SafeArea::Update() {
  // Before the first announcement the canvas may not be fitted yet: wait for it.
  if (fittedWidth == 0) return;
  if (Engine::Screen::SafeArea() != fittedArea || Engine::Screen::Width() != fittedWidth ||
      Engine::Screen::Height() != fittedHeight)
    Rescale();
}

void SafeArea::Rescale() {
  if (!rectTransform || !canvasScaler) return;
  fittedArea = Engine::Screen::SafeArea();
  fittedWidth = Engine::Screen::Width();
  fittedHeight = Engine::Screen::Height();
  Engine::Vector2 offsetMin, offsetMax;
  Offsets(canvasScaler->Size(), static_cast<float>(Engine::Screen::Width()),
          static_cast<float>(Engine::Screen::Height()), fittedArea, offsetMin, offsetMax);
  rectTransform->SetAnchorMin(Engine::Vector2(0.0f));
  rectTransform->SetAnchorMax(Engine::Vector2(1.0f));
  rectTransform->SetOffsetMin(offsetMin);
  rectTransform->SetOffsetMax(offsetMax);
}

#include "game/scene/camera/CameraComposition.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/presentation/camera/AspectRatioScaler.hpp"
#include "game/presentation/camera/CameraBlink.hpp"
#include "game/presentation/camera/CameraShake.hpp"
#include "game/presentation/camera/NotchSimulation.hpp"
#include "game/presentation/camera/SafeArea.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/score/ComboMultiplierCounter.hpp"

namespace {

struct NotchInsets {
  int top = 0;
  int bottom = 0;
};
NotchInsets& Notch() {
  static NotchInsets insets;
  return insets;
}

constexpr int NotchCanvasOrder = 1000;  // above every other canvas

void KeepToSafeArea(Panel* panel) {
  if (!panel || !panel->content) return;
  panel->content->gameObject().AddComponent<SafeArea>();
}

}  // namespace

std::vector<CameraSettingsRow> TableCameraRows() {
  // On a tall phone the canvas (matching the width) grows in height, and a field of view that keeps
  // the table's width, tan(fov/2) = 0.5625 tan(30°) / aspect, keeps the picture's scale too: the
  // dinosaur stays where it was relative to the screen's centre, and the top moves away by half
  // the extra height, which the combo display and the cloud follow. The camera is a little higher
  // than the composed one, so the dinosaur's spikes stay clear of the level number above it.
  constexpr float Y = 5.8f, Z = -4.5f, Combo = -310.0f;
  auto tall = [&](float aspect, float fieldOfView, float canvasHeight) {
    const float drop = (canvasHeight - 1920.0f) * 0.5f;
    return CameraSettingsRow{aspect, fieldOfView, Z, Y, Combo - drop, 0.0f, -drop};
  };
  return {
      {0.56f, 60.0f, Z, Y, Combo, 0.0f},  // 9:16, the layout's own shape
      tall(0.5f, 66.0f, 2160.0f),         // 9:18
      tall(0.46f, 70.2f, 2340.0f),        // 9:19.5
      tall(0.45f, 71.6f, 2400.0f),        // 9:20
      {0.75f, 60.0f, Z, Y, Combo, 0.0f},  // 3:4: the UI fits the height, as the picture does
      {0.8f, 60.0f, Z, Y, Combo, 0.0f},   // 4:5
      {1.78f, 60.0f, Z, Y, Combo, 0.0f},  // 16:9
  };
}

void SetNotchSimulation(int topPixels, int bottomPixels) { Notch() = {topPixels, bottomPixels}; }

void ComposeCameraRig(Engine::Scene& scene) {
  Engine::GameObject* cameraObject = scene.FindWithTag("MainCamera");
  // Looked up among the components rather than the woken canvases: inside a composition batch none
  // of them has woken yet.
  std::vector<Engine::Canvas*> canvases;
  for (Engine::Canvas* canvas : scene.FindObjectsOfType<Engine::Canvas>(true))
    if (canvas->IsRootCanvas()) canvases.push_back(canvas);
  scene.Batch([&] {
    if (cameraObject) {
      Engine::GameObject& rig = scene.CreateObject("Camera Rig");
      cameraObject->transform().SetParent(&rig.transform(), true);
      rig.AddComponent<CameraShake>();
      rig.AddComponent<Engine::PostProcessVolume>()->tint = Engine::Color::White();
      rig.AddComponent<CameraBlink>();
      auto* size = rig.AddComponent<CameraSize>();
      size->camera = cameraObject->GetComponent<Engine::Camera>();
      if (auto* combo = scene.FindObjectOfType<ComboMultiplierCounter>(true))
        size->comboCounter = combo->gameObject().GetComponent<Engine::RectTransform>();
      if (auto* cloud = scene.FindObjectOfType<HelpCloud>(true)) size->cloudRotation = &cloud->transform();
      size->rows = TableCameraRows();
    }
    for (Engine::Canvas* canvas : canvases) canvas->gameObject().AddComponent<AspectRatioScaler>();
    KeepToSafeArea(scene.FindObjectOfType<HomePanel>(true));
    KeepToSafeArea(scene.FindObjectOfType<LevelPanel>(true));

    if (Notch().top > 0 || Notch().bottom > 0) {
      Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Notch Canvas", NotchCanvasOrder);
      canvas.gameObject().AddComponent<AspectRatioScaler>();
      auto* notch = canvas.gameObject().AddComponent<NotchSimulation>();
      notch->insetTop = Notch().top;
      notch->insetBottom = Notch().bottom;
      for (Engine::RectTransform** bar : {&notch->topBar, &notch->bottomBar}) {
        Engine::RectTransform& rect = Engine::UI::CreateElement(scene, "Inset", canvas.transform());
        auto* image = rect.gameObject().AddComponent<Engine::Image>();
        image->color = Engine::Color::Black();
        image->raycastTarget = false;
        *bar = &rect;
      }
    }
  });
}

CameraSceneParts FindCameraSceneParts(const Engine::Scene& scene) {
  CameraSceneParts parts;
  parts.size = scene.FindObjectOfType<CameraSize>(true);
  parts.shake = scene.FindObjectOfType<CameraShake>(true);
  parts.blink = scene.FindObjectOfType<CameraBlink>(true);
  parts.notch = scene.FindObjectOfType<NotchSimulation>(true);
  return parts;
}

#include "game/scene/dino/DinoScene.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/dino/DinoSpawner.hpp"
#include "game/gameplay/health/Health.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/gameplay/hint/TapIcon.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/scene/dino/HealthBarLayout.hpp"
#include "game/scene/dino/HelpCloudLayout.hpp"
#include "game/scene/dino/ItemIcons.hpp"
#include "game/screens/level/FirstPlayGuide.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/ui/FitText.hpp"

DinoSpawner& ComposeDino(Engine::Scene& scene) {
  RegisterDinoTemplates();
  DinoSpawner* spawner = nullptr;
  scene.Batch([&] { spawner = scene.CreateObject("DinoSpawner").AddComponent<DinoSpawner>(); });
  return *spawner;
}

namespace {
TapIcon& BuildTapIcon(Engine::Scene& scene) {
  Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Tap Canvas", DinoUiOrder::TapCanvas);
  Engine::RectTransform& rect = Engine::UI::CreateElement(scene, "TapIcon", canvas.transform());
  rect.Pin(Engine::Vector2(0.5f), Engine::Vector2(90.0f));
  auto* image = rect.gameObject().AddComponent<Engine::Image>();
  image->shape = Engine::ImageShape::Circle;
  image->color = Engine::Color(1.0f, 1.0f, 1.0f, 0.7f);
  image->raycastTarget = false;
  image->SetEnabled(false);  // shown only while pressed
  auto* tap = rect.gameObject().AddComponent<TapIcon>();
  tap->canvasRect = canvas.gameObject().GetComponent<Engine::RectTransform>();
  return *tap;
}
// A hand of rounded shapes pointing up, its fingertip at its pivot, with a soft shadow.
FirstPlayGuide& BuildFirstPlayGuide(Engine::Scene& scene) {
  Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Guide Canvas", DinoUiOrder::GuideCanvas);
  auto* canvasRect = canvas.gameObject().GetComponent<Engine::RectTransform>();
  Engine::RectTransform& hand = Engine::UI::CreateElement(scene, "Hand", canvas.transform());
  hand.Pin(Engine::Vector2(0.5f), Engine::Vector2(130.0f, 230.0f), Engine::Vector2(0.0f), Engine::Vector2(0.5f, 1.0f));
  auto* group = hand.gameObject().AddComponent<Engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->alpha = 0.0f;
  auto part = [&](const char* name, Engine::Vector2 size, Engine::Vector2 at, Engine::Color color) {
    Engine::RectTransform& r = Engine::UI::CreateElement(scene, name, hand.transform());
    r.Pin(Engine::Vector2(0.5f, 1.0f), size, at);
    auto* image = r.gameObject().AddComponent<Engine::Image>();
    image->shape = Engine::ImageShape::RoundedRectangle;
    image->cornerRadius = std::min(size.x, size.y) * 0.5f;
    image->color = color;
    image->raycastTarget = false;
  };
  const Engine::Color shadow(0.0f, 0.0f, 0.0f, 0.3f), skin = Engine::Color::Hex(0xFFF4E8),
                                                      edge = Engine::Color::Hex(0x6B4A32);
  part("FingerShadow", {50.0f, 120.0f}, {8.0f, -68.0f}, shadow);
  part("PalmShadow", {124.0f, 120.0f}, {8.0f, -168.0f}, shadow);
  part("FingerEdge", {50.0f, 120.0f}, {0.0f, -60.0f}, edge);
  part("PalmEdge", {124.0f, 120.0f}, {0.0f, -160.0f}, edge);
  part("Finger", {40.0f, 112.0f}, {0.0f, -60.0f}, skin);
  part("Palm", {114.0f, 110.0f}, {0.0f, -160.0f}, skin);
  part("Thumb", {38.0f, 70.0f}, {-50.0f, -140.0f}, skin);
  Engine::GameObject& guideObject = scene.CreateObject("FirstPlayGuide", &canvas.transform());
  auto* guide = guideObject.AddComponent<FirstPlayGuide>();
  guide->hand = group;
  guide->canvasRect = canvasRect;
  return *guide;
}
}  // namespace

DinoUiParts ComposeDinoUi(Engine::Scene& scene, LevelPanel* levelPanel) {
  DinoUiParts parts;
  scene.Batch([&] {
    if (auto* spawner = scene.FindObjectOfType<ItemsSpawner>(true)) {
      const std::vector<ModelPictureSlot> pictures = MakeItemPictureSlots();
      spawner->itemsUI = MakeItemIconTemplates(pictures);
      spawner->itemsUiTutorial = MakeRecipeIconTemplates(pictures);
      ComposeItemIconPhotographer(scene, pictures);
    }
    Engine::Canvas& hintCanvas = Engine::UI::CreateCanvas(scene, "Hint Canvas", DinoUiOrder::HintCanvas);
    parts.cloud = &BuildHelpCloud(scene, hintCanvas.transform());
    if (levelPanel && levelPanel->content) {
      parts.health = &BuildHealthBar(scene, levelPanel->content->transform());
      // The bar shares the score's row: the score keeps clear of it (and of the heart at its end).
      for (HudRowLayout* row : levelPanel->gameObject().GetComponentsInChildren<HudRowLayout>(true))
        if (row->gameObject().name == "Score") {
          for (Engine::RectTransform* part :
               parts.health->gameObject().GetComponentsInChildren<Engine::RectTransform>(true))
            if (part->gameObject().GetComponent<Engine::Image>() &&
                part->transform().Parent() == &parts.health->transform())
              row->left.emplace_back(part);
          row->left.emplace_back(parts.health->gameObject().GetComponent<Engine::RectTransform>());
        }
    }

    parts.tapIcon = &BuildTapIcon(scene);
    BuildFirstPlayGuide(scene);
    // The controller shows its tap marker on creation, which has passed: this is that step.
    Game* game = scene.FindObjectOfType<Game>(true);
    if (game) game->tapIcon = &parts.tapIcon->gameObject();
    parts.tapIcon->gameObject().SetActive(game && game->isTapUi);
  });
  return parts;
}

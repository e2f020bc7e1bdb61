#include "DinoFixture.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/scene/dino/HealthBarLayout.hpp"

namespace DinoTesting {

namespace Pointer = Engine::Testing;

RecordLog::RecordLog() {
  Listen<LevelSpawned, LevelStarted, LevelFinished, LevelWin, LevelLoss, HealthIsOver, TouchingDino, Eat, LeftTable,
         DinoRevived, ReviveUsed, AdRequested, SpawnWinItem, NextItemSpawned, MergeItems, StopDrag,
         AllStartItemsSpawned>();
}

DinoAnimations Timeline::At(double t) const {
  DinoAnimations value = DinoAnimations::None;
  for (const auto& [time, shown] : samples) {
    if (time > t + 1e-6) break;
    value = shown;
  }
  return value;
}

void DinoTest::SetUp() {
  GameSceneTest::SetUp();
  Health::isTouchHeal = false;
}

void DinoTest::ComposeTable(std::shared_ptr<CustomLevel> level, bool withDinoUi) {
  TableSceneOptions options;
  options.testLevel = std::move(level);
  GameSceneTest::ComposeTable(std::move(options));
  if (withDinoUi) dinoUi = ComposeDinoUi(*scene, nullptr);
  game = table.game;
}

Health& DinoTest::AddHealthBar() {
  Health* health = nullptr;
  scene->Batch([&] {
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(*scene, "Test Canvas");
    health = &BuildHealthBar(*scene, canvas.transform());
  });
  dinoUi.health = health;
  return *health;
}

void DinoTest::ComposeGame(std::shared_ptr<CustomLevel> level) {
  TableSceneOptions options;
  options.testLevel = std::move(level);
  GameSceneTest::ComposeGame(std::move(options));
  dinoUi.cloud = scene->FindObjectOfType<HelpCloud>(true);
  dinoUi.health = scene->FindObjectOfType<Health>(true);
  dinoUi.tapIcon = scene->FindObjectOfType<TapIcon>(true);
  game = table.game;
}

Dino* DinoTest::CurrentDino() const { return scene->FindObjectOfType<Dino>(); }

DinoAnimations DinoTest::Shown() const {
  const Dino* dino = CurrentDino();
  if (!dino || !dino->animator) return DinoAnimations::None;
  return static_cast<DinoAnimations>(dino->animator->GetInteger(Dino::AnimationParameter));
}

Engine::Vector3 DinoTest::FacePoint() { return DinoLayout::Position + Engine::Vector3(0.0f, 2.4f, -1.0f); }

void DinoTest::PressDino() { Pointer::TapAtWorld(*scene, clock, FacePoint()); }

}  // namespace DinoTesting

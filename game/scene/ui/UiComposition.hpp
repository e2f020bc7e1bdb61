#pragma once
#include <optional>

#include "engine/core/Scene.hpp"
#include "game/meta/policy/PolicySettings.hpp"

class HomePanel;
class LevelPanel;
class LevelSummaryPanel;
class LevelTransitionPanel;
class RevivePanel;
class PolicyPanel;
class ShotsLeft;
class ScoreFeedbackMessage;
class FeedbackMessage;
class TablePause;
namespace Engine {
class Canvas;
}

// What the UI composition may take from outside; by default the game's own settings.
struct UiSceneOptions {
  // The privacy-policy and terms links; when empty, data/settings/policy.json is loaded.
  std::optional<PolicySettings> policy;
};

// The UI's engine systems (input, then the UI event system, and tweens), added when missing. Call it
// after the table scene's systems so the UI reads the pointer latched for the frame.
void AddUiSystems(Engine::Scene& scene);

// Lays out the level flow on one canvas at the 1080 × 1920 reference resolution, bottom to top: the
// level HUD (back button, level number, score, combo, shots, goal), the shots message, the score
// pop-ups, the praise pop-ups, the home panel, the revive offer, the level summary, the transition
// cover and the policy gate; plus the table pause. Texts are localisation keys. Call it after the
// table scene composition (the pop-ups and the pause work on the table's camera and bodies, and the
// table's feedback manager is handed the praise pop-ups).
void ComposeUi(Engine::Scene& scene, const UiSceneOptions& options = {});

// The composed UI's main components, found again (null when absent).
struct UiSceneParts {
  Engine::Canvas* canvas = nullptr;
  HomePanel* home = nullptr;
  LevelPanel* level = nullptr;
  LevelSummaryPanel* summary = nullptr;
  LevelTransitionPanel* transition = nullptr;
  RevivePanel* revive = nullptr;
  PolicyPanel* policy = nullptr;
  ShotsLeft* shotsLeft = nullptr;
  ScoreFeedbackMessage* scorePopups = nullptr;
  FeedbackMessage* praisePopups = nullptr;  // what the feedback table asks to say at a moment
  TablePause* pause = nullptr;
};
UiSceneParts FindUiSceneParts(const Engine::Scene& scene);

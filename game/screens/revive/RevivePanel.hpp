#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/Panel.hpp"

struct LevelFinished;
struct AdFinished;
struct LevelSpawned;

// The offer after a lost level: for a rewarded advert, five more shots (shot-limited levels) or half
// a health bar (health levels); declining runs the transition to the same level. What it shows
// follows the level definition's game type; a classic level offers only the restart action.
class RevivePanel : public Panel {
 public:
  static constexpr const char* AdSourceId = "Revive";
  static constexpr int ExtraShots = 5;
  static constexpr float ExtraHealth = 0.5f;

  Engine::Ref<Engine::Button> reviveButton;    // health levels
  Engine::Ref<Engine::Button> shotsButton;     // shot-limited levels; does what reviveButton does
  Engine::Ref<Engine::Button> restartButton;   // classic levels; its action is the composition's
  Engine::Ref<Engine::GameObject> scoreText;   // classic levels
  Engine::Ref<Engine::GameObject> shotsText;   // shot-limited levels
  Engine::Ref<Engine::GameObject> reviveText;  // health levels
  Engine::Ref<Engine::Button> declineReviveButton;
  Engine::Ref<Engine::CanvasGroup> buttonGroup;  // hidden while an advert is pending

  void Show(bool shouldAnimate) override;

  void OnReviveButtonClicked();
  void OnDeclineReviveButtonClicked();
  void OnLevelFinished(const LevelFinished& record);
  void OnAdFinished(const AdFinished& record);
  void OnLevelSpawned(const LevelSpawned& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;

 private:
  void ShowButtons();
  void HideButtons();

  bool waitingForAd = false;  // the revive advert was asked for and has not answered
};

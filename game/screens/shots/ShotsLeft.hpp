#pragma once
#include <string>

#include "engine/core/Routine.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/Panel.hpp"

struct ChangeNumberShots;
struct LevelSpawned;
struct LevelStarted;

// A short message when the shots run low ("2 SHOTS LEFT!", "LAST SHOT!", ...), and an announcement
// of the level's shots half a second after it starts. Each message shows for one second of game
// time. The messages are the English texts "3 SHOTS LEFT!", "2 SHOTS LEFT!", "LAST SHOT!", "NO MORE
// SHOTS!" and "7 SHOTS!", in the player's language where the texts have it.
class ShotsLeft : public Panel {
 public:
  Engine::Ref<Engine::Text> shotsLeftText;  // the message label

  // The message for a shot count, or empty when that count has none.
  static std::string MessageFor(int shots);
  // The start announcement of a level with this many shots.
  static std::string AnnouncementFor(int shots);

  // Shows the text, and hides the panel again one second later.
  void ChangeText(const std::string& text);

  void OnChangeNumberShots(const ChangeNumberShots& record);
  void OnLevelSpawned(const LevelSpawned& record);
  void OnLevelStarted(const LevelStarted& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine HideAfterTime();
  Engine::Routine ShowAfterTime();
};

#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

struct LevelSpawned;
struct ChangeNumberItemsToWin;

// How many target items the level still needs, through a localised format whose "{0}" takes the
// number. Hidden at set-up when a level needs only one, and once the goal is reached.
class ItemsToWinCounter : public Engine::Component {
 public:
  void Set(int numberItemsToWin);
  const std::string& FormatString() const { return formatString; }

  void OnLevelSpawned(const LevelSpawned& record);
  void OnChangeNumberItemsToWin(const ChangeNumberItemsToWin& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Text> counter;  // the label, found among the children on creation
  std::string key;                    // the label's text as composed: the format's key
  std::string formatString;           // the key's text in the current language
};

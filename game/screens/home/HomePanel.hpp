#pragma once
#include "engine/ui/Button.hpp"
#include "game/ui/Panel.hpp"

struct PolicyAccepted;
struct LevelStarted;
struct LevelTransitionFinished;
struct BackToHomeRequested;
struct CollectionPanelRequested;
struct SettingsPanelRequested;
struct DeveloperPanelRequested;
struct AllStartItemsSpawned;
struct LevelSpawned;

// The screen between levels: starts the saved level and opens the collection. It appears only once
// the privacy policy has been accepted, and offers play only once the level's table is laid out.
class HomePanel : public Panel {
 public:
  Engine::Ref<Engine::Button> playButton;        // its click is bound to OnPlayButtonClicked by the composition
  Engine::Ref<Engine::Button> collectionButton;  // bound to OnCollectionButtonClicked on creation

  void OnPlayButtonClicked();
  void OnCollectionButtonClicked();

  void OnPolicyAccepted(const PolicyAccepted& record);
  void OnLevelStarted(const LevelStarted& record);
  void OnLevelTransitionFinished(const LevelTransitionFinished& record);
  void OnBackToHomeRequested(const BackToHomeRequested& record);
  void OnCollectionPanelRequested(const CollectionPanelRequested& record);
  void OnSettingsPanelRequested(const SettingsPanelRequested& record);
  void OnDeveloperPanelRequested(const DeveloperPanelRequested& record);
  void OnAllStartItemsSpawned(const AllStartItemsSpawned& record);
  void OnLevelSpawned(const LevelSpawned& record);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

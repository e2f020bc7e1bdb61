#pragma once
// The effect players: each plays a random clip of its list (Audio::Play(-1)) on one trigger.
#include "game/presentation/audio/Audio.hpp"

struct CollectibleUnlocked;
struct CollectionElementFeatured;
struct LevelProgressAdded;
struct LevelSummaryStarted;
struct RewardPanelRequested;

// A collectible was unlocked.
class CollectibleUnlockedAudio : public Audio {
 public:
  void OnCollectibleUnlocked(const CollectibleUnlocked& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// A tile of the collection is featured (each step of the unlock roulette).
class CollectionElementFeaturedAudio : public Audio {
 public:
  void OnCollectionElementFeatured(const CollectionElementFeatured& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The currency changed, up or down (any savable that is a CurrencySavable).
class CurrencyChangedAudio : public Audio {
 public:
  void OnCurrencyChanged(const SavableChanged& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The template gameplay's progress reached what it requires.
class LevelCompletedAudio : public Audio {
 public:
  void OnLevelProgressAdded(const LevelProgressAdded& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The level summary begins.
class LevelSummaryStartedAudio : public Audio {
 public:
  void OnLevelSummaryStarted(const LevelSummaryStarted& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The reward panel is asked for (a reward is being opened).
class RewardPanelRequestedAudio : public Audio {
 public:
  void OnRewardPanelRequested(const RewardPanelRequested& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// A click for every button of the UI: the buttons that exist on its first frame, shown or hidden.
class UiClickAudio : public Audio {
 public:
  void OnButtonClicked();

 protected:
  void Start() override;
};

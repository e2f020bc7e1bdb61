#pragma once
// Scenes for the rewards, the rating prompt and the template gameplay, headless: a fresh in-memory
// save, a seeded generator, English texts, a fixed frame of 0.02 s, the desktop advert SDK stepped
// by the same clock (scripted by the test), a log of the delivered records, links captured instead
// of opened, and the pointer pressed at screen points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/framework/events/Records.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/ads/AdsComposition.hpp"
#include "game/scene/rewards/RewardsComposition.hpp"
#include "game/scene/template/TemplateScene.hpp"
#include "tests/support/TestLevels.hpp"

class Item;
class Panel;

namespace RewardsTesting {

using Engine::Ads::AdFormat;
using Engine::Ads::DesktopMediationSdk;
using TestSupport::MakeLevel;

// The records delivered while it lives, by name and in delivery order.
class RecordLog {
 public:
  RecordLog();
  ~RecordLog();
  RecordLog(const RecordLog&) = delete;
  RecordLog& operator=(const RecordLog&) = delete;

  struct Entry {
    std::string name;
    std::shared_ptr<const Orvel::Internal::AbstractEvent> record;
  };
  std::vector<Entry> entries;

  template <class T>
  std::vector<std::shared_ptr<const T>> All() const {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& e : entries)
      if (auto typed = std::dynamic_pointer_cast<const T>(e.record)) out.push_back(std::move(typed));
    return out;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  // The names of the logged records that are among `names`, in delivery order.
  std::vector<std::string> Sequence(const std::vector<std::string>& names) const;
  void Clear() { entries.clear(); }

  template <class T>
  static void Hear(const T&);
  static inline RecordLog* active = nullptr;
};

class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The whole game (table, level flow, adverts, rewards) over the test SDK.
  void ComposeGame(TableSceneOptions table = {});
  // The template gameplay's scene over the test SDK.
  void ComposeTemplate();
  // Only the rewards' panels and their systems (no level flow, no adverts).
  void ComposeRewardsOnly();
  // The game's skin collection, as the economy's composition registers it.
  static void RegisterCollection();
  // The ids of the reward skins still locked, in collection order.
  static std::vector<std::string> LockedRewardSkins();
  // Ends the scene as a quit game does and drops the savable sets; the store stays. Compose again after.
  void Quit();

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);
  // Runs the first frame and waits for the table to be laid out and the next item to land.
  void StartAndSettle();

  void TapOn(const Engine::GameObject& element);
  void TapOn(const Engine::Component& element) { TapOn(element.gameObject()); }
  template <class T>
  void TapOn(const Engine::Ref<T>& element) {
    ASSERT_TRUE(element) << "no such element";
    TapOn(element->gameObject());
  }
  // Presses on the waiting item, slides it to x and lets go, as a player launches it.
  void Shoot(float x);
  Item* WaitingItem() const;

  static bool IsShown(const Panel& panel);  // finished appearing: active, opaque, taking touches
  static bool IsHidden(const Panel& panel);
  static bool IsTouchable(const Engine::CanvasGroup* group);
  // The answer to a request, as the advert provider would publish it.
  static void Answer(AdType type, AdResult result, const std::string& source) { AdFinished(type, result, source).Invoke(); }

  static int SavedLevelIndex();
  static int SavedCurrency();
  static int SavedRewardProgress();
  static void SetSaved(int levelIndex, int currency, int rewardProgress);
  // What the store holds for the game state, read again from the store itself.
  static int StoredRewardProgress();
  static int StoredCurrency();

  Engine::TestClock clock{0.02f};
  std::shared_ptr<DesktopMediationSdk> sdk;
  std::unique_ptr<Engine::Scene> scene;
  std::unique_ptr<RecordLog> log;
  std::vector<std::string> openedUrls;
  TableSceneParts table;
  UiSceneParts ui;
  AdsSceneParts ads;
  RewardsSceneParts rewards;
  TemplateSceneParts templ;
  const PolicySettings policy{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
  const StoreSettings store{"https://store.example.org/snackasaurus"};
};

}  // namespace RewardsTesting

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/framework/singletons/SceneSingleton.hpp"
#include "game/gameplay/controller/FeedbackEventType.hpp"
#include "game/gameplay/controller/FeedbackPlacementData.hpp"

// Turns gameplay moments into vibrations and one-shot sounds, as the feedback table says and the
// player's settings allow.
class FeedbackEventManager : public SceneSingleton<FeedbackEventManager> {
 public:
  std::shared_ptr<const FeedbackPlacementData> feedbackPlacementData;  // the table; none plays nothing
  // Plays the named clip once on the object's audio source. Filled by the scene's audio wiring;
  // empty means silent.
  std::function<void(const std::string& clip)> audioSource;

  // For every table row of this type, in table order: a VibrationRequested when vibrations are on,
  // then its clip when it has one and sound effects are on.
  void PlayFeedback(FeedbackEventType feedbackEvent);
};

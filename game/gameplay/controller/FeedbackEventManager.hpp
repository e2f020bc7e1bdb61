#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.hpp"
#include "game/framework/singletons/SceneSingleton.hpp"
#include "game/gameplay/controller/FeedbackEventType.hpp"
#include "game/gameplay/controller/FeedbackPlacementData.hpp"

// Turns gameplay moments into vibrations, one-shot sounds and message pop-ups, as the feedback table
// says and the player's settings allow.
class FeedbackEventManager : public SceneSingleton<FeedbackEventManager> {
 public:
  std::shared_ptr<const FeedbackPlacementData> feedbackPlacementData;  // the table; none plays nothing
  // Plays the named clip once on the object's audio source. Filled by the scene's audio wiring;
  // empty means silent.
  std::function<void(const std::string& clip)> audioSource;
  // Pops up one text, picked from the key's localised text array, at a world point. Filled by the
  // UI composition; empty means no message pop-ups.
  std::function<void(const std::string& key, const Engine::Vector3& worldPosition)> messagePopup;

  // For every table row of this type, in table order: a VibrationRequested when vibrations are on,
  // then its clip when it has one and sound effects are on, then its message at `position` when it
  // has one and the moment has a place.
  void PlayFeedback(FeedbackEventType feedbackEvent, std::optional<Engine::Vector3> position = std::nullopt);
};

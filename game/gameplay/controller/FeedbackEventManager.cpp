#include "game/gameplay/controller/FeedbackEventManager.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

void FeedbackEventManager::PlayFeedback(FeedbackEventType feedbackEvent, std::optional<Engine::Vector3> position) {
  if (!feedbackPlacementData) return;
  for (const FeedbackEventData& entry : feedbackPlacementData->feedbacks) {
    if (entry.feedbackEventType != feedbackEvent) continue;
    if (Settings::Default().Get<VibrationsSettingSavable>()->Value()) VibrationRequested(entry.vibrationType).Invoke();
    if (!entry.audioClip.empty() && Settings::Default().Get<AudioSettingSavable>()->Value() && audioSource)
      audioSource(entry.audioClip);
    if (!entry.message.empty() && position && messagePopup) messagePopup(entry.message, *position);
  }
}

#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Asset.hpp"
#include "game/framework/types/VibrationType.hpp"
#include "game/gameplay/controller/FeedbackEventType.hpp"

// One row of the feedback table: what a gameplay moment feels and sounds like.
struct FeedbackEventData {
  FeedbackEventType feedbackEventType = FeedbackEventType::Eat;
  VibrationType vibrationType = VibrationType::None;
  std::string audioClip;  // name of the sound clip; empty for none
  // Key of a localised text array; when set, one of its texts pops up where the moment happened.
  // Empty for none.
  std::string message;
};

// The feedback table. Several rows may share one event type; all of them play, in table order.
//
// On disk (data/feedback/*.json):
//   { "feedbacks": [ { "feedbackEventType": "NormalMerge", "vibrationType": "LightImpact", "audioClip": "merge",
//                      "message": "MergePraise" }, ... ] }
// "audioClip" and "message" may be left out or empty.
class FeedbackPlacementData : public Engine::Asset {
 public:
  static constexpr const char* DefaultPath = "feedback/FeedbackPlacementData.json";

  std::vector<FeedbackEventData> feedbacks;

  // Reads a table; a bad one throws Engine::ResourceError naming `source`, the entry and the problem.
  static FeedbackPlacementData FromJson(const nlohmann::json& json, const std::string& source);
  static std::shared_ptr<FeedbackPlacementData> Load(const std::string& path = DefaultPath);
};

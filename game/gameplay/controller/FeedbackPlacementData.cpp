#include "game/gameplay/controller/FeedbackPlacementData.hpp"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"

namespace {
std::optional<VibrationType> VibrationTypeFromString(const std::string& name) {
  for (int v = static_cast<int>(VibrationType::Selection); v <= static_cast<int>(VibrationType::None); ++v)
    if (ToString(static_cast<VibrationType>(v)) == name) return static_cast<VibrationType>(v);
  return std::nullopt;
}

[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& problem) {
  throw Engine::ResourceError(source + ": " + entry + ": " + problem);
}

std::string NamedString(const nlohmann::json& row, const char* key, const std::string& source,
                        const std::string& entry) {
  if (!row.contains(key)) Fail(source, entry, std::string("missing \"") + key + "\"");
  if (!row[key].is_string()) Fail(source, entry, std::string("\"") + key + "\" must be a name");
  return row[key].get<std::string>();
}
}  // namespace

FeedbackPlacementData FeedbackPlacementData::FromJson(const nlohmann::json& json, const std::string& source) {
  if (!json.is_object() || !json.contains("feedbacks") || !json["feedbacks"].is_array())
    Fail(source, "table", "expected an object with an array \"feedbacks\"");
  FeedbackPlacementData table;
  const auto& rows = json["feedbacks"];
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string entry = "feedbacks[" + std::to_string(i) + "]";
    const auto& row = rows[i];
    if (!row.is_object()) Fail(source, entry, "expected an object");
    FeedbackEventData data;
    const std::string eventName = NamedString(row, "feedbackEventType", source, entry);
    const auto eventType = FeedbackEventTypeFromString(eventName);
    if (!eventType) Fail(source, entry, "unknown feedbackEventType \"" + eventName + "\"");
    data.feedbackEventType = *eventType;
    const std::string vibrationName = NamedString(row, "vibrationType", source, entry);
    const auto vibration = VibrationTypeFromString(vibrationName);
    if (!vibration) Fail(source, entry, "unknown vibrationType \"" + vibrationName + "\"");
    data.vibrationType = *vibration;
    if (row.contains("audioClip") && !row["audioClip"].is_null()) {
      if (!row["audioClip"].is_string()) Fail(source, entry, "\"audioClip\" must be a clip name");
      data.audioClip = row["audioClip"].get<std::string>();
    }
    if (row.contains("message") && !row["message"].is_null()) {
      if (!row["message"].is_string()) Fail(source, entry, "\"message\" must be a text key");
      data.message = row["message"].get<std::string>();
    }
    table.feedbacks.push_back(std::move(data));
  }
  return table;
}

std::shared_ptr<FeedbackPlacementData> FeedbackPlacementData::Load(const std::string& path) {
  return std::make_shared<FeedbackPlacementData>(FromJson(Engine::Resources::LoadJson(path), path));
}

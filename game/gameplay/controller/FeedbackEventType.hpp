#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The gameplay moments that give the player a vibration and a sound.
enum class FeedbackEventType : std::int32_t { Eat = 0, NormalMerge = 1, WinItemSpawned = 2, Shoot = 3, StartSpawn = 4 };

inline constexpr std::array<FeedbackEventType, 5> AllFeedbackEventTypes{
    FeedbackEventType::Eat, FeedbackEventType::NormalMerge, FeedbackEventType::WinItemSpawned, FeedbackEventType::Shoot,
    FeedbackEventType::StartSpawn};

constexpr std::string_view ToString(FeedbackEventType value) {
  switch (value) {
    case FeedbackEventType::Eat: return "Eat";
    case FeedbackEventType::NormalMerge: return "NormalMerge";
    case FeedbackEventType::WinItemSpawned: return "WinItemSpawned";
    case FeedbackEventType::Shoot: return "Shoot";
    case FeedbackEventType::StartSpawn: return "StartSpawn";
  }
  return {};
}

constexpr std::optional<FeedbackEventType> FeedbackEventTypeFromString(std::string_view name) {
  for (FeedbackEventType t : AllFeedbackEventTypes)
    if (ToString(t) == name) return t;
  return std::nullopt;
}

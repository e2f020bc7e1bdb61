#pragma once
#include <cstdint>
#include <string_view>

// Kind of advert a placement asks for.
enum class AdType : std::int32_t { Interstitial = 0, Rewarded = 1 };

// How an advert request ended.
enum class AdResult : std::int32_t {
  NoConnection = 0,  // the advert service is not available (not initialised)
  NotReady = 1,      // no advert of that type is loaded
  Skipped = 2,       // closed without reward
  Watched = 3,       // shown to its end, or the request counts as satisfied without an advert
};

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(AdType value) {
  switch (value) {
    case AdType::Interstitial: return "Interstitial";
    case AdType::Rewarded: return "Rewarded";
  }
  return {};
}

constexpr std::string_view ToString(AdResult value) {
  switch (value) {
    case AdResult::NoConnection: return "NoConnection";
    case AdResult::NotReady: return "NotReady";
    case AdResult::Skipped: return "Skipped";
    case AdResult::Watched: return "Watched";
  }
  return {};
}

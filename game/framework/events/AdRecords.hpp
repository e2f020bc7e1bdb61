#pragma once
#include <string>

#include "game/framework/events/Event.hpp"
#include "game/framework/types/AdTypes.hpp"

// Records of adverts and purchases.

// A placement asks for an advert; `IgnoreNoAds` asks to show it even in the no-ads state.
struct AdRequested : Orvel::Event<AdRequested> {
  const ::AdType AdType;
  const std::string SourceId;  // the placement asking
  const bool IgnoreNoAds;

  AdRequested(::AdType adType, std::string sourceId, bool ignoreNoAds);

  static constexpr Orvel::RecordInfo Info =
      Orvel::AnalyticsEvent("AdRequested", Orvel::Parameter<&AdRequested::AdType>("AdType"),
                            Orvel::Parameter<&AdRequested::SourceId>("SourceId"));
};

// An advert has begun to show.
struct AdStarted : Orvel::Event<AdStarted> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("AdStarted");
};

// The outcome of the request with the same `SourceId`.
struct AdFinished : Orvel::Event<AdFinished> {
  const ::AdType AdType;
  const ::AdResult AdResult;
  const std::string SourceId;

  AdFinished(::AdType adType, ::AdResult adResult, std::string sourceId);

  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent(
      "AdFinished", Orvel::Parameter<&AdFinished::AdType>("AdType"),
      Orvel::Parameter<&AdFinished::AdResult>("AdResult"), Orvel::Parameter<&AdFinished::SourceId>("SourceId"));
};

// An offer to watch a rewarded advert became visible.
struct AdLureShown : Orvel::Event<AdLureShown> {
  const std::string SourceId;

  explicit AdLureShown(std::string sourceId);

  static constexpr Orvel::RecordInfo Info =
      Orvel::AnalyticsEvent("AdLureShown", Orvel::Parameter<&AdLureShown::SourceId>("SourceId"));
};

// The player pressed the no-ads button.
struct NoAdsPurchaseRequested : Orvel::Event<NoAdsPurchaseRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("NoAdsPurchaseRequested");
};

// A no-ads purchase went through (reserved: nothing publishes it yet).
struct NoAdsPurchaseCompleted : Orvel::Event<NoAdsPurchaseCompleted> {
  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("NoAdsPurchaseCompleted");
};

// The no-ads state begins.
struct NoAdsActivated : Orvel::Event<NoAdsActivated> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("NoAdsActivated");
};

// The player asked to restore purchases.
struct IAPRestoreRequested : Orvel::Event<IAPRestoreRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("IAPRestoreRequested");
};

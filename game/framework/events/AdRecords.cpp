#include "game/framework/events/AdRecords.hpp"

#include <utility>

AdRequested::AdRequested(::AdType adType, std::string sourceId, bool ignoreNoAds)
    : AdType(adType), SourceId(std::move(sourceId)), IgnoreNoAds(ignoreNoAds) {}

AdFinished::AdFinished(::AdType adType, ::AdResult adResult, std::string sourceId)
    : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}

AdLureShown::AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}

#pragma once
#include <string>

#include "game/framework/events/Event.hpp"
#include "game/framework/types/CollectibleType.hpp"

class Collectible;

// Records of the meta-game and its panels.

// A collectible was unlocked. Analytics reports its id and type, never the object.
struct CollectibleUnlocked : Orvel::Event<CollectibleUnlocked> {
  ::Collectible* const Collectible;

  explicit CollectibleUnlocked(::Collectible* collectible);

  // The collectible's unique id; empty when the record carries no collectible.
  std::string CollectibleId() const;
  // The collectible's type; None when the record carries no collectible.
  ::CollectibleType CollectibleType() const;

  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent(
      "CollectibleUnlocked", Orvel::Parameter<&CollectibleUnlocked::CollectibleId>("CollectibleId"),
      Orvel::Parameter<&CollectibleUnlocked::CollectibleType>("CollectibleType"));
};

// A collectible became the featured (selected) element.
struct CollectionElementFeatured : Orvel::Event<CollectionElementFeatured> {
  ::Collectible* const Collectible;

  explicit CollectionElementFeatured(::Collectible* collectible);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("CollectionElementFeatured");
};

// The player opened the collection.
struct CollectionPanelRequested : Orvel::Event<CollectionPanelRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("CollectionPanelRequested");
};

// Another collection section (tab) was chosen.
struct CollectionSectionChanged : Orvel::Event<CollectionSectionChanged> {
  const CollectibleType Type;

  explicit CollectionSectionChanged(::CollectibleType type);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("CollectionSectionChanged");
};

// The dinosaur skin to show changed.
struct ShopDinoChanged : Orvel::Event<ShopDinoChanged> {
  const std::string DinoId;

  explicit ShopDinoChanged(std::string dinoId);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("ShopDinoChanged");
};

// Show the reward panel.
struct RewardPanelRequested : Orvel::Event<RewardPanelRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("RewardPanelRequested");
};

// The player opened the settings.
struct SettingsPanelRequested : Orvel::Event<SettingsPanelRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("SettingsPanelRequested");
};

// The player opened the developer panel.
struct DeveloperPanelRequested : Orvel::Event<DeveloperPanelRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("DeveloperPanelRequested");
};

// The privacy policy was accepted.
struct PolicyAccepted : Orvel::Event<PolicyAccepted> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("PolicyAccepted");
};

// The player gave a star rating.
struct RatingSubmitted : Orvel::Event<RatingSubmitted> {
  const int Rating;

  explicit RatingSubmitted(int rating);

  static constexpr Orvel::RecordInfo Info =
      Orvel::AnalyticsEvent("RatingSubmitted", Orvel::Parameter<&RatingSubmitted::Rating>("Rating"));
};

#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "game/framework/singletons/AssetSingleton.hpp"
#include "game/services/keys/ServiceKeys.hpp"

// Every identifier and key the service SDKs need, in one data asset shipped with the game's
// resources instead of in code. A reader treats an empty value as a service that is not configured
// and switches that service off. Values are placeholders until real ones are supplied; none of
// them may be written to a log.
//
// On disk, one JSON file in the resource folder (data/KeyManagement/KeyManager.json):
//   { "mediationSdk": { "key": "..." },
//     "mediationInterstitial": { "androidKey": "...", "iOSKey": "..." }, ... }
// Every entry may be left out (an empty value); a pair's "androidKey" and "iOSKey" likewise.
class KeyManager : public AssetSingleton<KeyManager> {
 public:
  static constexpr const char* ResourcesFolder = "KeyManagement";

  using UniversalKey = KeyManagement::Internal::UniversalKey;
  using MobileKeyPair = KeyManagement::Internal::MobileKeyPair;

  UniversalKey localizationGameSheet;   // not read by the running game
  MobileKeyPair analyticsService;       // analytics SDK API key
  MobileKeyPair noAds;                  // not read by the running game
  UniversalKey mediationSdk;            // advert-mediation SDK key
  MobileKeyPair mediationInterstitial;  // interstitial advert-unit id
  MobileKeyPair mediationRewarded;      // rewarded advert-unit id
  UniversalKey attribution;             // install-attribution developer key
  UniversalKey appStoreAppId;           // App Store application id (iOS)

  const UniversalKey& LocalizationGameSheet() const { return localizationGameSheet; }
  const MobileKeyPair& AnalyticsService() const { return analyticsService; }
  const MobileKeyPair& NoAds() const { return noAds; }
  const UniversalKey& MediationSdk() const { return mediationSdk; }
  const MobileKeyPair& MediationInterstitial() const { return mediationInterstitial; }
  const MobileKeyPair& MediationRewarded() const { return mediationRewarded; }
  const UniversalKey& Attribution() const { return attribution; }
  const UniversalKey& AppStoreAppId() const { return appStoreAppId; }

  // Reads one key file; a bad one throws Engine::ResourceError naming `source`, the entry and the
  // problem (an unknown entry is refused: a misspelt name would silently switch its service off).
  static std::shared_ptr<KeyManager> FromJson(const nlohmann::json& json, const std::string& source);

  // Registers every .json file of the resource folder with Engine::Resources as a KeyManager
  // ("KeyManagement/KeyManager"), so Instance finds it; does nothing when a KeyManager is registered
  // already. A missing folder registers nothing, and every service stays off.
  static void RegisterShipped();
};

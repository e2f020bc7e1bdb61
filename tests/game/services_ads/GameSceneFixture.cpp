#include "GameSceneFixture.hpp"

#include "game/framework/save/GameState.hpp"

namespace AdsTesting {

void AdsGameTest::SetUp() {
  AdsTest::SetUp();
  AcceptPolicyBefore();
}

void AdsGameTest::FindParts() {
  AdsTest::FindParts();
  ads = FindAdsSceneParts(*scene);
}

}  // namespace AdsTesting

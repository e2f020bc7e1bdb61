#include "game/services/analytics/SocialSdkManager.hpp"

void SocialSdkManager::Awake() {
  if (developmentRun || !sdk) return;
  if (sdk->IsInitialized())
    sdk->ActivateApp();
  else
    sdk->Init();
}

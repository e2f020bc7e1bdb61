#pragma once
#include "engine/core/Component.hpp"

// The place of the in-app purchase service in the scene. No store is connected: nothing answers
// NoAdsPurchaseRequested or IAPRestoreRequested, and nothing publishes NoAdsActivated yet.
class IAPManager : public Engine::Component {};

#pragma once
// The process-wide state a whole-scene test touches (store, savable sets, random, pointer, screen,
// time scale, language), set to a known start before each test and put back after it.
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace TestSupport {

inline void ResetSceneTestGlobals() {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  Engine::Random::Seed(20240611);
  Engine::Input::Reset();
  Engine::Screen::Reset();
  Engine::Time::SetTimeScale(1.0f);
  Localization::DeviceLanguage::SetOverride("English");
  LocalizationManager::ResetForTests();
}

inline void RestoreSceneTestGlobals() {
  Localization::DeviceLanguage::SetOverride("");
  Engine::Input::Reset();
  Engine::Time::SetTimeScale(1.0f);
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
}

}  // namespace TestSupport

#pragma once

namespace SaveSystem::Internal {

// TEST HOOK, never called by the game: drops Settings::Default() and GameState::Default(), so that
// the next use creates them afresh from whatever store is the default by then (tests install a
// temporary one with Engine::Store::SetDefault first). Sets and savables fetched before are invalid.
void ResetForTests();

}  // namespace SaveSystem::Internal

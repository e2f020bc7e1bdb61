#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "tests/support/TempFolder.hpp"

// Each case runs against a fresh store file, with fresh default sets, and counts SavableChanged.
class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestSupport::MakeTempFolder("save-test");
    Engine::Store::SetDefault(Engine::Store::Open(StoreFile()));
    SaveSystem::Internal::ResetForTests();
    changes = 0;
    Orvel::Event<SavableChanged>::AddListener(&CountChange);
  }
  void TearDown() override {
    Orvel::Event<SavableChanged>::RemoveListener(&CountChange);
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path StoreFile() const { return dir / "store.db"; }
  static Engine::Store& Store() { return Engine::Store::Default(); }
  // As on the next start of the game: the sets load again from what is stored.
  static void Restart() { SaveSystem::Internal::ResetForTests(); }

  static inline int changes = 0;
  std::filesystem::path dir;

 private:
  static void CountChange(const SavableChanged&) { ++changes; }
};

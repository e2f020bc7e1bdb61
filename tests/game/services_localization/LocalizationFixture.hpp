#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"

// Points the resources at a fresh data folder of its own, with no tables until Table() writes
// some, and starts every test with the manager unloaded and no language override.
class LocalizationFixture : public ::testing::Test {
 protected:
  LocalizationFixture() {
    root = std::filesystem::temp_directory_path() / ("snack-localization-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Engine::Resources::SetRoot(root);
    LocalizationManager::ResetForTests();
    Localization::DeviceLanguage::SetOverride("");
  }
  ~LocalizationFixture() override {
    LocalizationManager::ResetForTests();
    Localization::DeviceLanguage::SetOverride("");
    Engine::Resources::SetRoot("");
    std::filesystem::remove_all(root);
  }

  void Table(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(root / LocalizationManager::ResourcesFolder);
    std::ofstream(root / LocalizationManager::ResourcesFolder / name, std::ios::binary) << text;
  }

  std::filesystem::path root;
};

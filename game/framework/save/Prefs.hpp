#pragma once
#include <string>

// The few values kept outside the savable sets, straight in the default Engine store. Writes become
// durable at Save() (or with the next save of a savable set, which flushes the same store).
class Prefs {
 public:
  static void Save();
  static bool HasKey(const std::string& key);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  // Stored as the int 1 or 0; true only when the stored int is 1.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SetBool(const std::string& key, bool value);
  // Both publish PrefsChanged, on which the savable sets reload.
  static void Delete(const std::string& key);
  static void DeleteAll();
};

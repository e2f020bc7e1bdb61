#include "game/framework/save/Prefs.hpp"

#include "engine/store/Store.hpp"
#include "game/framework/events/Records.hpp"

namespace {
Engine::Store& TheStore() { return Engine::Store::Default(); }
}  // namespace

void Prefs::Save() { TheStore().Flush(); }
bool Prefs::HasKey(const std::string& key) { return TheStore().HasKey(key); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return TheStore().GetFloat(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { TheStore().SetFloat(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return TheStore().GetInt(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int value) { TheStore().SetInt(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return TheStore().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) { TheStore().SetString(key, value); }
bool Prefs::GetBool(const std::string& key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void Prefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

void Prefs::Delete(const std::string& key) {
  TheStore().DeleteKey(key);
  PrefsChanged().Invoke();
}

void Prefs::DeleteAll() {
  TheStore().DeleteAll();
  PrefsChanged().Invoke();
}

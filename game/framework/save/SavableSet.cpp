#include "game/framework/save/SavableSet.hpp"

#include "game/framework/events/Records.hpp"

SavableSet::SavableSet(std::string key) : serializer(std::move(key)) {
  Load();
  Orvel::Event<SavableChanged>::AddListener(this, &SavableSet::OnSavableChanged);
  Orvel::Event<PrefsChanged>::AddListener(this, &SavableSet::OnPrefsChanged);
}

SavableSet::~SavableSet() {
  Orvel::Event<SavableChanged>::RemoveListener(this, &SavableSet::OnSavableChanged);
  Orvel::Event<PrefsChanged>::RemoveListener(this, &SavableSet::OnPrefsChanged);
}

void SavableSet::OnSavableChanged(const SavableChanged&) { Save(); }

void SavableSet::OnPrefsChanged(const PrefsChanged&) { Load(); }

void SavableSet::Save() { serializer.Save(savables); }

void SavableSet::Load() { savables = serializer.Load(); }

#include "game/meta/developer/DeveloperTools.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/Version.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace {
template <class C>
void BindClick(C* component) {
  if (auto* button = component->gameObject().template GetComponent<Engine::Button>())
    button->onClick.AddListener(component, &C::OnClick);
}
}  // namespace

void DeveloperButton::Awake() { BindClick(this); }
void DeveloperButton::OnClick() { DeveloperPanelRequested().Invoke(); }

void DeveloperModeToggle::Awake() { BindClick(this); }

void DeveloperModeToggle::OnClick() {
  const double t = Engine::Time::UnscaledSinceStart();
  if (t - lastClicked < timeout) {
    if (++counter >= requiredClicksCount) {
      counter = 1;
      auto mode = Settings::Default().Get<DeveloperModeSavable>();
      mode->SetValue(!mode->Value());
    }
  } else {
    counter = 1;
  }
  lastClicked = t;
}

void DeveloperModeVisibility::Awake() {
  Orvel::Event<SavableChanged>::AddListener(this, &DeveloperModeVisibility::OnSavableChanged);
  Apply();
}

void DeveloperModeVisibility::Start() { Apply(); }

void DeveloperModeVisibility::OnDestroy() {
  Orvel::Event<SavableChanged>::RemoveListener(this, &DeveloperModeVisibility::OnSavableChanged);
}

void DeveloperModeVisibility::OnSavableChanged(const SavableChanged&) { Apply(); }

void DeveloperModeVisibility::Apply() {
  gameObject().SetActive(Settings::Default().Get<DeveloperModeSavable>()->Value());
}

void ClearPrefsButton::Awake() { BindClick(this); }

void ClearPrefsButton::OnClick() {
  Prefs::DeleteAll();
  Prefs::Save();
  scene().Reload();
}

void AppVersionDisplay::Awake() {
  if (!text) text = gameObject().GetComponent<Engine::Text>();
  if (version.empty()) version = std::string(GameVersion());
  if (text) text->text = LocalizationManager::Format(text->text, version);
}

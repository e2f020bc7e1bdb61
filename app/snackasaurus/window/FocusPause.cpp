#include "app/snackasaurus/window/FocusPause.hpp"

#include "game/framework/save/Prefs.hpp"

namespace App {

void FocusPause::OnFocusChanged(bool focused) {
  if (!focused) Prefs::Save();
  if (!audio_) return;
  audio_->SetPaused(!focused);
  audio_->SetMasterVolume(focused ? 1.0f : 0.0f);
}

}  // namespace App

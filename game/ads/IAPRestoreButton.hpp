#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/platform/Platform.hpp"

// The restore-purchases button, which only iOS asks for: on any other platform it hides itself when
// created. A click asks for the restore. Sits on the object of an Engine::Button.
class IAPRestoreButton : public Engine::Component {
 public:
  std::string platform = Engine::Platform::Name();  // the platform it runs on

  void OnClick();

 protected:
  void Awake() override;
};

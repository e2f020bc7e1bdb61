#pragma once
#include <string>

#include "engine/core/Component.hpp"

// Opens the privacy policy when the Button on its object is clicked.
class PolicyButton : public Engine::Component {
 public:
  std::string PolicyUrl;  // the privacy-policy link of the policy settings

  void OnClick();

 protected:
  void Awake() override;
};

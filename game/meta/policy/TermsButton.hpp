#pragma once
#include <string>

#include "engine/core/Component.hpp"

// Opens the terms of service when the Button on its object is clicked.
class TermsButton : public Engine::Component {
 public:
  std::string TermsUrl;  // the terms link of the policy settings

  void OnClick();

 protected:
  void Awake() override;
};

#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.hpp"

struct LocalizationChanged;

// Sits next to a text label whose text, as composed, is a localisation key: from the first time
// that text is not empty it remembers it as the key and shows the key's text in the current
// language, again whenever the language changes while the label is enabled, and again when it is
// enabled. A label whose text is still empty is left alone.
class LocalizeText : public Engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Localize();
  void OnLocalizationChanged(const LocalizationChanged&);

  std::optional<std::string> key;
};

#pragma once
// The small components of developer mode. Each button sits on the object of an Engine::Button and
// binds its click when created.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"

struct SavableChanged;

// Opens the developer panel.
class DeveloperButton : public Engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;
};

// A hidden switch: requiredClicksCount taps, each less than `timeout` seconds of real time after
// the one before, turn developer mode (DeveloperModeSavable) on or off. A longer pause starts the
// count again; the tap that switches counts as the first of the next run.
class DeveloperModeToggle : public Engine::Component {
 public:
  int requiredClicksCount = 7;
  float timeout = 0.5f;  // seconds

  void OnClick();
  int Counter() const { return counter; }

 protected:
  void Awake() override;

 private:
  int counter = 0;
  double lastClicked = 0.0;  // real seconds since start
};

// Keeps its own object active exactly while developer mode is on, from creation on and at every
// change of a savable; it stays subscribed while inactive.
class DeveloperModeVisibility : public Engine::Component {
 public:
  void OnSavableChanged(const SavableChanged& record);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply();
};

// Deletes everything the game stored (both savable sets and every plain key, flushed at once) and
// reloads the scene, which comes back as at a first start.
class ClearPrefsButton : public Engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;
};

// Shows the application's version through the label's own text, localised and used as a format
// whose one placeholder ({0}) receives the version.
class AppVersionDisplay : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> text;  // the label on the same object, when not set
  std::string version;             // the build's version, when not set

 protected:
  void Awake() override;
};

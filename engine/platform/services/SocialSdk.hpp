#pragma once
#include <functional>
#include <string>

namespace Engine::Social {

// The social SDK as the game's social adapter uses it: initialise once, and report each later
// activation of the application.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init() = 0;
  virtual void ActivateApp() = 0;

  std::function<void(const std::string&)> log;
};

// Our own social service: it lives as long as the app, so it stays initialised across scene
// reloads, and counts the activations it was told of.
class LocalSocialSdk : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init() override {
    if (initialized_) return;
    initialized_ = true;
    if (log) log("initialised");
  }
  void ActivateApp() override {
    ++activations_;
    if (log) log("application activated");
  }
  int Activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
};

}  // namespace Engine::Social

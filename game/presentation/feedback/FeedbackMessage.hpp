#pragma once
#include <random>
#include <string>

#include "engine/ui/Text.hpp"
#include "game/presentation/feedback/FeedbackGraphic.hpp"

// Text pop-ups: the template is the first text label among the component's children.
class FeedbackMessage : public FeedbackGraphic<Engine::Text> {
 public:
  using FeedbackGraphic<Engine::Text>::Show;

  // A pop-up with exactly this text (no localisation).
  Engine::Text* ShowRaw(const std::string& text, const Engine::Vector3& worldPosition);
  // A pop-up with one entry, picked at random, of the key's text array in the current language. The
  // pick has a generator of its own: which word pops up must not shift the game's own draws (the
  // next items, the kicks), which a seeded run repeats.
  Engine::Text* Show(const std::string& key, const Engine::Vector3& worldPosition);

  Engine::Text* Graphic() const override;

 protected:
  void Start() override;
  void CopyLook(const Engine::Text& from, Engine::Text& to) const override;

 private:
  mutable Engine::Ref<Engine::Text> message;
  std::minstd_rand choice{std::random_device{}()};
};

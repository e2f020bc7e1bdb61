#pragma once
#include <string>

#include "engine/ui/Image.hpp"
#include "game/presentation/feedback/FeedbackGraphic.hpp"

// Picture pop-ups: the template is the first image among the component's children.
class FeedbackImage : public FeedbackGraphic<Engine::Image> {
 public:
  using FeedbackGraphic<Engine::Image>::Show;

  // A pop-up showing this sprite.
  Engine::Image* Show(const std::string& sprite, const Engine::Vector3& worldPosition);

  Engine::Image* Graphic() const override;

 protected:
  void Start() override;
  void CopyLook(const Engine::Image& from, Engine::Image& to) const override;

 private:
  mutable Engine::Ref<Engine::Image> image;
};

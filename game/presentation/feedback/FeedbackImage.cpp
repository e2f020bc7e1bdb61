#include "game/presentation/feedback/FeedbackImage.hpp"

Engine::Image* FeedbackImage::Show(const std::string& sprite, const Engine::Vector3& worldPosition) {
  Engine::Image* picture = Show(worldPosition);
  if (picture) picture->sprite = sprite;
  return picture;
}

Engine::Image* FeedbackImage::Graphic() const {
  if (!image) image = gameObject().GetComponentInChildren<Engine::Image>(true);
  return image.Get();
}

void FeedbackImage::Start() {
  Graphic();
  FeedbackGraphic::Start();
}

void FeedbackImage::CopyLook(const Engine::Image& from, Engine::Image& to) const {
  to.sprite = from.sprite;
  to.shape = from.shape;
  to.cornerRadius = from.cornerRadius;
  to.preserveAspect = from.preserveAspect;
  to.type = from.type;
  to.fillMethod = from.fillMethod;
  to.fillOrigin = from.fillOrigin;
  to.fillAmount = from.fillAmount;
}

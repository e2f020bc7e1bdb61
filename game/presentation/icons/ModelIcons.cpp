#include "game/presentation/icons/ModelIcons.hpp"

#include "engine/core/GameObject.hpp"

void ModelIconPhotographer::Update() {
  if (!waited) {
    waited = true;
    return;
  }
  PhotographAll();
}

void ModelIconPhotographer::PhotographAll() {
  if (done) return;
  done = true;
  if (renderCamera && stage) {
    Engine::TemplatePhotographer photo(scene(), *renderCamera.Get(), stage->transform(), pictureSize, pictureSize);
    if (photo.CanRender())
      for (Subject& s : subjects)
        if (s.model && s.slot && !s.slot->picture) s.slot->picture = photo.Take(*s.model, s.pose);
  }
  gameObject().SetActive(false);
}

void ModelPictureImage::Refresh() {
  if (!image || !slot || !slot->picture || image->texture == slot->picture) return;
  image->texture = slot->picture;
  image->color = Engine::Color::White();
  image->shape = Engine::ImageShape::Rectangle;
  for (auto& part : drawn)
    if (part) part->SetActive(false);
}

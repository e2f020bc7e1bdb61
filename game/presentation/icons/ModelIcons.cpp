#include "game/presentation/icons/ModelIcons.hpp"

#include "engine/core/GameObject.hpp"

void ModelIconPhotographer::Update() {
  if (waited < framesToWait) {
    ++waited;
    return;
  }
  if (!Begin()) return;
  while (!done && photo->HasFrameBudget(photographsPerFrame))
    if (!TakeNext()) Finish();
}

void ModelIconPhotographer::PhotographAll() {
  if (!Begin()) return;
  while (TakeNext()) {
  }
  Finish();
}

bool ModelIconPhotographer::Begin() {
  if (done) return false;
  if (photo) return true;
  if (renderCamera && stage)
    photo = std::make_unique<Engine::TemplatePhotographer>(scene(), *renderCamera.Get(), stage->transform(),
                                                           pictureSize, pictureSize);
  if (!photo || !photo->CanRender()) {
    Finish();
    return false;
  }
  tried.assign(subjects.size(), false);
  return true;
}

bool ModelIconPhotographer::TakeNext() {
  auto open = [&](std::size_t i) {
    return !tried[i] && subjects[i].model && subjects[i].slot && !subjects[i].slot->picture;
  };
  std::size_t pick = subjects.size();
  for (std::size_t i = 0; i < subjects.size() && pick == subjects.size(); ++i)
    if (open(i) && subjects[i].slot->wanted) pick = i;
  for (std::size_t i = 0; i < subjects.size() && pick == subjects.size(); ++i)
    if (open(i)) pick = i;
  if (pick == subjects.size()) return false;
  tried[pick] = true;  // a model that cannot be drawn is not tried again
  Subject& s = subjects[pick];
  s.slot->picture = photo->Take(*s.model, s.pose);
  return true;
}

void ModelIconPhotographer::Finish() {
  done = true;
  photo.reset();
  gameObject().SetActive(false);
}

void ModelPictureImage::Refresh() {
  // Every frame on every icon: the slot first, the image (a weak reference) only once there is a
  // photograph to show.
  if (!slot) return;
  if (!slot->picture) {
    slot->wanted = true;
    return;
  }
  if (!image || image->texture == slot->picture) return;
  image->texture = slot->picture;
  image->color = Engine::Color::White();
  image->shape = Engine::ImageShape::Rectangle;
  for (auto& part : drawn)
    if (part) part->SetActive(false);
}

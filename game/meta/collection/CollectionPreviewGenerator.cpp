#include "game/meta/collection/CollectionPreviewGenerator.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "game/meta/collection/Collection.hpp"

void CollectionPreviewGenerator::Start() {
  const Collection* collection = Collection::Instance();
  if (!collection || !renderCamera || !content) return;
  started = true;
  startFrame = Engine::Time::FrameCount();
  const int w = std::max(1, Engine::Screen::Width());
  const int h = std::max(1, static_cast<int>(static_cast<float>(w) / aspectRatio));
  photographer =
      std::make_unique<Engine::TemplatePhotographer>(scene(), *renderCamera.Get(), content->transform(), w, h);
  if (!photographer->CanRender()) {
    Finish();
    return;
  }
  pending = collection->Collectibles();
}

void CollectionPreviewGenerator::Update() {
  if (!started || done) return;
  // The first frame is the one the player waits for, the next ones finish its work on the device:
  // the photographs start after them.
  if (Engine::Time::FrameCount() < startFrame + framesToWait) return;
  // Counted with every other photograph of the frame: each one waits for the device's read-back.
  while (!done && photographer->HasFrameBudget(previewsPerFrame)) GenerateNext();
}

void CollectionPreviewGenerator::GenerateRemaining() {
  while (started && !done) GenerateNext();
}

void CollectionPreviewGenerator::GenerateNext() {
  if (next >= pending.size()) {
    Finish();
    return;
  }
  Collectible* c = pending[next++];
  if (c && c->Template()) {
    Engine::PhotoPose pose;
    pose.localPosition = {0.0f, -1.5f, -1.0f};
    pose.localRotation = Engine::Math::Euler(0.0f, 180.0f, 0.0f);
    if (auto picture = photographer->Take(*c->Template(), pose)) {
      c->SetPreview(std::move(picture));
      ++photographed;
    }
  }
  if (next >= pending.size()) Finish();
}

void CollectionPreviewGenerator::Finish() {
  done = true;
  if (photographed > 0 && photographer)
    Engine::Log::Info("collection", "{} previews photographed at {} x {}", photographed, photographer->Width(),
                      photographer->Height());
  photographer.reset();
  pending.clear();
  gameObject().SetActive(false);
}

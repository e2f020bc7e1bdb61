#include "engine/render/TemplatePhotographer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

namespace Engine {
namespace {

void CollectLayers(GameObject& object, std::vector<std::pair<GameObject*, int>>& out) {
  out.emplace_back(&object, object.layer);
  for (Transform* child : object.transform().Children()) CollectLayers(child->gameObject(), out);
}

RenderSystem* RendererOf(const Scene& scene) {
  RenderSystem* system = scene.GetSystem<RenderSystem>();
  return system && system->Backend() ? system : nullptr;
}

}  // namespace

TemplatePhotographer::TemplatePhotographer(Scene& scene, Camera& camera, Transform& stage, int width, int height,
                                           int layer)
    : scene_(scene),
      camera_(camera),
      stage_(stage),
      layer_(layer),
      width_(std::max(1, width)),
      height_(std::max(1, height)) {}

TemplatePhotographer::~TemplatePhotographer() {
  if (!target_) return;
  if (RenderSystem* system = RendererOf(scene_)) system->Backend()->ReleaseTarget(*target_);
}

bool TemplatePhotographer::CanRender() const { return RendererOf(scene_) != nullptr; }

bool TemplatePhotographer::HasFrameBudget(int perFrame) const {
  const RenderSystem* system = RendererOf(scene_);
  return system && system->RendersToTexturesThisFrame() < perFrame;
}

std::shared_ptr<RenderTexture> TemplatePhotographer::Take(GameObject& object) {
  RenderSystem* system = RendererOf(scene_);
  if (!system) return nullptr;
  std::vector<std::pair<GameObject*, int>> layers;
  CollectLayers(object, layers);
  for (auto& [o, l] : layers) o->layer = layer_;
  const int mask = camera_.cullingMask;
  camera_.cullingMask = 1 << layer_;
  if (!target_) target_.emplace(width_, height_);
  const bool drawn = system->RenderToTexture(scene_, camera_, *target_);
  camera_.cullingMask = mask;
  for (auto& [o, l] : layers) o->layer = l;
  if (!drawn) return nullptr;
  // A picture of its own: the target is drawn over by the next shot.
  auto picture = std::make_shared<RenderTexture>(width_, height_);
  picture->Pixels() = target_->Pixels();
  return picture;
}

std::shared_ptr<RenderTexture> TemplatePhotographer::Take(const ObjectTemplate& objectTemplate, const PhotoPose& pose) {
  if (!CanRender() || !objectTemplate) return nullptr;
  GameObject& model = scene_.Instantiate(objectTemplate, Vector3(0.0f), Math::Identity(), &stage_);
  model.transform().SetLocalPosition(pose.localPosition);
  model.transform().localRotation = pose.localRotation;
  model.transform().localScale = pose.localScale;
  std::shared_ptr<RenderTexture> picture = Take(model);
  // Off before anything else of the frame runs: no physics step, frame hook or main-camera render
  // sees it.
  model.SetActive(false);
  scene_.Destroy(model);
  return picture;
}

}  // namespace Engine

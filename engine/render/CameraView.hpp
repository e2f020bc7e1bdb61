#pragma once
#include <optional>

#include "engine/render/DrawList.hpp"

namespace Engine {

class Camera;
class Scene;

// The render view of a camera as it is now: its matrices, target size, clear settings and layers.
RenderView ViewOf(const Camera& camera);
// The view of the scene's main camera; nullopt when it has none. RenderSystem's default view source.
std::optional<RenderView> MainCameraView(Scene& scene);
// The view of `camera` drawn into a target of this size (its projection fitted to that aspect),
// leaving the camera as it was.
RenderView ViewOf(Camera& camera, int width, int height);

}  // namespace Engine

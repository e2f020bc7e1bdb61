#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Engine {
class Camera;
class GameObject;
}
class Item;

// Where world points fall on a camera's screen, exactly as Camera::WorldToScreenPoint puts them,
// with what depends on the camera alone worked out once: every frame projects the eight corners
// of every item on the table.
class ScreenProjection {
 public:
  explicit ScreenProjection(const Engine::Camera& camera);
  Engine::Vector3 operator()(const Engine::Vector3& world) const;

 private:
  friend class ScreenRectReach;
  Engine::Quaternion toWorld_;  // the camera's rotation
  Engine::Quaternion toCamera_;
  Engine::Vector3 eye_;
  Engine::Vector2 half_;  // of the view at one unit of depth (perspective) or in world units
  bool orthographic_;
  float width_, height_;  // pixels
};

// What may be drawn inside a rectangle of the screen, found without projecting anything: the
// planes along the rectangle's edges (through the eye, or parallel to the view for an orthographic
// camera) bound the part of the world seen through it. A box wholly beyond one of them has no
// corner whose projection falls inside the rectangle.
class ScreenRectReach {
 public:
  ScreenRectReach(const ScreenProjection& project, const Engine::Rect& rect);
  // False only when the box lies wholly in front of the camera and the projections of its eight
  // corners all fall to one side of the rectangle (touching its edge counts as outside). A box with
  // a corner near or behind the camera's plane may reach.
  bool MayReach(const Engine::Vector3& center, const Engine::Vector3& extents) const;

 private:
  struct Plane {
    Engine::Vector3 normal;  // pointing out of the part seen through the rectangle
    float offset;
  };
  Plane edges_[4];
  Engine::Vector3 forward_;
  Engine::Vector3 eye_;
};

// Labels drawn over the table give way to the foods flying behind them: while any item of the
// level is seen behind a label's rectangle, that label fades to fadedAlpha (through its own canvas
// group), and it comes back once the item has gone. Fades run on unscaled time, so a win item's slow
// motion does not hold a label faded.
class SeeThroughLabels : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::CanvasGroup>> labels;
  float fadedAlpha = 0.3f;
  float fadePerSecond = 6.0f;  // opacity change per second

 protected:
  void LateUpdate() override;

 private:
  // The Item of each object in play as last found, by the object's place in the game's list: found
  // again whenever the object or the Item there is no longer the one found.
  struct FoundItem {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Item> item;
  };
  Item* ItemOf(size_t index, Engine::GameObject& object);
  std::vector<FoundItem> found_;
  // The frame's labels, and those of them not yet covered; kept so that no frame allocates them.
  struct SeenLabel {
    Engine::CanvasGroup* group;
    Engine::Rect rect;
    bool shown;
    bool covered = false;
    std::optional<ScreenRectReach> reach;
  };
  std::vector<SeenLabel> seen_;
  std::vector<const ScreenRectReach*> uncovered_;
};

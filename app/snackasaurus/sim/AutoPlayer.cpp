#include "app/snackasaurus/sim/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Slider.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/gameplay/health/Health.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/gameplay/launch/ItemMoving.hpp"
#include "game/scene/TableScene.hpp"

namespace Sim {

namespace {
using Engine::Vector2;
using Engine::Vector3;

// Items below this have fallen off the table.
constexpr float OffTableY = -0.5f;
}  // namespace

AutoPlayer::AutoPlayer(const TableSceneParts& parts, Pacing pacing) : parts_(parts), pacing_(pacing) {}

Item* AutoPlayer::LandedWaitingItem() const {
  if (!parts_.game) return nullptr;
  for (const auto& ref : parts_.game->items) {
    Engine::GameObject* object = ref.Get();
    if (!object || !object->IsAlive()) continue;
    Item* item = object->GetComponent<Item>();
    if (item && item->isShotItem && !item->isStopDrag && item->isOnFloor) return item;
  }
  return nullptr;
}

TableItem AutoPlayer::ViewOf(const Item& item) {
  TableItem view;
  view.kind = item.id;
  view.mass = item.rb ? item.rb->mass : 1.0f;
  // A hull's box is tight however the item has turned.
  const Engine::Bounds bounds = item.collider->WorldBounds();
  view.x = bounds.center.x;
  view.z = bounds.center.z;
  view.radius = bounds.extents.x;
  view.bottom = bounds.Min().y;
  view.top = bounds.Max().y;
  return view;
}

std::vector<TableItem> AutoPlayer::TableView(const Item* except) const {
  std::vector<TableItem> view;
  if (!parts_.game) return view;
  for (const auto& ref : parts_.game->items) {
    Engine::GameObject* object = ref.Get();
    if (!object || !object->IsAlive()) continue;
    const Item* item = object->GetComponent<Item>();
    if (!item || item == except || item->isWinItem || !item->collider) continue;
    const TableItem seen = ViewOf(*item);
    if (seen.top < OffTableY || seen.z > TableEndZ || std::fabs(seen.x) > TableHalfWidth) continue;
    view.push_back(seen);
  }
  return view;
}

std::vector<AutoPlayer::Seen> AutoPlayer::Snapshot(const Item* except) const {
  std::vector<Seen> seen;
  if (!parts_.game) return seen;
  for (const auto& ref : parts_.game->items) {
    Engine::GameObject* object = ref.Get();
    if (!object || !object->IsAlive()) continue;
    const Item* item = object->GetComponent<Item>();
    if (!item || item == except) continue;
    const Vector3 p = item->transform().Position();
    seen.push_back({object->GetInstanceID(), p.x, p.z});
  }
  return seen;
}

void AutoPlayer::RememberOutcomeOfLastLaunch(const Item* waiting) {
  const std::vector<Seen> now = Snapshot(waiting);
  if (!lastLaunchKnown_) {
    beforeLastLaunch_ = now;
    return;
  }
  bool unchanged = now.size() == beforeLastLaunch_.size();
  for (size_t i = 0; unchanged && i < now.size(); ++i) {
    const Seen& a = now[i];
    const Seen& b = beforeLastLaunch_[i];
    unchanged = a.instanceId == b.instanceId && std::fabs(a.x - b.x) < 0.05f && std::fabs(a.z - b.z) < 0.05f;
  }
  if (unchanged) {
    deadLanes_.push_back(lastLaunchX_);
  } else {
    deadLanes_.clear();
  }
  beforeLastLaunch_ = now;
}

bool AutoPlayer::TableSettled(const Item* except) const {
  if (!parts_.game) return true;
  for (const auto& ref : parts_.game->items) {
    Engine::GameObject* object = ref.Get();
    if (!object || !object->IsAlive()) continue;
    const Item* item = object->GetComponent<Item>();
    if (!item || item == except || !item->rb || item->rb->isKinematic) continue;
    if (item->transform().Position().y < OffTableY) continue;  // fallen off: no longer in play for the eye
    if (glm::length(item->rb->Velocity()) > pacing_.settledSpeed) return false;
  }
  return true;
}

Aim AutoPlayer::ChooseFor(const Item& waiting) const {
  Shot shot;
  shot.kind = waiting.id;
  shot.z = waiting.transform().Position().z;
  if (waiting.collider) {
    const Engine::Bounds bounds = waiting.collider->WorldBounds();
    shot.radius = bounds.extents.x;
    shot.height = bounds.Size().y;
  }
  const float force = parts_.itemMoving ? parts_.itemMoving->startForce : 18.0f;
  shot.mass = waiting.rb ? std::max(waiting.rb->mass, 1e-4f) : 1.0f;
  shot.speed = force / shot.mass;  // the launch is one impulse along +z from rest
  shot.health = HealthShown();
  return ChooseAim(shot, TableView(&waiting), deadLanes_);
}

float AutoPlayer::HealthShown() const {
  if (!parts_.game) return 1.0f;
  // The bar is shown (its object active) only in health levels. The scene builds one bar, so it is
  // looked up once (a scan of the scene every frame cost more than the rest of the player).
  if (!healthBar_) healthBar_.Reset(parts_.game->scene().FindObjectOfType<Health>(true));
  const Health* health = healthBar_.Get();
  const bool shown =
      health && health->IsAlive() && health->gameObject().IsAlive() && health->gameObject().ActiveInHierarchy();
  return shown && health->healthSlider ? health->healthSlider->NormalizedValue() : 1.0f;
}

Vector2 AutoPlayer::PointerForX(float x) const {
  const Engine::Camera* camera = parts_.drag ? parts_.drag->dragCamera : nullptr;
  if (!camera) return Engine::Input::PointerPosition();
  const Engine::Transform& view = camera->transform();
  // The drag reads the pointer at DragDepth in front of the camera; the camera looks down the
  // table's middle, so a point there moved sideways by x is where the finger must be.
  const Vector3 point = view.Position() + view.Forward() * ItemDrag::DragDepth;
  const Vector3 screen = camera->WorldToScreenPoint(Vector3(x, point.y, point.z));
  return {screen.x, screen.y};
}

Vector2 AutoPlayer::PressPointOf(const Item& item) const {
  const Engine::Camera* camera = parts_.drag ? parts_.drag->dragCamera : nullptr;
  Vector3 middle = item.transform().Position();
  if (item.collider) middle = item.collider->WorldBounds().center;
  if (!camera) return Engine::Input::PointerPosition();
  const Vector3 screen = camera->WorldToScreenPoint(middle);
  return {screen.x, screen.y};
}

void AutoPlayer::BeforeFrame() {
  const Game* game = parts_.game;
  const double now = Engine::Time::SinceStart();
  switch (phase_) {
    case Phase::Waiting: {
      if (!launching_ || !game || game->state != DinoGameState::InProcess) return;
      const Item* waiting = LandedWaitingItem();
      if (waiting != landedItem_) {
        landedItem_ = waiting;
        landedSince_ = now;
      }
      if (TryTapDinosaur(now)) return;
      if (!waiting || now - landedSince_ < pacing_.minSettleSeconds) return;
      if (now - lastReleaseTime_ < pacing_.maxSettleSeconds && !TableSettled(waiting)) return;
      TryPress();
      return;
    }
    case Phase::Pressed: {
      Engine::GameObject* held = parts_.drag ? parts_.drag->draggedObject.Get() : nullptr;
      const Item* item = held ? held->GetComponent<Item>() : nullptr;
      if (!item) {
        // Nothing was picked up (something covered the item, or the level ended): lift the finger.
        Engine::Input::FeedPointer(false, Engine::Input::PointerPosition());
        phase_ = Phase::Waiting;
        return;
      }
      RememberOutcomeOfLastLaunch(item);
      const Aim aim = ChooseFor(*item);
      lastLaunchX_ = aim.x;
      lastLaunchKnown_ = true;
      slideFrom_ = Engine::Input::PointerPosition();
      slideTo_ = PointerForX(aim.x);
      phase_ = Phase::Sliding;
      frameInPhase_ = 0;
      [[fallthrough]];
    }
    case Phase::Sliding: {
      if (!parts_.drag || !parts_.drag->draggedObject) return LetGo();
      frameInPhase_ += 1;
      const float t = static_cast<float>(frameInPhase_) / static_cast<float>(std::max(1, pacing_.slideFrames));
      Engine::Input::MovePointer(slideFrom_ + (slideTo_ - slideFrom_) * std::min(t, 1.0f));
      if (frameInPhase_ >= pacing_.slideFrames) {
        phase_ = Phase::Holding;
        frameInPhase_ = 0;
      }
      return;
    }
    case Phase::Holding:
      if (!parts_.drag || !parts_.drag->draggedObject) return LetGo();
      if (++frameInPhase_ > pacing_.holdFrames) LetGo();
      return;
    case Phase::TappingDinosaur:
      Engine::Input::FeedPointer(false, Engine::Input::PointerPosition());
      phase_ = Phase::Waiting;
      return;
  }
}

bool AutoPlayer::TryTapDinosaur(double now) {
  if (now - lastDinosaurTap_ < pacing_.tapDinosaurEverySeconds) return false;
  if (HealthShown() >= pacing_.tapDinosaurBelowHealth || !parts_.game) return false;
  const Dino* dino = parts_.game->scene().FindObjectOfType<Dino>();
  if (!dino || dino->state != DinoState::Idle) return false;  // busy eating or cheering: a tap does nothing
  const Engine::Collider* body = dino->gameObject().GetComponent<Engine::Collider>();
  const Engine::Camera* camera = parts_.drag ? parts_.drag->dragCamera : nullptr;
  if (!body || !camera) return false;
  const Vector3 screen = camera->WorldToScreenPoint(body->WorldBounds().center);
  Engine::Input::FeedPointer(true, Vector2(screen.x, screen.y));
  lastDinosaurTap_ = now;
  phase_ = Phase::TappingDinosaur;
  return true;
}

void AutoPlayer::TryPress() {
  const Item* waiting = LandedWaitingItem();
  if (!waiting) return;
  Engine::Input::FeedPointer(true, PressPointOf(*waiting));
  phase_ = Phase::Pressed;
}

void AutoPlayer::LetGo() {
  const bool holding = parts_.drag && parts_.drag->draggedObject;
  Engine::Input::FeedPointer(false, Engine::Input::PointerPosition());
  if (holding) {
    releases_ += 1;
    lastReleaseTime_ = Engine::Time::SinceStart();
  }
  phase_ = Phase::Waiting;
}

}  // namespace Sim

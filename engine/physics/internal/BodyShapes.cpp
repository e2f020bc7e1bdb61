// Turns colliders into simulation shapes: each collider is one child of its body's compound shape,
// placed by the collider object's pose relative to the body, with the scale baked into its size.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ConvexHullCollider.hpp"
#include "engine/physics/CylinderCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/internal/SharedPoints.hpp"
#include "engine/physics/internal/WorldImpl.hpp"

namespace Engine::Internal {

namespace {

constexpr float HullMargin = 0.04f;
constexpr float MinExtent = 1e-4f;

Matrix4 LocalMatrix(const Transform& t) {
  return glm::translate(Matrix4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.localRotation) *
         glm::scale(Matrix4(1.0f), t.localScale);
}

// Built from local values only, so an unchanged hierarchy gives bit-identical results every step.
Matrix4 ColliderToBody(const Collider& collider, const PhysicsBody& body) {
  const Transform* bodyTransform = &body.owner->transform();
  Matrix4 m(1.0f);
  for (const Transform* t = &collider.transform(); t && t != bodyTransform; t = t->Parent()) m = LocalMatrix(*t) * m;
  return glm::scale(Matrix4(1.0f), bodyTransform->LossyScale()) * m;
}

}  // namespace

namespace {
PartSnapshot Snapshot(const Collider& collider, const PhysicsBody& body, bool copyPoints) {
  PartSnapshot s;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    s.kind = 1;
    s.center = box->center;
    s.size = box->size;
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    s.kind = 2;
    s.center = sphere->center;
    s.radius = sphere->radius;
  } else if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&collider)) {
    s.kind = 3;
    s.center = cylinder->center;
    s.radius = cylinder->radius;
    s.height = cylinder->height;
  } else if (auto* hull = dynamic_cast<const ConvexHullCollider*>(&collider)) {
    s.kind = 4;
    if (copyPoints) {
      s.points = ShareCopy(hull->Points());
      s.pointsVersion = hull->PointsVersion();
    }
  }
  const Matrix4 m = ColliderToBody(collider, body);
  s.position = Vector3(m[3]);
  s.scale = Vector3(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
  glm::mat3 r(Vector3(m[0]) / std::max(s.scale.x, 1e-12f), Vector3(m[1]) / std::max(s.scale.y, 1e-12f),
              Vector3(m[2]) / std::max(s.scale.z, 1e-12f));
  s.rotation = glm::normalize(glm::quat_cast(r));
  s.trigger = collider.IsTrigger();
  s.friction = collider.friction;
  s.bounciness = collider.bounciness;
  return s;
}
}  // namespace

namespace {

// The comparison of a computed snapshot against the built one.
bool SameParts(const PartSnapshot& now, const PartSnapshot& built) {
  return now.kind == built.kind && now.center == built.center && now.size == built.size && now.radius == built.radius &&
         now.height == built.height && now.position == built.position && now.rotation == built.rotation &&
         now.scale == built.scale && now.trigger == built.trigger && now.friction == built.friction &&
         now.bounciness == built.bounciness;
}

// Equal as stored: a NaN never is, and +0 and -0 are not (they can lead to different results).
bool Same(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }
bool Same(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Quaternion& a, const Quaternion& b) {
  return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

// The collider's fields that go into its part, read by the kind found when the part was built.
void ReadFields(const Collider& collider, int kind, PartInputs& in) {
  switch (kind) {
    case 1: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      in.center = box.center;
      in.size = box.size;
      break;
    }
    case 2: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      in.center = sphere.center;
      in.radius = sphere.radius;
      break;
    }
    case 3: {
      const auto& cylinder = static_cast<const CylinderCollider&>(collider);
      in.center = cylinder.center;
      in.radius = cylinder.radius;
      in.height = cylinder.height;
      break;
    }
    default: break;
  }
  in.trigger = collider.IsTrigger();
  in.friction = collider.friction;
  in.bounciness = collider.bounciness;
}

void RecordInputs(const Collider& collider, const PhysicsBody& body, PartSnapshot& s) {
  PartInputs& in = s.inputs;
  in.collider = &collider;
  ReadFields(collider, s.kind, in);
  in.chain.clear();
  const Transform* bodyTransform = &body.owner->transform();
  for (const Transform* t = &collider.transform(); t && t != bodyTransform; t = t->Parent())
    in.chain.push_back({t, t->LocalPosition(), t->localRotation, t->localScale});
  in.bodyScale = bodyTransform->LossyScale();
  in.valid = true;
}

bool InputsUnchanged(const Collider& collider, const PhysicsBody& body, const PartSnapshot& s, ParentPoses& poses) {
  const PartInputs& in = s.inputs;
  if (!in.valid || in.collider != &collider) return false;
  PartInputs now;
  ReadFields(collider, s.kind, now);
  if (!Same(now.center, in.center) || !Same(now.size, in.size) || !Same(now.radius, in.radius) ||
      !Same(now.height, in.height) || now.trigger != in.trigger || !Same(now.friction, in.friction) ||
      !Same(now.bounciness, in.bounciness))
    return false;
  const Transform* bodyTransform = &body.owner->transform();
  size_t i = 0;
  for (const Transform* t = &collider.transform(); t && t != bodyTransform; t = t->Parent(), ++i) {
    if (i >= in.chain.size()) return false;
    const PartInputs::Link& link = in.chain[i];
    if (link.transform != t || !Same(link.position, t->LocalPosition()) || !Same(link.rotation, t->localRotation) ||
        !Same(link.scale, t->localScale))
      return false;
  }
  return i == in.chain.size() && Same(in.bodyScale, poses.LossyScale(*bodyTransform));
}

// The hull's points as built: byte for byte is the quick answer (valid when no built point is NaN,
// which never equals itself), point by point the exact one.
bool SamePoints(const std::vector<Vector3>& now, const PartSnapshot& built) {
  if (built.pointsComparable && SameBytes(now, built.points)) return true;
  return built.points ? now == *built.points : now.empty();
}

}  // namespace

PartSnapshot TakeSnapshot(const Collider& collider, const PhysicsBody& body) {
  PartSnapshot s = Snapshot(collider, body, true);
  s.pointsComparable = s.points && *s.points == *s.points;
  // Only a snapshot that matches itself (no NaN in it) may stand for its inputs.
  if (SameParts(s, s)) RecordInputs(collider, body, s);
  return s;
}

namespace {

// A hull's points as built: unchanged while their version stands (when the built points can be
// compared at all: a NaN never equals itself, so such a part is rebuilt every step, as it always was).
bool PointsStillMatch(const Collider& collider, PartSnapshot& built) {
  const auto& hull = static_cast<const ConvexHullCollider&>(collider);
  if (built.pointsComparable && built.pointsVersion == hull.PointsVersion()) return true;
  if (!SamePoints(hull.Points(), built)) return false;
  built.pointsVersion = hull.PointsVersion();
  return true;
}

}  // namespace

bool StillMatches(const Collider& collider, const PhysicsBody& body, PartSnapshot& built, ParentPoses& poses) {
  if (built.inputs.valid && built.inputs.collider == &collider) {
    if (built.kind == 4 && !PointsStillMatch(collider, built)) return false;
    if (InputsUnchanged(collider, body, built, poses)) return true;
  }
  const PartSnapshot now = Snapshot(collider, body, false);
  if (now.kind == 4 && !PointsStillMatch(collider, built)) return false;
  if (!SameParts(now, built)) return false;
  RecordInputs(collider, body, built);
  return true;
}

namespace {

// What the hull computer makes of one set of (scaled) points: the shrunk hull's vertices and how
// far it shrank, or nothing usable. Items of one kind and size are built over and over (every spawn,
// every step of a scale animation back to the same sizes), and computing a hull costs more than the
// rest of a rebuild, so results are kept by the exact bytes of their input: the same input gives the
// same output, bit for bit.
struct ShrunkHull {
  bool usable = false;
  btScalar shrunk = 0.0f;
  std::vector<btVector3> vertices;
};

ShrunkHull ComputeShrunkHull(const std::vector<float>& coords) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::unique_ptr<const ShrunkHull>> known;
  constexpr size_t MaxKnown = 512;  // scale animations make new sizes without end: start over then
  std::string key(reinterpret_cast<const char*>(coords.data()), coords.size() * sizeof(float));
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = known.find(key); it != known.end()) return *it->second;
  btConvexHullComputer computer;
  // Shrink the hull by the collision margin so the margin puts the surface back on the points.
  auto result = std::make_unique<ShrunkHull>();
  result->shrunk =
      computer.compute(coords.data(), 3 * sizeof(float), static_cast<int>(coords.size() / 3), HullMargin, 0.5f);
  result->usable = result->shrunk >= 0.0f && computer.vertices.size() >= 4;
  if (result->usable)
    for (int i = 0; i < computer.vertices.size(); ++i) result->vertices.push_back(computer.vertices[i]);
  if (known.size() >= MaxKnown) known.clear();
  return *known.emplace(std::move(key), std::move(result)).first->second;
}

std::unique_ptr<btCollisionShape> MakeHull(const std::vector<Vector3>& points, const Vector3& scale) {
  if (points.empty()) return nullptr;
  std::vector<float> coords;
  coords.reserve(points.size() * 3);
  for (const Vector3& p : points) {
    coords.push_back(p.x * scale.x);
    coords.push_back(p.y * scale.y);
    coords.push_back(p.z * scale.z);
  }
  const ShrunkHull made = ComputeShrunkHull(coords);
  auto hull = std::make_unique<btConvexHullShape>();
  if (made.usable) {
    for (const btVector3& v : made.vertices) hull->addPoint(v, false);
    hull->setMargin(std::max(made.shrunk, 0.0f));
  } else {
    // Flat or degenerate point sets: a thin plate, thickened by the margin on both sides.
    for (size_t i = 0; i < points.size(); ++i)
      hull->addPoint(btVector3(coords[3 * i], coords[3 * i + 1], coords[3 * i + 2]), false);
    hull->setMargin(HullMargin);
  }
  hull->recalcLocalAabb();
  return hull;
}

std::unique_ptr<btCollisionShape> MakeShape(const PartSnapshot& s) {
  const Vector3 a = glm::abs(s.scale);
  switch (s.kind) {
    case 1: {
      const Vector3 half = glm::max(glm::abs(s.size) * a * 0.5f, Vector3(MinExtent));
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case 2:
      return std::make_unique<btSphereShape>(std::max(std::fabs(s.radius) * std::max({a.x, a.y, a.z}), MinExtent));
    case 3: {
      const float r = std::max(std::fabs(s.radius) * std::max(a.x, a.z), MinExtent);
      const float h = std::max(std::fabs(s.height) * a.y * 0.5f, MinExtent);
      return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
    case 4: return s.points ? MakeHull(*s.points, s.scale) : nullptr;
    default: return nullptr;
  }
}

}  // namespace

void BuildShapes(PhysicsBody& body) {
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<btTransform> placements;
  std::vector<Vector3> lo, hi;
  for (const PartSnapshot& s : body.built) {
    auto shape = MakeShape(s);
    const Vector3 center = s.position + s.rotation * (s.center * s.scale);
    placements.emplace_back(ToBt(s.rotation), ToBt(center));
    if (shape) {
      btVector3 mn, mx;
      shape->getAabb(placements.back(), mn, mx);
      lo.push_back(FromBt(mn));
      hi.push_back(FromBt(mx));
    } else {
      lo.push_back(center);
      hi.push_back(center);
    }
    shapes.push_back(std::move(shape));
  }

  // Centre of mass: the parts' box centres weighted by box volume (static bodies keep their origin).
  Vector3 com(0.0f);
  if (body.rigidbody) {
    float total = 0.0f;
    Vector3 sum(0.0f);
    for (size_t i = 0; i < shapes.size(); ++i) {
      if (!shapes[i]) continue;
      const Vector3 e = hi[i] - lo[i];
      const float v = std::max(e.x * e.y * e.z, 1e-9f);
      sum += (lo[i] + hi[i]) * 0.5f * v;
      total += v;
    }
    if (total > 0.0f) com = sum / total;
  }

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
  int parts = 0;
  int onlyPart = -1;
  body.childColliders.clear();
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (!shapes[i]) continue;
    btTransform t = placements[i];
    t.setOrigin(t.getOrigin() - ToBt(com));
    compound->addChildShape(t, shapes[i].get());
    body.childColliders.push_back(static_cast<int>(i));
    ++parts;
    onlyPart = static_cast<int>(i);
  }

  Vector3 inertia(0.1f);  // a 1 kg ball of radius 0.5 when there is nothing to go by
  if (parts == 1 && glm::abs(glm::dot(body.built[onlyPart].rotation, Math::Identity())) > 1.0f - 1e-6f) {
    btVector3 i;
    shapes[onlyPart]->calculateLocalInertia(1.0f, i);
    inertia = FromBt(i);
  } else if (parts > 0) {
    btVector3 i;
    compound->calculateLocalInertia(1.0f, i);
    inertia = FromBt(i);
  }

  // A body without a solid part (no colliders, or only empty hulls) collides with nothing.
  body.shapes = std::move(shapes);
  body.centerOfMass = com;
  body.inertiaPerKg = inertia;
  if (parts > 0) {
    body.root = std::move(compound);
  } else {
    body.root = std::make_unique<btEmptyShape>();
  }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  auto* a = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
  auto* b = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
  if (!a || !b || a == b) return false;
  if (a->root->getShapeType() == EMPTY_SHAPE_PROXYTYPE || b->root->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
    return false;
  if (a->dynamic() || b->dynamic()) return true;
  return (a->trigger || b->trigger) && (a->rigidbody || b->rigidbody);
}

}  // namespace Engine::Internal

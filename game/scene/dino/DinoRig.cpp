#include "game/scene/dino/DinoRig.hpp"

void DinoRig::Bind(Joint joint, Engine::Transform& part) {
  joints[Index(joint)] = {&part, part.LocalPosition(), part.localRotation, part.localScale};
}

void DinoRig::Rest() {
  for (const Bound& b : joints) {
    if (!b.part) continue;
    b.part->SetLocalPosition(b.position);
    b.part->localRotation = b.rotation;
    b.part->localScale = b.scale;
  }
}

void DinoRig::Move(Joint joint, const Engine::Vector3& offset) {
  const Bound& b = joints[Index(joint)];
  if (b.part) b.part->SetLocalPosition(b.position + offset);
}

void DinoRig::Turn(Joint joint, const Engine::Vector3& eulerDegrees) {
  const Bound& b = joints[Index(joint)];
  if (b.part) b.part->localRotation = b.rotation * Engine::Math::Euler(eulerDegrees);
}

void DinoRig::Scale(Joint joint, const Engine::Vector3& factor) {
  const Bound& b = joints[Index(joint)];
  if (b.part) b.part->localScale = b.scale * factor;
}

// The jaw's front points along -z from its hinge: turning about x by a negative angle lowers it.
void DinoRig::OpenJaw(float degrees) { Turn(Joint::Jaw, Engine::Vector3(-degrees, 0.0f, 0.0f)); }

float DinoRig::JawOpening() const {
  const Bound& b = joints[Index(Joint::Jaw)];
  if (!b.part) return 0.0f;
  const Engine::Quaternion relative = glm::inverse(b.rotation) * b.part->localRotation;
  const Engine::Vector3 front = relative * Engine::Vector3(0.0f, 0.0f, -1.0f);
  return std::atan2(-front.y, -front.z) * Engine::Math::Rad2Deg;
}

#include "game/scene/dino/DinoClips.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/scene/dino/DinoRig.hpp"

namespace {
using Engine::Vector3;
using Joint = DinoRig::Joint;
constexpr float Tau = 2.0f * Engine::Math::Pi;

struct ClipDef {
  DinoAnimations id;
  float duration;
  bool loop;
  std::function<void(DinoRig&, float)> pose;  // the pose at a time of the clip, relative to rest
};

// Rises 0 → 1 → 0 over the clip.
float Bump(float t, float duration) { return std::sin(Engine::Math::Pi * Engine::Math::Clamp01(t / duration)); }

const std::vector<ClipDef>& Defs() {
  static const std::vector<ClipDef> defs = {
      {DinoAnimations::IdleA, 2.0f, true,
       [](DinoRig& rig, float t) {
         const float breath = std::sin(Tau * t / 2.0f);
         rig.Scale(Joint::Body, Vector3(1.0f + 0.015f * breath, 1.0f + 0.03f * breath, 1.0f));
         rig.Turn(Joint::Head, Vector3(3.0f * breath, 0.0f, 0.0f));
         rig.Turn(Joint::Tail, Vector3(0.0f, 12.0f * std::sin(Tau * t / 2.0f + 1.0f), 0.0f));
       }},
      {DinoAnimations::Hello, 1.0f, false,
       [](DinoRig& rig, float t) {
         rig.Move(Joint::Model, Vector3(0.0f, 0.3f * Bump(t, 0.5f), 0.0f));
         rig.Turn(Joint::ArmR, Vector3(-30.0f, 0.0f, 130.0f + 20.0f * std::sin(3.0f * Tau * t)));
         rig.Turn(Joint::Head, Vector3(0.0f, 0.0f, -10.0f * Bump(t, 1.0f)));
         rig.OpenJaw(15.0f * Bump(t, 1.0f));
       }},
      {DinoAnimations::Yes, 1.0f, false,
       [](DinoRig& rig, float t) {
         const float up = Bump(t, 1.0f);
         rig.Turn(Joint::Head, Vector3(15.0f * std::sin(2.0f * Tau * t), 0.0f, 0.0f));
         rig.Turn(Joint::ArmL, Vector3(-30.0f * up, 0.0f, -120.0f * up));
         rig.Turn(Joint::ArmR, Vector3(-30.0f * up, 0.0f, 120.0f * up));
         rig.OpenJaw(20.0f * up);
       }},
      {DinoAnimations::Eat, 0.5f, false,
       [](DinoRig& rig, float t) {
         const float open = Bump(t, 0.5f);
         rig.OpenJaw(40.0f * open);
         rig.Turn(Joint::Head, Vector3(12.0f * open, 0.0f, 0.0f));  // leans towards the table
         rig.Move(Joint::Body, Vector3(0.0f, 0.0f, -0.1f * open));
       }},
      {DinoAnimations::Jump, 0.8f, true,
       [](DinoRig& rig, float t) {
         const float hop = std::fabs(std::sin(Engine::Math::Pi * t / 0.8f));
         rig.Move(Joint::Model, Vector3(0.0f, 0.5f * hop, 0.0f));
         rig.Turn(Joint::ArmL, Vector3(-40.0f, 0.0f, -140.0f + 20.0f * hop));
         rig.Turn(Joint::ArmR, Vector3(-40.0f, 0.0f, 140.0f - 20.0f * hop));
         rig.Turn(Joint::Tail, Vector3(-15.0f * hop, 0.0f, 0.0f));
         rig.OpenJaw(25.0f);
       }},
      {DinoAnimations::Sick, 1.0f, false,
       [](DinoRig& rig, float t) {
         const float slump = Engine::Math::Clamp01(t / 0.4f);
         rig.Turn(Joint::Head, Vector3(28.0f * slump, 0.0f, 8.0f * slump));
         rig.Scale(Joint::Body, Vector3(1.0f + 0.04f * slump, 1.0f - 0.08f * slump, 1.0f));
         rig.Turn(Joint::ArmL, Vector3(-25.0f * slump, 0.0f, 10.0f * slump));
         rig.Turn(Joint::ArmR, Vector3(-25.0f * slump, 0.0f, -10.0f * slump));
         rig.Scale(Joint::EyeL, Vector3(1.0f, 1.0f - 0.5f * slump, 1.0f));
         rig.Scale(Joint::EyeR, Vector3(1.0f, 1.0f - 0.5f * slump, 1.0f));
         rig.Turn(Joint::Tail, Vector3(20.0f * slump, 0.0f, 0.0f));
       }},
      {DinoAnimations::Dino_Happy, 1.0f, false,
       [](DinoRig& rig, float t) {
         const float joy = Bump(t, 1.0f);
         rig.Turn(Joint::Model, Vector3(0.0f, 0.0f, 10.0f * std::sin(2.0f * Tau * t) * joy));
         rig.Move(Joint::Model, Vector3(0.0f, 0.2f * std::fabs(std::sin(2.0f * Engine::Math::Pi * t)), 0.0f));
         rig.Turn(Joint::ArmL, Vector3(0.0f, 0.0f, -70.0f * joy));
         rig.Turn(Joint::ArmR, Vector3(0.0f, 0.0f, 70.0f * joy));
         rig.OpenJaw(22.0f * joy);
       }},
      {DinoAnimations::Stun, 1.0f, false,
       [](DinoRig& rig, float t) {
         const float daze = Bump(t, 1.0f);
         rig.Turn(Joint::Head,
                  Vector3(0.0f, 10.0f * std::cos(3.0f * Tau * t) * daze, 15.0f * std::sin(3.0f * Tau * t) * daze));
         rig.Turn(Joint::Model, Vector3(0.0f, 0.0f, 4.0f * std::sin(3.0f * Tau * t) * daze));
         rig.Scale(Joint::EyeL, Vector3(1.0f, 1.0f - 0.8f * daze, 1.0f));
         rig.Scale(Joint::EyeR, Vector3(1.0f, 1.0f - 0.8f * daze, 1.0f));
       }},
  };
  return defs;
}

Engine::AnimationClipPtr MakeClip(const ClipDef& def) {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = std::string(ToString(def.id));
  clip->duration = def.duration;
  clip->loop = def.loop;
  clip->sample = [pose = def.pose](Engine::GameObject& target, float t) {
    auto* rig = target.GetComponent<DinoRig>();
    if (!rig) return;
    rig->Rest();
    pose(*rig, t);
  };
  return clip;
}
}  // namespace

bool DinoHasClip(DinoAnimations animation) {
  for (const ClipDef& def : Defs())
    if (def.id == animation) return true;
  return false;
}

std::shared_ptr<const Engine::AnimatorController> DinoAnimatorController() {
  static const auto controller = [] {
    auto c = std::make_shared<Engine::AnimatorController>();
    for (const ClipDef& def : Defs()) {
      const std::string name(ToString(def.id));
      c->states.push_back({name, MakeClip(def), 1.0f});
      c->transitions.push_back({"",
                                name,
                                {{Dino::AnimationParameter, Engine::ConditionMode::Equals, static_cast<int>(def.id)}},
                                std::nullopt,
                                false});
    }
    c->defaultState = std::string(ToString(DinoAnimations::IdleA));
    return c;
  }();
  return controller;
}

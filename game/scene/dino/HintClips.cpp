#include "game/scene/dino/HintClips.hpp"

#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/gameplay/hint/HelpCloudAnimation.hpp"

namespace {
// Scale and opacity of a UI object (and its own canvas group, if any).
void Pose(Engine::GameObject& target, float scale, float alpha) {
  target.transform().localScale = Engine::Vector3(scale, scale, 1.0f);
  if (auto* group = target.GetComponent<Engine::CanvasGroup>()) group->alpha = alpha;
}

Engine::AnimationClipPtr Clip(const char* name, float duration,
                              std::function<void(Engine::GameObject&, float)> sample) {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = name;
  clip->duration = duration;
  clip->sample = std::move(sample);
  return clip;
}

Engine::AnimationClipPtr Hidden() {
  return Clip("Hidden", 0.0f, [](Engine::GameObject& target, float) { Pose(target, 0.0f, 0.0f); });
}

// Grows from `from` to 1 (or back) with a little overshoot on the way in.
Engine::AnimationClipPtr Grow(const char* name, float duration, bool in, float from) {
  return Clip(name, duration, [duration, in, from](Engine::GameObject& target, float t) {
    const float f = Engine::Math::Clamp01(t / duration);
    const float k =
        in ? Engine::EaseValue(Engine::Ease::OutBack, f) : 1.0f - Engine::EaseValue(Engine::Ease::InQuad, f);
    Pose(target, from + (1.0f - from) * k, Engine::Math::Clamp01(in ? f * 2.0f : 1.0f - f));
  });
}
}  // namespace

std::shared_ptr<const Engine::AnimatorController> HelpCloudController() {
  static const auto controller = [] {
    auto show = std::make_shared<Engine::AnimationClip>(*Grow("Show", CloudShowSeconds, true, 0.0f));
    show->events.push_back({CloudShowSeconds, [](Engine::GameObject& cloud) {
                              if (auto* help = cloud.GetComponent<HelpCloud>()) help->StartShowAnimation();
                            }});
    auto hide = std::make_shared<Engine::AnimationClip>(*Grow("Hide", CloudHideSeconds, false, 0.0f));
    hide->events.push_back({0.0f, [](Engine::GameObject& cloud) {
                              if (auto* help = cloud.GetComponent<HelpCloud>()) help->HideAnimation();
                            }});
    auto c = std::make_shared<Engine::AnimatorController>();
    c->states = {{"Hidden", Hidden(), 1.0f}, {"Show", show, 1.0f}, {"Hide", hide, 1.0f}};
    c->defaultState = "Hidden";
    const char* id = HelpCloudAnimation::Parameter;
    c->transitions = {
        {"", "Show", {{id, Engine::ConditionMode::Equals, HelpCloudAnimation::ShowId}}, std::nullopt, false},
        {"", "Hide", {{id, Engine::ConditionMode::Equals, HelpCloudAnimation::HideId}}, std::nullopt, false}};
    return c;
  }();
  return controller;
}

std::shared_ptr<const Engine::AnimatorController> HintGroupController() {
  static const auto controller = [] {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->states = {{"Hidden", Hidden(), 1.0f},
                 {"Show", Grow("Show", GroupFadeSeconds, true, 0.6f), 1.0f},
                 {"Hide", Grow("Hide", GroupFadeSeconds, false, 0.6f), 1.0f}};
    c->defaultState = "Hidden";
    c->transitions = {{"", "Show", {{"show", Engine::ConditionMode::Trigger, 0}}, std::nullopt, false},
                      {"", "Hide", {{"hide", Engine::ConditionMode::Trigger, 0}}, std::nullopt, false}};
    return c;
  }();
  return controller;
}

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "engine/ui/UIObjects.hpp"

namespace Engine::Testing {
namespace {

// Two copies of one UI tree in one scene, the same operations done to both: one canvas lets its
// elements at rest sleep, the other lays out every element every frame. After every frame every
// element of the two must agree bit for bit.
struct SleepTwin {
  Canvas* canvas = nullptr;
  std::vector<RectTransform*> elements;  // by index; null once destroyed
  std::vector<GameObject*> plains;       // objects without an element, in the tree
  std::vector<GameObject*> outside;      // objects outside any canvas
};

template <class T>
bool SameBitsOf(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world corners of the element's rectangle as GetRect() (a walk up its chain) gives it, where
// its transform is once the chain is in step: what GetWorldCorners must answer.
std::array<Vector3, 4> CornersOfOwnRect(RectTransform& e) {
  e.SyncTransform();
  const Rect r = e.GetRect();
  const Matrix4 m = e.transform().LocalToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

class LayoutSleep : public ::testing::TestWithParam<unsigned> {
 protected:
  LayoutSleep() {
    Screen::Reset();
    scene.AddSystem<InputSystem>();
    scene.AddSystem<UIEventSystem>(scene);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Slide";
    clip->duration = 0.1f;
    clip->sample = [](GameObject& go, float t) {
      const Vector3 p = go.transform().LocalPosition();
      go.transform().SetLocalPosition(Vector3(40.0f * t, p.y, p.z));
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Rest", nullptr, 1.0f}, {"Slide", clip, 1.0f}};
    slide = controller;
  }
  ~LayoutSleep() override { Screen::Reset(); }

  // The same tree for the same seed: panels filling the canvas, half of them with their content
  // hidden (an inactive object), each with nested pinned and stretched elements, some below plain
  // objects, one a nested canvas, a few animated.
  SleepTwin Build(unsigned seed, const char* name) {
    std::mt19937 rng(seed);
    SleepTwin tree;
    tree.canvas = &UI::CreateCanvas(scene, name);
    for (int i = 0; i < 4; ++i)
      tree.outside.push_back(&scene.CreateObject("Outside", i ? &tree.outside[0]->transform() : nullptr));
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); };
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(); };
    for (int panel = 0; panel < 6; ++panel) {
      RectTransform& p = UI::CreateElement(scene, "Panel", tree.canvas->transform());
      p.Stretch();
      tree.elements.push_back(&p);
      GameObject& content = scene.CreateObject("Content", &p.transform());
      RectTransform& c = *content.AddComponent<RectTransform>();
      c.Stretch();
      tree.elements.push_back(&c);
      const size_t first = tree.elements.size() - 1;
      for (int i = 0; i < 14; ++i) {
        std::uniform_int_distribution<size_t> pick(first, tree.elements.size() - 1);
        Transform* parent = &tree.elements[pick(rng)]->transform();
        if (unit() < 0.1f) {
          GameObject& plain = scene.CreateObject("Plain", parent);
          tree.plains.push_back(&plain);
          parent = &plain.transform();
        }
        RectTransform& e = UI::CreateElement(scene, "Element", *parent);
        if (unit() < 0.5f) {
          e.Pin(Vector2(range(0, 1), range(0, 1)), Vector2(range(10, 300), range(10, 300)),
                Vector2(range(-50, 50), range(-50, 50)), Vector2(range(0, 1), range(0, 1)));
        } else {
          const Vector2 lo(range(0, 0.5f), range(0, 0.5f)), hi(range(0.5f, 1), range(0.5f, 1));
          e.SetAnchorMin(lo);
          e.SetAnchorMax(hi);
          e.SetSizeDelta(Vector2(range(-40, 20), range(-40, 20)));
          e.SetAnchoredPosition(Vector2(range(-10, 10), range(-10, 10)));
          e.SetPivot(Vector2(range(0, 1), range(0, 1)));
        }
        if (unit() < 0.15f) e.transform().localScale = Vector3(range(0.5f, 2), range(0.5f, 2), 1.0f);
        if (unit() < 0.1f) e.transform().localRotation = Math::Euler(0, 0, range(-30, 30));
        if (panel == 2 && i == 3) e.gameObject().AddComponent<Canvas>();  // a nested canvas
        if (unit() < 0.1f) e.gameObject().AddComponent<Animator>()->controller = slide;
        tree.elements.push_back(&e);
      }
      if (panel % 2 == 1) content.SetActive(false);
    }
    return tree;
  }

  // Differences between the two trees, element by element (the first few), reading what the last
  // frame left and, for every `cornerStride`-th element from `cornerFrom`, the world corners.
  std::string Differences(const SleepTwin& sleeping, const SleepTwin& awake, size_t cornerFrom, size_t cornerStride) {
    std::ostringstream out;
    int found = 0;
    for (size_t i = 0; i < sleeping.elements.size() && found < 4; ++i) {
      RectTransform* s = sleeping.elements[i];
      RectTransform* a = awake.elements[i];
      if (!s || !a) continue;
      const char* what = nullptr;
      if (!SameBitsOf(s->AnchoredPosition(), a->AnchoredPosition()))
        what = "anchored position";
      else if (!SameBitsOf(s->transform().LocalPosition(), a->transform().LocalPosition()))
        what = "local position";
      else if (!SameBitsOf(s->transform().Position(), a->transform().Position()))
        what = "world position";
      else if (i % cornerStride == cornerFrom % cornerStride && !SameBitsOf(s->GetWorldCorners(), a->GetWorldCorners()))
        what = "world corners";
      else if (i % cornerStride == (cornerFrom + 1) % cornerStride) {
        // Reads lay chains out: the same reads on both trees.
        const bool sleepingOwn = SameBitsOf(s->GetWorldCorners(), CornersOfOwnRect(*s));
        const bool awakeOwn = SameBitsOf(a->GetWorldCorners(), CornersOfOwnRect(*a));
        if (!sleepingOwn || !awakeOwn) what = "world corners against its own rect";
      }
      if (!what) continue;
      ++found;
      const Vector3 sp = s->transform().LocalPosition(), ap = a->transform().LocalPosition();
      out << " element " << i << ": " << what << ", anchored (" << s->AnchoredPosition().x << ", "
          << s->AnchoredPosition().y << ") vs (" << a->AnchoredPosition().x << ", " << a->AnchoredPosition().y
          << "), local (" << sp.x << ", " << sp.y << ") vs (" << ap.x << ", " << ap.y << ");";
    }
    return out.str();
  }

  Scene scene;
  TestClock clock{1.0f / 60.0f};
  std::shared_ptr<const AnimatorController> slide;
};

bool IsBelow(const Transform& t, const Transform& top) {
  for (const Transform* p = &t; p; p = p->Parent())
    if (p == &top) return true;
  return false;
}

// Forgets an element's object and everything below it, about to be destroyed.
void ForgetSubtree(SleepTwin& tree, size_t root) {
  const Transform& top = tree.elements[root]->transform();
  std::erase_if(tree.plains, [&](GameObject* plain) { return IsBelow(plain->transform(), top); });
  for (RectTransform*& e : tree.elements)
    if (e && &e->transform() != &top && IsBelow(e->transform(), top)) e = nullptr;
  tree.elements[root] = nullptr;
}

TEST_P(LayoutSleep, EveryElementEndsEveryFrameWhereItWouldWithoutSleeping) {
  {
    const unsigned seed = GetParam();
    SleepTwin sleeping = Build(seed, "Sleeping");
    SleepTwin awake = Build(seed, "Awake");
    awake.canvas->LetElementsSleep(false);
    std::mt19937 rng(seed * 7919u);
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); };
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(); };
    auto anyVector = [&](float spread) { return Vector2(range(-spread, spread), range(-spread, spread)); };
    auto live = [&] {
      std::vector<size_t> out;
      for (size_t i = 0; i < sleeping.elements.size(); ++i)
        if (sleeping.elements[i]) out.push_back(i);
      return out;
    };
    size_t mostAsleep = 0, asleepSum = 0;
    std::vector<std::string> log;  // the operations of the current frame
    for (int frame = 0; frame < 240; ++frame) {
      log.clear();
      // A quiet stretch now and then, so most of the tree falls asleep before the next writes.
      const int operations = frame % 40 < 10 ? 0 : static_cast<int>(range(0, 6));
      for (int o = 0; o < operations; ++o) {
        const std::vector<size_t> alive = live();
        if (alive.empty()) break;
        const size_t index = alive[static_cast<size_t>(range(0, static_cast<float>(alive.size()) - 0.01f))];
        const size_t other = alive[static_cast<size_t>(range(0, static_cast<float>(alive.size()) - 0.01f))];
        // Changes of the tree's structure (re-parenting, destruction, creation) replan and so
        // wake every element: rarer, so that most writes meet sleeping elements.
        static constexpr int structural[] = {16, 18, 19, 23, 24, 25};
        static constexpr int others[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20, 21, 22};
        const int kind = unit() < 0.1f ? structural[static_cast<size_t>(range(0, 5.99f))]
                                        : others[static_cast<size_t>(range(0, 19.99f))];
        const Vector2 a = anyVector(200), b = anyVector(1), c = Vector2(range(0, 1), range(0, 1));
        const float f = unit(), width = range(10, 200);
        log.push_back(std::to_string(kind) + "@" + std::to_string(index));
        // Once for the whole screen, not per tree.
        if (kind == 14) {
          static constexpr std::array<std::array<int, 2>, 4> sizes{{{1080, 1920}, {720, 1280}, {1080, 2340}, {1200, 1600}}};
          const auto& size = sizes[static_cast<size_t>(f * 3.99f)];
          Screen::SetSize(size[0], size[1]);
          continue;
        }
        for (SleepTwin* tree : {&sleeping, &awake}) {
          RectTransform& e = *tree->elements[index];
          Transform& t = e.transform();
          switch (kind) {
            case 0: e.SetAnchoredPosition(a); break;
            case 1: e.SetSizeDelta(a); break;
            case 2: e.SetAnchorMin(c * 0.5f); break;
            case 3: e.SetAnchorMax(Vector2(0.5f) + c * 0.5f); break;
            case 4: e.SetPivot(c); break;
            case 5: e.Stretch(); break;
            case 6: e.Pin(c, Vector2(width, 50.0f), a * 0.2f, Vector2(f, 1.0f - f)); break;
            case 7: e.SetOffsetMin(a * 0.1f); break;
            case 8: e.SetOffsetMax(a * 0.1f); break;
            case 9: t.SetLocalPosition(Vector3(a, t.LocalPosition().z)); break;
            case 10: t.SetPosition(Vector3(540.0f + a.x, 960.0f + a.y, 0.0f)); break;
            case 11: t.Translate(Vector3(b * 30.0f, 0.0f)); break;
            case 12: Tweens::LocalMove(t, Vector3(a, 0.0f), 0.05f + f * 0.2f); break;
            case 13: Tweens::AnchorPos(e, a, 0.05f + f * 0.2f); break;
            case 15: tree->canvas->matchWidthOrHeight = f; break;
            case 16: t.SetParent(&tree->elements[other]->transform(), f < 0.5f); break;
            case 17: e.gameObject().SetActive(!e.gameObject().ActiveSelf()); break;
            case 18: {
              if (index < 2) break;  // keep the first panel
              ForgetSubtree(*tree, index);  // before the object leaves its parent
              scene.Destroy(e.gameObject());
              break;
            }
            case 19: {
              RectTransform& born = UI::CreateElement(scene, "Born", t);
              born.Pin(c, Vector2(60.0f), a * 0.1f);
              if (tree == &sleeping) sleeping.elements.push_back(&born);
              else awake.elements.push_back(&born);
              break;
            }
            case 20: e.GetWorldCorners(); break;  // a read that lays its chain out
            case 21: e.GetScreenRect(); break;
            case 22: t.localScale = Vector3(0.5f + f, 0.5f + f, 1.0f); break;
            case 23:
              if (Animator* animator = e.gameObject().GetComponent<Animator>()) {
                animator->Play("Slide");
              } else if (f < 0.5f) {
                t.SetParent(tree->plains.empty() ? &tree->canvas->transform()
                                                 : &tree->plains[static_cast<size_t>(f * 2 * (tree->plains.size() - 1))]->transform(),
                            false);
              }
              break;
            case 24: {  // elsewhere in the hierarchy: the plan holds
              GameObject& moved = *tree->outside[1 + static_cast<size_t>(f * 2.99f)];
              moved.transform().SetParent(moved.transform().Parent() ? nullptr : &tree->outside[0]->transform());
              break;
            }
            case 25:  // out of the canvas, until an element takes it back (16)
              if (index >= 2) t.SetParent(&tree->outside[static_cast<size_t>(f * 3.99f)]->transform(), f < 0.5f);
              break;
            default: break;
          }
        }
      }
      clock.Frames(scene, 1);
      mostAsleep = std::max(mostAsleep, sleeping.canvas->SleepingElements());
      asleepSum += sleeping.canvas->SleepingElements();
      ASSERT_EQ(awake.canvas->SleepingElements(), 0u);
      const std::string differences = Differences(sleeping, awake, static_cast<size_t>(frame), 3);
      ASSERT_TRUE(differences.empty()) << "frame " << frame << ", after operations" << [&] {
        std::string s;
        for (const std::string& l : log) s += " " + l;
        return s;
      }() << ":" << differences;
    }
    // The comparison means something only if elements did sleep.
    EXPECT_GT(mostAsleep, sleeping.elements.size() * 3 / 4);
    EXPECT_GT(asleepSum / 240, sleeping.elements.size() / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LayoutSleep, ::testing::Range(1u, 17u));

}  // namespace
}  // namespace Engine::Testing

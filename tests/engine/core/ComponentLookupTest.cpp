// Component lookups answer from remembered casts, and the frame calls only the hooks a class has:
// both must give what a plain dynamic_cast and a call of every hook of every component would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"

using namespace Engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Ball final : Round {};
struct Box : Shape {};
// Polymorphic data ahead of the Component part: the component's address is not the object's.
struct Named {
  virtual ~Named() = default;
  std::string label = "named";
};
struct Tagged : Named, Component {};
struct TaggedRound : Named, Round {};

TEST(ComponentLookupTest, FindsWhatADynamicCastFinds) {
  Scene scene;
  GameObject& go = scene.CreateObject("thing");
  auto* box = go.AddComponent<Box>();
  auto* ball = go.AddComponent<Ball>();
  auto* tagged = go.AddComponent<Tagged>();
  auto* taggedRound = go.AddComponent<TaggedRound>();
  // Twice: the second pass answers from what the first remembered.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(go.GetComponent<Shape>(), box);
    EXPECT_EQ(go.GetComponent<Round>(), ball);
    EXPECT_EQ(go.GetComponent<Ball>(), ball);
    EXPECT_EQ(go.GetComponent<Box>(), box);
    EXPECT_EQ(go.GetComponent<Tagged>(), tagged);
    EXPECT_EQ(go.GetComponent<Component>(), box);
    EXPECT_EQ(go.GetComponents<Round>(), (std::vector<Round*>{ball, taggedRound}));
    EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{box, ball, taggedRound}));
    EXPECT_EQ(go.GetComponents<TaggedRound>(), (std::vector<TaggedRound*>{taggedRound}));
    EXPECT_EQ(tagged->label, "named");
    EXPECT_EQ(go.GetComponent<Tagged>()->label, "named");
    EXPECT_EQ(scene.FindObjectsOfType<Round>(), (std::vector<Round*>{ball, taggedRound}));
    for (const auto& c : go.Components()) {
      EXPECT_EQ(ComponentCast<Round>(c.get()), dynamic_cast<Round*>(c.get()));
      EXPECT_EQ(ComponentCast<Tagged>(c.get()), dynamic_cast<Tagged*>(c.get()));
    }
  }
  EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);
}

TEST(ComponentLookupTest, LookupsFollowComponentsThatComeAndGo) {
  Scene scene;
  GameObject& go = scene.CreateObject("thing");
  EXPECT_EQ(go.GetComponent<Round>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Shape>(), nullptr);
  auto* round = go.AddComponent<Round>();
  EXPECT_EQ(go.GetComponent<Shape>(), round);
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), std::vector<Shape*>{round});
  scene.Destroy(*round);
  EXPECT_EQ(go.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Shape>(), nullptr);
  auto* box = go.AddComponent<Box>();
  EXPECT_EQ(go.GetComponent<Shape>(), box);
  EXPECT_EQ(go.GetComponent<Round>(), nullptr);
  GameObject& other = scene.CreateObject("other");
  auto* ball = other.AddComponent<Ball>();
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{box, ball}));
  other.SetActive(false);
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), std::vector<Shape*>{box});
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(true), (std::vector<Shape*>{box, ball}));
  scene.Destroy(other);
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(true), std::vector<Shape*>{box});
}

// What GetComponent<T> must answer: the first component, in the order they were added, that a
// dynamic_cast to T accepts.
template <class T>
T* FirstByScan(const GameObject& go) {
  for (const auto& c : go.Components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// Asks for more classes than an object remembers answers for, twice each (the second answer comes
// from what the first left), and compares every answer with the scan's.
void ExpectLookupsMatchTheScan(const GameObject& go, const char* when) {
  SCOPED_TRACE(when);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(go.GetComponent<Component>(), FirstByScan<Component>(go));
    EXPECT_EQ(go.GetComponent<Shape>(), FirstByScan<Shape>(go));
    EXPECT_EQ(go.GetComponent<Round>(), FirstByScan<Round>(go));
    EXPECT_EQ(go.GetComponent<Ball>(), FirstByScan<Ball>(go));
    EXPECT_EQ(go.GetComponent<Box>(), FirstByScan<Box>(go));
    EXPECT_EQ(go.GetComponent<Tagged>(), FirstByScan<Tagged>(go));
    EXPECT_EQ(go.GetComponent<TaggedRound>(), FirstByScan<TaggedRound>(go));
  }
}

// Runs `during` inside a frame, from an Update.
struct InFrame : Component {
  std::function<void()> during;
  void Update() override {
    if (during) during();
    during = nullptr;
  }
};

// Each case changes the components of one object step by step; after every step (and inside the
// frame, where a step runs there) the remembered answers must be the scan's.
TEST(ComponentLookupTest, RememberedAnswersFollowEveryChangeOfTheComponents) {
  using Step = std::function<void(Scene&, GameObject&, InFrame& frame)>;
  auto add = [](auto make) -> Step { return [make](Scene&, GameObject& go, InFrame&) { make(go); }; };
  // Destroys the n-th component of a class, outside a frame (freed at once).
  auto destroyNow = [](auto pick) -> Step {
    return [pick](Scene& scene, GameObject& go, InFrame&) { scene.Destroy(*pick(go)); };
  };
  // Destroys it during a frame: it is still found until the frame ends.
  auto destroyInFrame = [](auto pick) -> Step {
    return [pick](Scene& scene, GameObject& go, InFrame& frame) {
      frame.during = [&scene, &go, pick] {
        Component* victim = pick(go);
        ExpectLookupsMatchTheScan(go, "in the frame, before the destruction");
        scene.Destroy(*victim);
        EXPECT_FALSE(victim->IsAlive());
        ExpectLookupsMatchTheScan(go, "in the frame, after the destruction");
        EXPECT_TRUE(FirstByScan<Component>(go) != nullptr);
      };
      TestClock{}.Frames(scene, 1);
      EXPECT_TRUE(frame.during == nullptr) << "the frame ran the step";
    };
  };
  auto nth = [](int n) {
    return [n](GameObject& go) -> Component* { return go.Components().at(static_cast<size_t>(n)).get(); };
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a derived class ahead of its base",
       {add([](GameObject& go) { go.AddComponent<Ball>(); }), add([](GameObject& go) { go.AddComponent<Round>(); }),
        add([](GameObject& go) { go.AddComponent<Shape>(); }), destroyNow(nth(1)), destroyNow(nth(1))}},
      {"several of a kind, the first removed",
       {add([](GameObject& go) { go.AddComponent<Box>(); }), add([](GameObject& go) { go.AddComponent<Box>(); }),
        add([](GameObject& go) { go.AddComponent<Round>(); }), add([](GameObject& go) { go.AddComponent<Round>(); }),
        destroyNow(nth(1)), destroyNow(nth(0)), destroyNow(nth(0))}},
      {"found after a miss",
       {add([](GameObject& go) { go.AddComponent<TaggedRound>(); }),
        add([](GameObject& go) { go.AddComponent<Tagged>(); }), add([](GameObject& go) { go.AddComponent<Ball>(); }),
        add([](GameObject& go) { go.AddComponent<Box>(); })}},
      {"destroyed in a frame, freed at its end",
       {add([](GameObject& go) { go.AddComponent<Ball>(); }), add([](GameObject& go) { go.AddComponent<Ball>(); }),
        add([](GameObject& go) { go.AddComponent<TaggedRound>(); }), destroyInFrame(nth(1)), destroyInFrame(nth(1)),
        destroyInFrame(nth(1))}},
      {"added during a batch, and by another's Awake",
       {[](Scene& scene, GameObject& go, InFrame&) {
          scene.Batch([&] {
            go.AddComponent<Box>();
            ExpectLookupsMatchTheScan(go, "in the batch");
            go.AddComponent<Ball>();
          });
        },
        add([](GameObject& go) {
          struct AddsARound : Shape {
            void Awake() override {
              ExpectLookupsMatchTheScan(gameObject(), "in Awake, before adding");
              gameObject().AddComponent<Round>();
            }
          };
          go.AddComponent<AddsARound>();
        }),
        destroyNow(nth(0))}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Scene scene;
    GameObject& go = scene.CreateObject("thing");
    auto* frame = go.AddComponent<InFrame>();
    ExpectLookupsMatchTheScan(go, "at the start");
    for (size_t i = 0; i < test.steps.size(); ++i) {
      SCOPED_TRACE("after step " + std::to_string(i));
      test.steps[i](scene, go, *frame);
      ExpectLookupsMatchTheScan(go, "after the step");
      EXPECT_EQ(go.GetComponentInChildren<Round>(), FirstByScan<Round>(go));
      EXPECT_EQ(go.GetComponents<Shape>().size(), static_cast<size_t>(std::count_if(
                                                      go.Components().begin(), go.Components().end(),
                                                      [](const auto& c) { return dynamic_cast<Shape*>(c.get()); })));
    }
  }
}

// One destruction of many objects: the survivors keep their order, the destroyed ones are torn
// down in the order they were marked (an object, then its children), and the scene's searches
// forget them.
TEST(ComponentLookupTest, ADestroyedGroupGoesInTheOrderItWasMarked) {
  std::vector<std::string> freed;
  struct Leaves : Round {
    std::vector<std::string>* out = nullptr;
    std::string name;
    ~Leaves() override {
      if (out) out->push_back(name);
    }
  };
  Scene scene;
  auto make = [&](const char* name, GameObject* parent) -> GameObject& {
    GameObject& go = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* c = go.AddComponent<Leaves>();
    c->out = &freed;
    c->name = name;
    return go;
  };
  GameObject& keep1 = make("keep1", nullptr);
  GameObject& child = make("child", nullptr);  // made before its parent-to-be
  GameObject& root = make("root", nullptr);
  GameObject& keep2 = make("keep2", nullptr);
  GameObject& grandchild = make("grandchild", &child);
  GameObject& keep3 = make("keep3", nullptr);
  child.transform().SetParent(&root.transform());
  EXPECT_EQ(scene.FindObjectsOfType<Round>().size(), 6u);
  scene.Destroy(root);
  EXPECT_EQ(freed, (std::vector<std::string>{"root", "child", "grandchild"}));
  std::vector<GameObject*> left;
  for (const auto& o : scene.Objects()) left.push_back(o.get());
  EXPECT_EQ(left, (std::vector<GameObject*>{&keep1, &keep2, &keep3}));
  std::vector<Round*> rounds;
  for (GameObject* o : left) rounds.push_back(o->GetComponent<Round>());
  EXPECT_EQ(scene.FindObjectsOfType<Round>(), rounds);
  (void)grandchild;
}

std::vector<std::string>* journal = nullptr;
void Note(const std::string& line) {
  if (journal) journal->push_back(line);
}

// Each has some of the frame hooks.
struct OnlyLate : Component {
  void LateUpdate() override { Note("late:LateUpdate"); }
};
struct OnlyFixed : Component {
  void FixedUpdate() override { Note("fixed:FixedUpdate"); }
};
struct Quiet : Component {
  void Start() override { Note("quiet:Start"); }
};
// Overrides Update of a class that has none of its own.
struct LateThenUpdate : OnlyLate {
  void Update() override { Note("both:Update"); }
};

struct HookTest : ::testing::Test {
  std::vector<std::string> log;
  Scene scene;
  TestClock clock{0.02f};  // one physics step per frame
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> Frame() {
    log.clear();
    clock.Frames(scene, 1);
    return log;
  }
};

TEST_F(HookTest, EachClassGetsTheHooksItHasEveryFrame) {
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Quiet>();
  go.AddComponent<OnlyLate>();
  go.AddComponent<OnlyFixed>();
  go.AddComponent<LateThenUpdate>();
  const std::vector<std::string> steady{"fixed:FixedUpdate", "both:Update", "late:LateUpdate", "late:LateUpdate"};
  std::vector<std::string> first{"quiet:Start"};
  first.insert(first.end(), steady.begin(), steady.end());
  EXPECT_EQ(Frame(), first);
  EXPECT_EQ(Frame(), steady);
  EXPECT_EQ(Frame(), steady);
}

TEST_F(HookTest, HooksFollowComponentsAddedAndRemovedDuringTheFrame) {
  struct Adder : Component {
    GameObject* target = nullptr;
    Component* victim = nullptr;
    void Update() override {
      Note("adder:Update");
      if (target) target->AddComponent<OnlyLate>();  // starts next frame, not in this one's LateUpdate
      target = nullptr;
      if (victim) scene().Destroy(*victim);  // loses this frame's remaining hooks
      victim = nullptr;
    }
  };
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  auto* doomed = b.AddComponent<LateThenUpdate>();
  auto* adder = a.AddComponent<Adder>();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"both:Update", "adder:Update", "late:LateUpdate"}));
  adder->target = &a;
  adder->victim = doomed;
  EXPECT_EQ(Frame(), (std::vector<std::string>{"both:Update", "adder:Update"}));
  EXPECT_EQ(b.Components().size(), 0u);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"adder:Update", "late:LateUpdate"}));
  // Another object's destruction leaves the hooks of the rest in place and in order.
  b.AddComponent<OnlyLate>();
  a.AddComponent<OnlyFixed>();
  scene.Destroy(a);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late:LateUpdate"}));
}

TEST_F(HookTest, DisabledAndInactiveComponentsKeepTheirHooksForLater) {
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform());
  auto* late = child.AddComponent<OnlyLate>();
  auto* fixed = child.AddComponent<OnlyFixed>();
  parent.SetActive(false);
  EXPECT_EQ(Frame(), std::vector<std::string>{});
  parent.SetActive(true);
  late->SetEnabled(false);
  EXPECT_EQ(Frame(), std::vector<std::string>{"fixed:FixedUpdate"});
  late->SetEnabled(true);
  fixed->SetEnabled(false);
  EXPECT_EQ(Frame(), std::vector<std::string>{"late:LateUpdate"});
  fixed->SetEnabled(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"fixed:FixedUpdate", "late:LateUpdate"}));
  // Moved below an inactive object, and back out.
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  parent.transform().SetParent(&hidden.transform());
  EXPECT_EQ(Frame(), std::vector<std::string>{});
  parent.transform().SetParent(nullptr);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"fixed:FixedUpdate", "late:LateUpdate"}));
}

// The frame hooks run in the order the components were created, whatever order they started in:
// here the first two wait on objects that are not yet active, the third starts at once. Started
// in the same frame as its object is shown, a component gets that frame's hooks too.
TEST_F(HookTest, HooksRunInCreationOrderWhateverOrderTheComponentsStartedIn) {
  struct Named : Component {
    std::string name;
    void Start() override { Note(name + ":Start"); }
    void FixedUpdate() override { Note(name + ":FixedUpdate"); }
    void Update() override { Note(name + ":Update"); }
    void LateUpdate() override { Note(name + ":LateUpdate"); }
  };
  auto add = [&](const char* name, bool active) -> GameObject& {
    GameObject& go = scene.CreateObject(name);
    go.SetActive(active);
    go.AddComponent<Named>()->name = name;
    return go;
  };
  GameObject& first = add("1", false);
  GameObject& second = add("2", false);
  add("3", true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"3:Start", "3:FixedUpdate", "3:Update", "3:LateUpdate"}));
  second.SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"2:Start", "2:FixedUpdate", "3:FixedUpdate", "2:Update", "3:Update",
                                               "2:LateUpdate", "3:LateUpdate"}));
  first.SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"1:Start", "1:FixedUpdate", "2:FixedUpdate", "3:FixedUpdate",
                                               "1:Update", "2:Update", "3:Update", "1:LateUpdate", "2:LateUpdate",
                                               "3:LateUpdate"}));
  // A destruction rebuilds the lists: the rest keep their order, and one never started stays out.
  add("4", false);
  scene.Destroy(second);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"1:FixedUpdate", "3:FixedUpdate", "1:Update", "3:Update",
                                               "1:LateUpdate", "3:LateUpdate"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"1:FixedUpdate", "3:FixedUpdate", "1:Update", "3:Update",
                                               "1:LateUpdate", "3:LateUpdate"}));
}

// A component that cannot start yet waits, over frames in which nothing changes, for whichever change
// lets it start; it starts in the first frame after that change.
TEST_F(HookTest, AWaitingComponentStartsInTheFrameAfterWhatLetsItStart) {
  struct Case {
    const char* change;
    void (*wait)(GameObject& parent, GameObject& object, Component& waiting);  // before the quiet frames
    void (*let)(GameObject& parent, GameObject& object, Component& waiting);
  };
  const Case cases[] = {
      {"enabled", [](GameObject&, GameObject&, Component& c) { c.SetEnabled(false); },
       [](GameObject&, GameObject&, Component& c) { c.SetEnabled(true); }},
      {"its object activated", [](GameObject&, GameObject& o, Component&) { o.SetActive(false); },
       [](GameObject&, GameObject& o, Component&) { o.SetActive(true); }},
      {"its parent activated", [](GameObject& p, GameObject&, Component&) { p.SetActive(false); },
       [](GameObject& p, GameObject&, Component&) { p.SetActive(true); }},
      {"moved out from under an inactive parent", [](GameObject& p, GameObject&, Component&) { p.SetActive(false); },
       [](GameObject&, GameObject& o, Component&) { o.transform().SetParent(nullptr); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    GameObject& parent = scene.CreateObject("parent");
    GameObject& object = scene.CreateObject("object", &parent.transform());
    auto* waiting = object.AddComponent<Quiet>();
    test.wait(parent, object, *waiting);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    test.let(parent, object, *waiting);
    EXPECT_EQ(Frame(), std::vector<std::string>{"quiet:Start"});
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    scene.Destroy(parent);
    scene.Destroy(object);
  }
}

}  // namespace

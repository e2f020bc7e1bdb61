#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"

using namespace Engine;

namespace {

std::vector<std::string>* lifecycleJournal = nullptr;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Log(const char* what) {
    if (lifecycleJournal) lifecycleJournal->push_back(id + ":" + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

struct CoreTest : ::testing::Test {
  std::vector<std::string> log;
  Scene scene;
  TestClock clock{0.02f};  // one physics step per frame
  void SetUp() override { lifecycleJournal = &log; }
  void TearDown() override { lifecycleJournal = nullptr; }
};

TEST_F(CoreTest, HooksRunInFrameOrder) {
  GameObject& go = scene.CreateObject("a");
  go.AddComponent<Recorder>("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  clock.Frames(scene, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(CoreTest, InstantiateDefersAwakeUntilBuilt) {
  int seenValue = -1;
  struct Reader : Component {
    int* out;
    int value = 0;
    explicit Reader(int* o) : out(o) {}
    void Awake() override { *out = value; }
  };
  ObjectTemplate t{"thing", [&](GameObject& go) { go.AddComponent<Reader>(&seenValue)->value = 7; }};
  GameObject& made = scene.Instantiate(t, Vector3(1, 2, 3));
  EXPECT_EQ(seenValue, 7);
  EXPECT_EQ(made.name, "thing");
  EXPECT_FLOAT_EQ(made.transform().Position().y, 2.0f);
}

TEST_F(CoreTest, InactiveObjectsAwakeButGetNoFrameHooks) {
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c", &parent.transform());
  parent.SetActive(false);
  child.AddComponent<Recorder>("c");
  clock.Frames(scene, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake"}));
  log.clear();
  parent.SetActive(true);
  clock.Frames(scene, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(CoreTest, DestroyWaitsForTheEndOfTheFrame) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool victimAliveDuringFrame = false;
    void Update() override {
      scene().Destroy(*victim);
      victimAliveDuringFrame = scene().Objects().size() == 2 && !victim->IsAlive();
    }
  };
  GameObject& victim = scene.CreateObject("victim");
  victim.AddComponent<Recorder>("v");
  auto* killer = scene.CreateObject("killer").AddComponent<Killer>();
  killer->victim = &victim;
  std::weak_ptr<void> token = victim.LifeToken();
  log.clear();
  clock.Frames(scene, 1);
  EXPECT_TRUE(killer->victimAliveDuringFrame);
  EXPECT_TRUE(token.expired());
  EXPECT_EQ(scene.Objects().size(), 1u);
  // The victim still had its own Update and LateUpdate skipped after being marked, then was torn down.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "v:OnDisable");
  EXPECT_EQ(log.back(), "v:OnDestroy");
}

TEST_F(CoreTest, InstanceIdsIncreaseAndFindSkipsInactive) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  EXPECT_LT(a.GetInstanceID(), b.GetInstanceID());
  a.AddComponent<Recorder>("a");
  b.AddComponent<Recorder>("b");
  b.SetActive(false);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(scene.Find("b"), nullptr);
}

TEST_F(CoreTest, ReloadDestroysEverythingAndComposesAgain) {
  int composed = 0;
  scene.SetComposer([&](Scene& s) {
    ++composed;
    s.CreateObject("root").AddComponent<Recorder>("r");
  });
  scene.Compose();
  Ref<Recorder> first = scene.FindObjectOfType<Recorder>();
  struct Reloader : Component {
    void Update() override { scene().Reload(); }
  };
  auto& trigger = scene.CreateObject("trigger");
  trigger.AddComponent<Reloader>();
  clock.Frames(scene, 1);
  EXPECT_EQ(composed, 2);
  EXPECT_FALSE(first);
  EXPECT_EQ(scene.Objects().size(), 1u);
  EXPECT_NE(scene.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(CoreTest, TransformHierarchyComposesPoses) {
  GameObject& parent = scene.CreateObject("p");
  GameObject& child = scene.CreateObject("c");
  parent.transform().SetLocalPosition(Vector3(1, 0, 0));
  parent.transform().localRotation = Math::Euler(0, 90, 0);
  parent.transform().localScale = Vector3(2);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(Vector3(0, 0, 1));
  const Vector3 p = child.transform().Position();
  EXPECT_NEAR(p.x, 3.0f, 1e-5);  // +z turned 90 degrees about y is +x, scaled by 2
  EXPECT_NEAR(p.z, 0.0f, 1e-5);
  child.transform().SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().Position().x, 3.0f, 1e-5);
  EXPECT_NEAR(child.transform().LossyScale().x, 2.0f, 1e-5);
}

}  // namespace

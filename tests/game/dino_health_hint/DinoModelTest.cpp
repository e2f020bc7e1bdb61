#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DinoFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/dino/DinoSpawner.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/scene/dino/DinoClips.hpp"
#include "game/scene/dino/DinoModel.hpp"
#include "game/scene/dino/DinoRig.hpp"
#include "game/scene/dino/DinoSkins.hpp"
#include "game/scene/dino/DinoTemplates.hpp"

namespace {
using namespace DinoTesting;
using A = DinoAnimations;

class DinoModelTest : public DinoTest {
 protected:
  DinoSpawner* Spawner() const { return scene->FindObjectOfType<DinoSpawner>(); }
};

// What every skin's template must carry for the game to work with it.
TEST_F(DinoModelTest, EverySkinTemplateCarriesTheDinosaurItsPressColliderAndTheMouth) {
  ComposeTable(MakeLevel());
  ASSERT_GE(DinoSkins().size(), 9u);
  for (const DinoSkin& skin : DinoSkins()) {
    SCOPED_TRACE(skin.id);
    const auto dinoTemplate = Engine::Resources::LoadTemplate("Dino/" + skin.id);
    ASSERT_NE(dinoTemplate, nullptr);
    Engine::GameObject& model = scene->Instantiate(*dinoTemplate, DinoLayout::Position);
    const Dino* dino = model.GetComponent<Dino>();
    ASSERT_NE(dino, nullptr);
    ASSERT_NE(dino->animator, nullptr);
    for (A role : {dino->idleAnimation, dino->startAnimation, dino->mergeAnimation, dino->eatAnimation,
                   dino->victoryAnimation, dino->defeatAnimation, A::Dino_Happy, A::Stun})
      EXPECT_TRUE(DinoHasClip(role)) << ToString(role);
    const auto* press = model.GetComponent<Engine::BoxCollider>();
    ASSERT_NE(press, nullptr);
    EXPECT_FALSE(press->IsTrigger()) << "presses are cast against solid colliders";
    const Engine::Transform* mouthPart = model.transform().Find("Trigger");
    ASSERT_NE(mouthPart, nullptr);
    const auto* mouth = mouthPart->gameObject().GetComponent<Engine::BoxCollider>();
    ASSERT_NE(mouth, nullptr);
    EXPECT_TRUE(mouth->IsTrigger());
    EXPECT_TRUE(mouth->WorldBounds().Contains(ItemsSpawner::WinTarget));
    EXPECT_LT(mouth->WorldBounds().Min().z, TableLayout::TableFarZ + 0.5f) << "items pushed off the end fall in";
    EXPECT_GT(press->WorldBounds().Min().z, mouth->WorldBounds().Max().z - 1e-3f)
        << "an item falling off the table meets the mouth before the body";
    const auto* rig = model.GetComponent<DinoRig>();
    ASSERT_NE(rig, nullptr);
    for (int j = 0; j < static_cast<int>(DinoRig::Joint::Count); ++j)
      EXPECT_NE(rig->Get(static_cast<DinoRig::Joint>(j)), nullptr) << "joint " << j;
    for (const auto* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>()) {
      ASSERT_NE(renderer->mesh, nullptr);
      EXPECT_EQ(renderer->mesh->Problem(), "") << renderer->gameObject().name;
    }
    scene->Destroy(model);
  }
}

// A skin's meshes are made once, with its first dinosaur, and every later dinosaur of that skin
// draws with the very same ones.
TEST_F(DinoModelTest, DinosaursOfOneSkinDrawWithTheSameMeshes) {
  ComposeTable(MakeLevel());
  const auto meshesOf = [&](const std::string& id) {
    const auto dinoTemplate = Engine::Resources::LoadTemplate("Dino/" + id);
    EXPECT_NE(dinoTemplate, nullptr);
    std::vector<const Engine::Mesh*> meshes;
    if (!dinoTemplate) return meshes;
    Engine::GameObject& model = scene->Instantiate(*dinoTemplate, DinoLayout::Position);
    for (const auto* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>())
      meshes.push_back(renderer->mesh.get());
    scene->Destroy(model);
    return meshes;
  };
  for (const DinoSkin& skin : {DinoSkins().front(), DinoSkins().back()}) {
    SCOPED_TRACE(skin.id);
    const auto first = meshesOf(skin.id);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(meshesOf(skin.id), first);
  }
}

// Meshes made ahead (a start that waits on the browser) are the skin's own, and the ones every
// dinosaur of it then draws with; making them ahead again changes nothing.
TEST_F(DinoModelTest, ASkinPreparedAheadDrawsWithItsOwnMeshes) {
  ComposeTable(MakeLevel());
  const auto partsOf = [&](Engine::GameObject& model) {
    std::vector<const Engine::Mesh*> meshes;
    for (const auto* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>())
      meshes.push_back(renderer->mesh.get());
    return meshes;
  };
  for (const DinoSkin& skin : {DinoSkins().front(), DinoSkins()[6], DinoSkins().back()}) {
    SCOPED_TRACE(skin.id);
    const Engine::ObjectTemplatePtr fresh = MakeDinoTemplate(skin);
    ASSERT_TRUE(fresh->prepare);
    fresh->prepare();
    fresh->prepare();
    Engine::GameObject& first = scene->Instantiate(*fresh, DinoLayout::Position);
    Engine::GameObject& second = scene->Instantiate(*fresh, DinoLayout::Position);
    const auto meshes = partsOf(first);
    ASSERT_FALSE(meshes.empty());
    EXPECT_EQ(partsOf(second), meshes);
    const std::shared_ptr<const DinoMeshes> own = BuildDinoMeshes(skin);
    std::set<const Engine::Mesh*> drawn(meshes.begin(), meshes.end());
    const Engine::Mesh* prepared = nullptr;
    for (const Engine::Mesh* m : drawn)
      if (m->positions == own->body->positions) prepared = m;
    ASSERT_NE(prepared, nullptr) << "the skin's body is among the parts drawn";
    EXPECT_EQ(prepared->colors, own->body->colors) << "in the skin's colours";
    scene->Destroy(first);
    scene->Destroy(second);
  }
}

TEST_F(DinoModelTest, NoTwoSkinsShareAPaletteOrASetOfFeatures) {
  std::set<std::tuple<float, float, float>> bodies;
  std::set<std::tuple<bool, bool, bool, bool, bool, bool, bool>> features;
  for (const DinoSkin& skin : DinoSkins()) {
    bodies.insert({skin.body.r, skin.body.g, skin.body.b});
    features.insert({skin.spots, skin.stripes, skin.crest, skin.hat, skin.horns, skin.frill, skin.plates});
  }
  EXPECT_EQ(bodies.size(), DinoSkins().size());
  EXPECT_EQ(features.size(), DinoSkins().size());
}

// The skin chosen by its saved id: "default" is the first model; any other id names its template as it is.
struct SkinCase {
  const char* what;
  const char* savedId;
  const char* shown;  // the model's name
  bool known;         // the id names a template (else the default stands in, with one line said)
};

class SkinChoice : public DinoModelTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinChoice, TheSavedIdNamesTheTemplate) {
  const SkinCase& c = GetParam();
  GameState::Default().Get<DinoSkeenSavable>()->SetValue(std::string(c.savedId));
  ComposeTable(MakeLevel());
  testing::internal::CaptureStderr();
  Frames(1);
  const std::string errors = testing::internal::GetCapturedStderr();
  const Engine::GameObject* shown = Spawner()->dino.Get();
  ASSERT_NE(shown, nullptr) << c.what << ": the table never stands without its dinosaur";
  EXPECT_EQ(shown->name, c.shown) << c.what;
  EXPECT_NE(CurrentDino(), nullptr) << c.what;
  if (c.known) {
    EXPECT_EQ(errors, "") << c.what;
  } else {
    EXPECT_EQ(errors, "dino: no dinosaur template at \"" + DinoSpawner::TemplatePath(c.savedId) +
                          "\"; showing \"Dino/Dino-01\"\n")
        << c.what;
  }
}

// Made ahead for the saved id, the table shows the same model, and an unknown id is still said once.
TEST_P(SkinChoice, PreparingTheSavedModelAheadShowsTheSameModel) {
  const SkinCase& c = GetParam();
  GameState::Default().Get<DinoSkeenSavable>()->SetValue(std::string(c.savedId));
  testing::internal::CaptureStderr();
  DinoSpawner::PrepareSavedModel();
  const std::string ahead = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ahead, "") << c.what;
  ComposeTable(MakeLevel());
  testing::internal::CaptureStderr();
  Frames(1);
  const std::string errors = testing::internal::GetCapturedStderr();
  const Engine::GameObject* shown = Spawner()->dino.Get();
  ASSERT_NE(shown, nullptr) << c.what;
  EXPECT_EQ(shown->name, c.shown) << c.what;
  EXPECT_EQ(errors.empty(), c.known) << c.what << ": " << errors;
}

INSTANTIATE_TEST_SUITE_P(Dino, SkinChoice,
                         ::testing::Values(SkinCase{"the default id", "default", "Dino-01", true},
                                           SkinCase{"a skin id", "Dino-07", "Dino-07", true},
                                           SkinCase{"a reward skin", "Dino-11", "Dino-11", true},
                                           SkinCase{"another case", "dino-07", "Dino-01", false},
                                           SkinCase{"trailing space", "Dino-07 ", "Dino-01", false},
                                           SkinCase{"Default capitalised", "Default", "Dino-01", false},
                                           SkinCase{"a skin of another version", "Dino-99", "Dino-01", false}),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(DinoModelTest, AShopChangeReplacesTheDinosaurEvenWithTheSameSkinAndTheNewOneEats) {
  ComposeTable(MakeLevel());
  Frames(2);
  RequestPlay();
  Seconds(1.2f);
  Dino* before = CurrentDino();
  ASSERT_EQ(before->state, DinoState::Idle);
  const int beforeId = before->gameObject().GetInstanceID();

  ShopDinoChanged("Dino-01").Invoke();
  Frames(1);
  Dino* after = CurrentDino();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->gameObject().GetInstanceID(), beforeId) << "made anew";
  EXPECT_EQ(scene->FindObjectsOfType<Dino>().size(), 1u) << "the old one is gone";
  EXPECT_EQ(after->state, DinoState::Start) << "presses wait for its first timed animation";
  EXPECT_EQ(Shown(), A::IdleA);

  ShopDinoChanged("Dino-04").Invoke();
  Frames(1);
  ASSERT_EQ(Spawner()->dino->name, "Dino-04");
  log->Clear();
  // An item pushed off the far edge falls into the new model's mouth.
  table.spawner->SpawnNewItem(static_cast<int>(ItemType::Cookie),
                              Engine::Vector3(0.0f, 0.5f, TableLayout::TableFarZ + 0.4f), false);
  ASSERT_TRUE(RunUntil([&] { return log->Count("Eat") == 1; }, 2.0f)) << "eaten by the new skin";
}

// The model's state machine: each value written into "animation" plays the clip of that name.
TEST_F(DinoModelTest, EachAnimationValuePlaysItsClipAndTheEatClipOpensAndShutsTheJaw) {
  ComposeTable(MakeLevel());
  Frames(2);
  Dino* dino = CurrentDino();
  for (A value : {A::IdleA, A::Hello, A::Yes, A::Eat, A::Jump, A::Sick, A::Dino_Happy, A::Stun}) {
    dino->PlayAnimation(value, Dino::Hold, 0.0f);
    Frames(2);
    EXPECT_EQ(dino->animator->CurrentState(), ToString(value));
  }

  dino->PlayAnimation(A::IdleA, Dino::Hold, 0.0f);
  Frames(2);
  const DinoRig* rig = dino->gameObject().GetComponent<DinoRig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_NEAR(rig->JawOpening(), 0.0f, 0.5f) << "closed at rest";
  const float restY = rig->Get(DinoRig::Joint::Jaw)->TransformPoint(Engine::Vector3(0, 0, -0.9f)).y;
  RequestPlay();
  Seconds(1.2f);
  LeftTable().Invoke();
  Seconds(0.25f);
  EXPECT_GT(rig->JawOpening(), 30.0f) << "wide open halfway through";
  EXPECT_LT(rig->Get(DinoRig::Joint::Jaw)->TransformPoint(Engine::Vector3(0, 0, -0.9f)).y, restY - 0.3f)
      << "its front drops";
  Seconds(0.3f);
  EXPECT_NEAR(rig->JawOpening(), 0.0f, 2.0f) << "shut again at the end";
}

}  // namespace

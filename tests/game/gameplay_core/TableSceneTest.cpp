#include <gtest/gtest.h>

#include "GameplayFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"
#include "game/gameplay/items/ItemTemplateData.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/scene/ItemTemplates.hpp"

namespace {
using Engine::Vector3;

TEST(ItemTemplates, NineKindsGrowUpTheLadderAndCarryTheirKindAndHeight) {
  Engine::Scene scene;
  const auto templates = MakeItemTemplates();
  ASSERT_EQ(templates.size(), static_cast<size_t>(ItemTypeCount));
  ItemShape previous{0, 0, 0, {}};
  for (ItemType kind : AllItemTypes) {
    const auto& itemTemplate = *templates[static_cast<size_t>(kind)];
    const ItemShape shape = ItemShapeOf(kind);
    EXPECT_EQ(ItemTemplateData::Kind(itemTemplate), kind);
    EXPECT_FLOAT_EQ(ItemTemplateData::Height(itemTemplate), shape.height);
    EXPECT_GT(shape.radius, previous.radius) << ToString(kind);
    EXPECT_GT(shape.height, previous.height) << ToString(kind);
    EXPECT_GT(shape.mass, previous.mass) << ToString(kind);
    EXPECT_GT(shape.radius, shape.height) << ToString(kind) << " is a flat disc";
    previous = shape;

    Engine::GameObject& built = scene.Instantiate(itemTemplate);
    const Item* item = built.GetComponent<Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, kind);
    ASSERT_NE(item->rb, nullptr);
    EXPECT_FLOAT_EQ(item->rb->mass, shape.mass);
    ASSERT_NE(item->collider, nullptr);
    const Engine::Bounds bounds = item->collider->WorldBounds();
    EXPECT_NEAR(bounds.extents.x, shape.radius, 1e-4f);
    EXPECT_NEAR(bounds.Min().y, 0.0f, 1e-5f) << "the origin is the centre of the base";
    EXPECT_NEAR(bounds.Size().y, shape.height, 1e-5f);
  }
  // Two of the largest kind fit side by side on neighbouring layout positions.
  EXPECT_LT(2.0f * ItemShapeOf(ItemType::Pie).radius, 1.45f);
}

class TableSceneTest : public GameplayTesting::GameplayTest {};

TEST_F(TableSceneTest, PlayFieldHoldsTheNamedVolumesWhereTheGameExpectsThem) {
  Compose(GameplayTesting::MakeLevel());
  Frames(1);  // the dinosaur, who brings the mouth trigger, is put in on the first frame
  auto box = [&](const char* name) {
    Engine::GameObject* object = scene->Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<Engine::BoxCollider>() : nullptr;
  };
  const auto* floor = box("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->gameObject().CompareTag("Floor"));
  EXPECT_FALSE(floor->IsTrigger());
  EXPECT_TRUE(floor->WorldBounds().Contains(Vector3(0.0f, -0.01f, 0.0f))) << "under the next item";
  EXPECT_GE(floor->WorldBounds().Max().z, 2.0f) << "reaches past the landing limit";

  const auto* table = box("Table");
  ASSERT_NE(table, nullptr);
  EXPECT_NEAR(table->WorldBounds().Max().z, TableLayout::TableFarZ, 1e-4f);
  EXPECT_GT(table->WorldBounds().Max().z, 8.2f + ItemShapeOf(ItemType::Pie).radius) << "holds the far row";
  EXPECT_LT(table->WorldBounds().Max().x, 2.5f) << "items can fall off the sides";

  const auto* ground = box("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_LT(ground->WorldBounds().Max().y, table->WorldBounds().Min().y);

  const auto* leftTable = box("OnLeftTableTrigger");
  const auto* mouth = box("Trigger");
  ASSERT_NE(leftTable, nullptr);
  ASSERT_NE(mouth, nullptr);
  EXPECT_TRUE(leftTable->IsTrigger());
  EXPECT_TRUE(mouth->IsTrigger());
  EXPECT_TRUE(mouth->WorldBounds().Contains(ItemsSpawner::WinTarget));
  EXPECT_GE(leftTable->WorldBounds().Min().z, TableLayout::TableFarZ - 1e-4f);
  EXPECT_LT(leftTable->WorldBounds().Min().z, mouth->WorldBounds().Min().z) << "an item leaves before it is eaten";

  // The camera at the front sees the waiting item and the whole table.
  const Engine::Camera* camera = Engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  for (const Vector3& p : {ItemsSpawner::NextItemPosition, Vector3(-1.45f, 0.0f, 8.2f), Vector3(1.45f, 0.0f, 8.2f)}) {
    const Vector3 v = camera->WorldToViewportPoint(p);
    EXPECT_GT(v.z, 0.0f);
    EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << p.x << " " << p.z;
  }
}

TEST_F(TableSceneTest, WithoutOptionsTheSceneSpawnsTheFirstShippedLevel) {
  scene = std::make_unique<Engine::Scene>();
  AddTableSceneSystems(*scene);
  ComposeTableScene(*scene);
  parts = FindTableSceneParts(*scene);
  ASSERT_NE(parts.levels, nullptr);
  ASSERT_FALSE(parts.levels->customLevels.empty());
  ASSERT_NE(parts.feedback->feedbackPlacementData, nullptr);
  Frames(1);
  const auto spawned = Orvel::Event<LevelSpawned>::Last();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->CustomLevel, parts.levels->customLevels.front().get());
  Seconds(3.0f);
  EXPECT_EQ(log->Count("AllStartItemsSpawned"), 1);
  EXPECT_NE(WaitingItem(), nullptr);
}

}  // namespace

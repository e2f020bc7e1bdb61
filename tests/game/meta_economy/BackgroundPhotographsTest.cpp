// The photographs the game takes by itself after it starts (the foods' goal icons, the collection's
// previews), through a device that draws nothing but keeps how many pictures each frame asked of it:
// each one makes a frame wait for the device to read it back.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EconomyGameFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/meta/collection/CollectionPreviewGenerator.hpp"
#include "game/presentation/icons/ModelIcons.hpp"
#include "game/scene/dino/ItemIcons.hpp"

namespace {

using namespace MetaTesting;

// Every picture asked of it comes back opaque white; `perFrame` gets, at the end of each frame, the
// number of pictures that frame asked for.
class PictureCountingDevice : public Engine::RenderBackend {
 public:
  explicit PictureCountingDevice(std::vector<int>& perFrame) : perFrame_(perFrame) {}
  std::string Name() const override { return "picture counting"; }
  void Submit(const Engine::DrawList&) override {
    perFrame_.push_back(pictures_);
    pictures_ = 0;
  }
  bool SubmitTo(const Engine::DrawList&, Engine::RenderTexture& target) override {
    ++pictures_;
    std::fill(target.Pixels().begin(), target.Pixels().end(), std::uint8_t{255});
    return true;
  }
  Engine::RenderStats LastStats() const override { return {}; }

 private:
  std::vector<int>& perFrame_;
  int pictures_ = 0;
};

class BackgroundPhotographs : public EconomyGameTest {
 protected:
  void SetUp() override {
    EconomyGameTest::SetUp();
    addSystems = [this](Engine::Scene& s) {
      s.AddSystem<Engine::RenderSystem>(std::make_unique<PictureCountingDevice>(perFrame));
    };
    ComposeGame();
    icons = scene->FindObjectOfType<ModelIconPhotographer>(true);
  }
  int IconsTaken() const {
    int n = 0;
    for (const auto& s : icons->subjects) n += s.slot && s.slot->picture;
    return n;
  }
  int PreviewsTaken() const {
    int n = 0;
    for (Collectible* c : Collection::Instance()->Collectibles()) n += c->runtimePreview != nullptr;
    return n;
  }

  std::vector<int> perFrame;
  ModelIconPhotographer* icons = nullptr;
};

// The first frame, the one the player waits for, takes none; every later frame at most one, icons
// and previews together; the goal icons, needed as soon as a level starts, come before the previews;
// in the end every icon and every preview has its photograph.
TEST_F(BackgroundPhotographs, FramesAfterTheFirstTakeOneAtMostIconsFirstUntilAllAreTaken) {
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(economy.previews, nullptr);
  const int allIcons = static_cast<int>(icons->subjects.size());
  const int allPreviews = static_cast<int>(Collection::Instance()->Collectibles().size());
  ASSERT_GT(allIcons, 1);
  ASSERT_GT(allPreviews, 1);
  Frames(1);
  ASSERT_EQ(perFrame, std::vector<int>{0});
  EXPECT_EQ(IconsTaken() + PreviewsTaken(), 0);
  int firstPreviewFrame = -1, lastIconFrame = -1;
  for (int frame = 2; frame < 200 && !(icons->IsDone() && economy.previews->IsDone()); ++frame) {
    const int iconsBefore = IconsTaken(), previewsBefore = PreviewsTaken();
    Frames(1);
    ASSERT_LE(perFrame.back(), 1) << "frame " << frame;
    EXPECT_EQ(IconsTaken() - iconsBefore + PreviewsTaken() - previewsBefore, perFrame.back()) << "frame " << frame;
    if (IconsTaken() > iconsBefore) lastIconFrame = frame;
    if (PreviewsTaken() > previewsBefore && firstPreviewFrame < 0) firstPreviewFrame = frame;
  }
  EXPECT_TRUE(icons->IsDone());
  EXPECT_TRUE(economy.previews->IsDone());
  EXPECT_EQ(IconsTaken(), allIcons);
  EXPECT_EQ(PreviewsTaken(), allPreviews);
  EXPECT_LT(lastIconFrame, firstPreviewFrame);
  EXPECT_FALSE(icons->gameObject().ActiveSelf());
  EXPECT_FALSE(economy.previews->gameObject().ActiveSelf());
  const int after = static_cast<int>(perFrame.size());
  Frames(3);
  EXPECT_EQ(std::count(perFrame.begin() + after, perFrame.end(), 0), 3) << "nothing taken once done";
}

// An icon on screen before its food is photographed shows its drawn picture, never an empty one, and
// its food is photographed before the foods no icon shows yet.
TEST_F(BackgroundPhotographs, AnIconOnScreenKeepsItsDrawnPictureAndIsPhotographedFirst) {
  ASSERT_NE(icons, nullptr);
  std::vector<ModelPictureSlot> slots;
  for (const auto& s : icons->subjects) slots.push_back(s.slot);
  const auto templates = MakeItemIconTemplates(slots);
  ASSERT_EQ(templates.size(), slots.size());
  // The last food of the list: the one an order of the list alone would photograph last.
  Engine::GameObject& shown = scene->Instantiate(*templates.back());
  auto* picture = shown.GetComponent<ModelPictureImage>();
  ASSERT_NE(picture, nullptr);
  ASSERT_FALSE(picture->drawn.empty());
  Frames(1);
  EXPECT_FALSE(picture->ShowsPhotograph());
  EXPECT_EQ(picture->image->texture, nullptr);
  for (const auto& part : picture->drawn) EXPECT_TRUE(part->ActiveSelf()) << part->name;
  // Other icons may be on screen too (the level's goal): those come first as well, one a frame.
  for (int frame = 2; frame < 20 && !slots.back()->picture; ++frame) Frames(1);
  ASSERT_NE(slots.back()->picture, nullptr);
  int others = 0;
  for (const auto& slot : slots) {
    EXPECT_TRUE(slot->wanted || !slot->picture) << "a food no icon shows was photographed before";
    others += !slot->wanted;
  }
  EXPECT_GT(others, 0) << "no food was left for later";
  Frames(1);  // the icon takes the photograph on its next update
  EXPECT_TRUE(picture->ShowsPhotograph());
  for (const auto& part : picture->drawn) EXPECT_FALSE(part->ActiveSelf()) << part->name;
}

}  // namespace

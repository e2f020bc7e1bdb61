#include "GameShotFixture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/meta/policy/PolicyPanel.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace ShotTesting {

using Engine::Vector2;
using Engine::Vector3;

void GameShotTest::SetUp() {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  Engine::Random::Seed(20261223);
  Engine::Input::Reset();
  Engine::Time::SetTimeScale(1.0f);
  Localization::DeviceLanguage::SetOverride("English");
  LocalizationManager::ResetForTests();
}

void GameShotTest::TearDown() {
  game.reset();
  Engine::FontMetrics::SetCurrent(nullptr);
  Engine::Screen::Reset();
  Engine::Input::Reset();
  Engine::Time::SetTimeScale(1.0f);
  Localization::DeviceLanguage::SetOverride("");
  LocalizationManager::ResetForTests();
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
}

void GameShotTest::Start(std::optional<int> levelIndex) {
  if (levelIndex) GameState::Default().Get<LevelIndexSavable>()->SetValue(*levelIndex);
  std::string why;
  game = App::OffscreenGame::Create(why);
  if (!game) GTEST_SKIP() << "no offscreen OpenGL ES here: " << why;
  game->SetDrawEveryFrame(false);  // pictures are drawn when looked at
}

void GameShotTest::Frames(int count) { game->Frames(count); }

void GameShotTest::Seconds(float seconds) {
  Frames(static_cast<int>(std::ceil(seconds / App::OffscreenGame::FrameSeconds)));
}

void GameShotTest::Tap(Vector2 point) {
  std::string why;
  ASSERT_TRUE(game->Run({App::ScriptStep::Kind::Tap, point, 2, ""}, why)) << why;
}

namespace {
Vector2 CentreOf(Engine::Button& button) {
  auto* rect = button.gameObject().GetComponent<Engine::RectTransform>();
  const Engine::Rect r = rect->GetScreenRect();
  return {r.Center().x, static_cast<float>(Engine::Screen::Height()) - r.Center().y};
}
}  // namespace

void GameShotTest::AcceptPolicy() {
  Frames(30);
  auto* policy = game->Scene().FindObjectOfType<PolicyPanel>(true);
  ASSERT_NE(policy, nullptr);
  ASSERT_TRUE(policy->acceptButton);
  Tap(CentreOf(*policy->acceptButton.Get()));
  Seconds(1.0f);
}

void GameShotTest::PressPlay() {
  auto* home = game->Scene().FindObjectOfType<HomePanel>(true);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->playButton);
  Tap(CentreOf(*home->playButton.Get()));
  Seconds(0.5f);
}

Item* GameShotTest::WaitForWaitingItem(float maxSeconds) {
  const Game* controller = Game::Instance();
  for (float waited = 0.0f; waited <= maxSeconds; waited += App::OffscreenGame::FrameSeconds) {
    if (controller)
      for (const auto& ref : controller->items) {
        Engine::GameObject* object = ref.Get();
        Item* item = object && object->IsAlive() ? object->GetComponent<Item>() : nullptr;
        if (item && item->isShotItem && !item->isStopDrag && item->isOnFloor) return item;
      }
    Frames(1);
  }
  return nullptr;
}

bool GameShotTest::Launch(float x) {
  Item* item = WaitForWaitingItem();
  if (!item) return false;
  const Vector2 press = PicturePointOf(item->collider->WorldBounds().center);
  // The drag reads the finger at the drag depth in front of the camera: the point there moved
  // sideways by x is where the finger must go.
  const Engine::Camera* camera = Engine::Camera::Main(game->Scene());
  const Vector3 ahead = camera->transform().Position() + camera->transform().Forward() * ItemDrag::DragDepth;
  const Vector2 to = PicturePointOf(Vector3(x, ahead.y, ahead.z));
  std::string why;
  using Kind = App::ScriptStep::Kind;
  const bool ok = game->Run({{Kind::Down, press, 1, ""},
                             {Kind::Move, {to.x, press.y}, 12, ""},
                             {Kind::Frames, {}, 6, ""},
                             {Kind::Up, {to.x, press.y}, 1, ""}},
                            why);
  return ok;
}

Vector2 GameShotTest::PicturePointOf(const Vector3& world) const {
  const Engine::Camera* camera = Engine::Camera::Main(game->Scene());
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, static_cast<float>(Engine::Screen::Height()) - s.y};
}

PictureRect GameShotTest::PictureRectOf(const Engine::Rect& r) const {
  const int h = Engine::Screen::Height();
  return {static_cast<int>(r.xMin()), h - static_cast<int>(r.yMax()), static_cast<int>(r.xMax()),
          h - static_cast<int>(r.yMin())};
}

Engine::RenderTexture GameShotTest::Picture() const {
  std::optional<Engine::RenderTexture> picture = game->Picture();
  if (!picture) throw std::runtime_error("no frame drawn yet");
  return *picture;
}

void GameShotTest::Keep(const Engine::RenderTexture& picture, const std::string& fileName) const {
  const char* dir = std::getenv("SNACK_SHOTS_DIR");
  if (!dir || !*dir) return;
  const std::string path = std::string(dir) + "/" + fileName;
  if (!Engine::Gl::WritePng(picture, path)) std::fprintf(stderr, "could not keep %s\n", path.c_str());
}

bool NearInHue(Engine::Rgba8 pixel, Engine::Color expected, float tolerance) {
  const float r = pixel.r / 255.0f, g = pixel.g / 255.0f, b = pixel.b / 255.0f;
  const float sum = r + g + b, want = expected.r + expected.g + expected.b;
  if (sum < 0.05f || want < 0.05f) return sum < 0.15f && want < 0.15f;
  if (sum < want * 0.45f || sum > want * 1.8f) return false;
  return std::abs(r / sum - expected.r / want) < tolerance && std::abs(g / sum - expected.g / want) < tolerance &&
         std::abs(b / sum - expected.b / want) < tolerance;
}

Engine::Color MeanColour(const Engine::RenderTexture& picture, const PictureRect& rect) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = rect.y0; y < rect.y1; ++y)
    for (int x = rect.x0; x < rect.x1; ++x) {
      const Engine::Rgba8 p = picture.Pixel(x, y);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  if (n == 0) return Engine::Color::Clear();
  return {static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0), static_cast<float>(b / n / 255.0),
          1.0f};
}

std::string Describe(Engine::Rgba8 p) {
  char text[32];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", p.r, p.g, p.b);
  return text;
}

}  // namespace ShotTesting

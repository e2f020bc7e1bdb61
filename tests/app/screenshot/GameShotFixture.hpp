#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/snackasaurus/screenshot/OffscreenGame.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Screen.hpp"

class Item;

namespace ShotTesting {

// A rectangle of the picture in its own pixels: origin top-left, y down.
struct PictureRect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// The whole game drawn offscreen from fresh saves (in memory), a fixed seed and English texts,
// stepped at 1/60 s. Pointer helpers take points of the 540 × 960 picture, top-left origin, as a
// screenshot script does. With SNACK_SHOTS_DIR set, Keep writes pictures there for people to look at.
class GameShotTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the game; with a level index, the saves say that level is next.
  void Start(std::optional<int> levelIndex = std::nullopt);
  void Frames(int count);
  void Seconds(float seconds);
  void Tap(Engine::Vector2 point);
  void AcceptPolicy();
  void PressPlay();
  // Presses the waiting item, slides the finger to put it at x (-1.5 … 1.5), lets go. False when no
  // item was waiting.
  bool Launch(float x);
  // Waits for the next item to land in front (up to a few seconds); the item or null.
  Item* WaitForWaitingItem(float maxSeconds = 4.0f);

  // Where a world point shows in the picture.
  Engine::Vector2 PicturePointOf(const Engine::Vector3& world) const;
  PictureRect PictureRectOf(const Engine::Rect& screenRect) const;

  Engine::RenderTexture Picture() const;
  void Keep(const Engine::RenderTexture& picture, const std::string& fileName) const;

  std::unique_ptr<App::OffscreenGame> game;
};

// How many pixels of the rectangle satisfy `test`.
template <class F>
int CountPixels(const Engine::RenderTexture& picture, const PictureRect& r, F test) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if (test(picture.Pixel(x, y))) ++n;
  return n;
}

// Colours as seen under the scene's light: the same hue at another brightness counts as near.
// Compares the share of each channel, and rejects a brightness far off either way.
bool NearInHue(Engine::Rgba8 pixel, Engine::Color expected, float tolerance = 0.06f);
Engine::Color MeanColour(const Engine::RenderTexture& picture, const PictureRect& r);
std::string Describe(Engine::Rgba8 pixel);

}  // namespace ShotTesting

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "engine/gl/PngFile.hpp"

namespace Engine::Gl {
namespace {

TEST(PngFileTest, WritesThePictureTopRowFirstAndFailsOnABadPath) {
  RenderTexture picture(3, 2);
  for (size_t i = 0; i < picture.Pixels().size(); ++i) picture.Pixels()[i] = static_cast<std::uint8_t>(i * 10);
  const auto path = std::filesystem::temp_directory_path() / ("snack-png-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(WritePng(picture, path.string()));
  int w = 0, h = 0, channels = 0;
  unsigned char* read = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(read, read + 24), picture.Pixels());
  stbi_image_free(read);
  std::filesystem::remove(path);
  EXPECT_FALSE(WritePng(picture, "/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace Engine::Gl

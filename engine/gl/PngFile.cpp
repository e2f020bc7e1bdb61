#include "engine/gl/PngFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace Engine::Gl {

bool WritePng(const RenderTexture& picture, const std::string& path) {
  return stbi_write_png(path.c_str(), picture.Width(), picture.Height(), 4, picture.Pixels().data(),
                        picture.Width() * 4) != 0;
}

}  // namespace Engine::Gl

#pragma once
#include <string>

#include "engine/render/RenderTexture.hpp"

namespace Engine::Gl {

// Writes the picture as an RGBA PNG; false when the file cannot be written.
bool WritePng(const RenderTexture& picture, const std::string& path);

}  // namespace Engine::Gl

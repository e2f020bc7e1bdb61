// Bakes the page's font atlas at build time (app/web/CMakeLists.txt runs it under Node): the same
// FontAtlas::Load the game runs, so the file holds exactly the atlas the page would draw.
//
//   node snackasaurus_bake_font.js FONT.ttf OUT.atlas
#include <string>

#include "engine/gl/FontAtlas.hpp"
#include "engine/log/Log.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    Engine::Log::Error("bake-font", "usage: snackasaurus_bake_font FONT.ttf OUT.atlas");
    return 2;
  }
  std::string why;
  const auto atlas = Engine::Gl::FontAtlas::Load(argv[1], why);
  if (!atlas || !atlas->SaveBaked(argv[2], why)) {
    Engine::Log::Error("bake-font", "{}", why);
    return 1;
  }
  return 0;
}

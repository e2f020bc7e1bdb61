#include "game/gameplay/spawner/SpawnLayouts.hpp"

#include <utility>

namespace {
using Engine::Vector3;
using XZ = std::pair<float, float>;

std::vector<Vector3> AtHeightOne(std::initializer_list<XZ> points) {
  std::vector<Vector3> out;
  out.reserve(points.size());
  for (auto [x, z] : points) out.emplace_back(x, 1.0f, z);
  return out;
}
}  // namespace

std::vector<Vector3> SpawnLayoutPositions(SpawnTemplate layout) {
  switch (layout) {
    case SpawnTemplate::twoInRow_6max: return AtHeightOne({{-1, 8}, {1, 8}, {-1, 6}, {1, 6}, {-1, 4}, {1, 4}});
    case SpawnTemplate::threeInRow_9max:
      return AtHeightOne(
          {{-1.45f, 8}, {0, 8}, {1.45f, 8}, {-1.45f, 6}, {0, 6}, {1.45f, 6}, {-1.45f, 4}, {0, 4}, {1.45f, 4}});
    case SpawnTemplate::threeInRow_12max:
      return AtHeightOne({{-1.45f, 8.2f},
                          {0, 8.2f},
                          {1.45f, 8.2f},
                          {-1.45f, 6.4f},
                          {0, 6.4f},
                          {1.45f, 6.4f},
                          {-1.45f, 4.65f},
                          {0, 4.65f},
                          {1.45f, 4.65f},
                          {-1.45f, 3},
                          {0, 3},
                          {1.45f, 3}});
    case SpawnTemplate::x_5max: return AtHeightOne({{-1.45f, 8}, {1.45f, 8}, {0, 6}, {-1.45f, 4}, {1.45f, 4}});
    case SpawnTemplate::square_8max:
      return AtHeightOne({{-1.45f, 8}, {0, 8}, {1.45f, 8}, {-1.45f, 6}, {1.45f, 6}, {-1.45f, 4}, {0, 4}, {1.45f, 4}});
    case SpawnTemplate::rhomb_4max: return AtHeightOne({{0, 8}, {-1.45f, 6}, {1.45f, 6}, {0, 4}});
    case SpawnTemplate::plus_5max: return AtHeightOne({{0, 8}, {-1.45f, 6}, {0, 6}, {1.45f, 6}, {0, 4}});
    case SpawnTemplate::oneRow_3max: return AtHeightOne({{-1.45f, 6}, {0, 6}, {1.45f, 6}});
    case SpawnTemplate::twoRows_6max:
      return AtHeightOne({{-1.45f, 8}, {0, 8}, {1.45f, 8}, {-1.45f, 4}, {0, 4}, {1.45f, 4}});
    case SpawnTemplate::oneColunn_3max: return AtHeightOne({{0, 8}, {0, 6}, {0, 4}});
    case SpawnTemplate::twoColumns_6max:
      return AtHeightOne({{-1.45f, 8}, {1.45f, 8}, {-1.45f, 6}, {1.45f, 6}, {-1.45f, 4}, {1.45f, 4}});
  }
  return {};
}

std::map<SpawnTemplate, std::vector<Vector3>> AllSpawnLayouts() {
  std::map<SpawnTemplate, std::vector<Vector3>> out;
  for (SpawnTemplate layout : AllSpawnTemplates) out[layout] = SpawnLayoutPositions(layout);
  return out;
}

#include "engine/physics/internal/SharedPoints.hpp"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine::Internal {

static_assert(sizeof(Vector3) == 3 * sizeof(float));

SharedPoints ShareCopy(const std::vector<Vector3>& points) {
  static std::mutex mutex;
  static std::unordered_map<std::string, SharedPoints> known;
  // Scale animations and edits make new sets without end: start over then (copies handed out stay
  // valid; they are only no longer shared with later callers).
  constexpr size_t MaxKnown = 512;
  std::string key(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Vector3));
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = known.find(key); it != known.end()) return it->second;
  if (known.size() >= MaxKnown) known.clear();
  auto copy = std::make_shared<const std::vector<Vector3>>(points);
  known.emplace(std::move(key), copy);
  return copy;
}

bool SameBytes(const std::vector<Vector3>& now, const SharedPoints& copy) {
  const size_t n = copy ? copy->size() : 0;
  if (now.size() != n) return false;
  return n == 0 || std::memcmp(now.data(), copy->data(), n * sizeof(Vector3)) == 0;
}

}  // namespace Engine::Internal

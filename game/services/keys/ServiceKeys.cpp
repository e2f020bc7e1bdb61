#include "game/services/keys/ServiceKeys.hpp"

#include "engine/platform/Platform.hpp"

namespace KeyManagement::Internal {

bool IsMobilePlatform(std::string_view platform) { return platform == "Android" || platform == "iOS"; }

std::string MobileKeyPair::Key() const { return KeyFor(Engine::Platform::Name()); }

std::string MobileKeyPair::KeyFor(std::string_view platform) const {
  if (!IsMobilePlatform(platform)) return {};
  return platform == "Android" ? androidKey : iOSKey;
}

}  // namespace KeyManagement::Internal

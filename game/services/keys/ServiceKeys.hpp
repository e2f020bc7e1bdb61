#pragma once
#include <string>
#include <string_view>

// The two kinds of value the key asset holds. An empty value means the service is not configured.
namespace KeyManagement::Internal {

// A value that differs between the two phone platforms.
struct MobileKeyPair {
  std::string androidKey;
  std::string iOSKey;

  // The value for the running platform.
  std::string Key() const;
  // The value for a platform named as Engine::Platform::Name names it: androidKey on "Android",
  // iOSKey on any other phone platform ("iOS"), and the empty text off the phones.
  std::string KeyFor(std::string_view platform) const;
};

// A value shared by every platform.
struct UniversalKey {
  std::string key;

  const std::string& Key() const { return key; }
};

// Platforms that count as phones for MobileKeyPair.
bool IsMobilePlatform(std::string_view platform);

}  // namespace KeyManagement::Internal

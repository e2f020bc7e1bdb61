#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/services/AttributionSdk.hpp"

namespace Engine {
class Store;
}

namespace Engine::Attribution {

// Our own attribution service. There is no install network to ask, so every install is organic:
// on the first start it makes an install id, keeps it in the store and reports conversion data
// {"status":"Organic","isFirstLaunch":true,"installId":...}; later starts report the same id with
// isFirstLaunch false. A deep link is reported as {"link":...} plus its query parameters,
// decoded; a text that is not a link is reported as a failure. Texts from outside only ever end
// up as JSON string values, escaped.
class LocalAttributionSdk : public AttributionSdk {
 public:
  static constexpr const char* InstallIdKey = "AttributionInstallId";

  // `store` keeps the install id (the default store when null); `makeId` makes a new one.
  explicit LocalAttributionSdk(Store* store = nullptr, std::function<std::string()> makeId = nullptr);

  void Init(const std::string& developerKey, const std::string& appId, ConversionListener* listener) override;
  void Start() override;
  bool IsStarted() const override { return started_; }
  void OpenDeepLink(const std::string& link) override;
  void Update(float realSeconds) override;

  const std::string& InstallId() const { return installId_; }

  // The query parameters of a link ("a://b/c?x=1&y=%20z#f" → x=1, y=" z"), decoded; nothing when
  // the text is not a link (no scheme, spaces or control characters).
  static std::optional<std::vector<std::pair<std::string, std::string>>> LinkParameters(std::string_view link);

 private:
  Store& TheStore() const;

  Store* store_;
  std::function<std::string()> makeId_;
  ConversionListener* listener_ = nullptr;
  bool initialized_ = false;
  bool started_ = false;
  std::string installId_;
  std::vector<std::string> linksBeforeStart_;
  std::deque<std::function<void()>> due_;
};

}  // namespace Engine::Attribution

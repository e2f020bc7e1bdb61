#include "engine/platform/services/LocalAttributionSdk.hpp"

#include <nlohmann/json.hpp>

#include <cctype>
#include <random>

#include "engine/store/Store.hpp"

namespace Engine::Attribution {

namespace {

std::string RandomId() {
  std::random_device device;
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += hex[device() & 15u];
  }
  return id;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

LocalAttributionSdk::LocalAttributionSdk(Store* store, std::function<std::string()> makeId)
    : store_(store), makeId_(makeId ? std::move(makeId) : RandomId) {}

Store& LocalAttributionSdk::TheStore() const { return store_ ? *store_ : Store::Default(); }

void LocalAttributionSdk::Init(const std::string& developerKey, const std::string&, ConversionListener* listener) {
  if (developerKey.empty()) return;
  listener_ = listener;
  initialized_ = true;
}

void LocalAttributionSdk::Start() {
  if (!initialized_ || started_) return;
  started_ = true;
  Store& store = TheStore();
  bool firstLaunch = false;
  installId_ = store.GetString(InstallIdKey);
  if (installId_.empty()) {
    installId_ = makeId_();
    store.SetString(InstallIdKey, installId_);
    store.Flush();
    firstLaunch = true;
  }
  const std::string data =
      nlohmann::json{{"status", "Organic"}, {"isFirstLaunch", firstLaunch}, {"installId", installId_}}.dump();
  due_.push_back([this, data] {
    if (listener_) listener_->OnConversionDataSuccess(data);
  });
  for (const std::string& link : linksBeforeStart_) OpenDeepLink(link);
  linksBeforeStart_.clear();
}

void LocalAttributionSdk::OpenDeepLink(const std::string& link) {
  if (!started_) {
    linksBeforeStart_.push_back(link);
    return;
  }
  const auto parameters = LinkParameters(link);
  if (!parameters) {
    const std::string error = nlohmann::json{{"error", "not a link"}, {"link", link}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    due_.push_back([this, error] {
      if (listener_) listener_->OnAppOpenAttributionFailure(error);
    });
    return;
  }
  nlohmann::json data{{"link", link}};
  for (const auto& [name, value] : *parameters)
    if (name != "link") data[name] = value;
  const std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  due_.push_back([this, text] {
    if (listener_) listener_->OnAppOpenAttribution(text);
  });
}

void LocalAttributionSdk::Update(float) {
  // A callback may open another link; it waits for the next frame.
  std::deque<std::function<void()>> now;
  now.swap(due_);
  for (auto& callback : now) callback();
}

std::optional<std::vector<std::pair<std::string, std::string>>> LocalAttributionSdk::LinkParameters(
    std::string_view link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(link[0]))) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(link[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  for (const char c : link)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> parameters;
  const std::size_t question = link.find('?');
  if (question == std::string_view::npos) return parameters;
  std::string_view query = link.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (!pair.empty()) {
      const std::size_t equals = pair.find('=');
      parameters.emplace_back(Decode(pair.substr(0, equals)),
                              equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
    }
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return parameters;
}

}  // namespace Engine::Attribution

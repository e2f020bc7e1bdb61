#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

// JSON from outside the program (data files, stored texts), read so that no text can hurt the
// reader: nesting deeper than `maxDepth` is refused before anything walks it recursively, every
// error of the text comes back as a message (a number no double holds included) instead of an
// exception, and objects of any size are read in time proportional to their size, also into
// ordered_json, whose own insertion looks for an existing key first. A key repeated within one object
// keeps its first place and its last value, as the library's own reader does.
struct JsonReadResult {
  bool ok = false;
  std::string error;         // what is wrong, short: never quotes more than a few dozen characters
  bool positioned = false;   // whether the error is at a known place of the text:
  std::size_t position = 0;  // then the bytes read when it was found
};

inline constexpr int MaxJsonDepth = 64;

namespace Internal {

inline std::string Shortened(std::string text, std::size_t limit = 160) {
  if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

template <class T>
struct IsOrderedMap : std::false_type {};
template <class... Args>
struct IsOrderedMap<nlohmann::ordered_map<Args...>> : std::true_type {};

template <class Json>
class LimitedJsonBuilder : public nlohmann::json_sax<Json> {
 public:
  using Base = nlohmann::json_sax<Json>;
  using typename Base::binary_t;
  using typename Base::number_float_t;
  using typename Base::number_integer_t;
  using typename Base::number_unsigned_t;
  using typename Base::string_t;

  LimitedJsonBuilder(Json& root, int maxDepth, JsonReadResult& result)
      : root(root), maxDepth(maxDepth), result(result) {}

  bool null() override { return Place(Json(nullptr)) != nullptr; }
  bool boolean(bool value) override { return Place(Json(value)) != nullptr; }
  bool number_integer(number_integer_t value) override { return Place(Json(value)) != nullptr; }
  bool number_unsigned(number_unsigned_t value) override { return Place(Json(value)) != nullptr; }
  bool number_float(number_float_t value, const string_t&) override { return Place(Json(value)) != nullptr; }
  bool string(string_t& value) override { return Place(Json(std::move(value))) != nullptr; }
  bool binary(binary_t& value) override { return Place(Json::binary(std::move(value))) != nullptr; }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    Level& level = levels.back();
    auto& members = level.value->template get_ref<typename Json::object_t&>();
    if constexpr (IsOrderedMap<typename Json::object_t>::value) {
      const auto [found, added] = level.index.try_emplace(name, members.size());
      if (added) members.emplace_back(std::move(name), Json());
      slot = &(members.begin() + static_cast<std::ptrdiff_t>(found->second))->second;
    } else {
      slot = &members[std::move(name)];
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    std::string what = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> the part after the id.
    if (const auto id = what.find("] "); id != std::string::npos) what.erase(0, id + 2);
    result.error = Shortened(what);
    result.position = position;
    result.positioned = true;
    return false;
  }

 private:
  struct Level {
    Json* value;
    std::unordered_map<std::string, std::size_t> index;  // ordered objects only: member name -> place
  };

  Json* Place(Json&& value) {
    if (levels.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& container = *levels.back().value;
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    *slot = std::move(value);
    return slot;
  }

  bool Open(Json&& container) {
    if (static_cast<int>(levels.size()) >= maxDepth) {
      result.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
      return false;
    }
    Json* placed = Place(std::move(container));
    levels.push_back(Level{placed, {}});
    return true;
  }

  bool Close() {
    levels.pop_back();
    return true;
  }

  Json& root;
  int maxDepth;
  JsonReadResult& result;
  std::vector<Level> levels;
  Json* slot = nullptr;
};

}  // namespace Internal

// Parses `text` into `out` (json or ordered_json). On failure `out` is null and the result says why.
template <class Json>
JsonReadResult ReadJson(std::string_view text, Json& out, int maxDepth = MaxJsonDepth) {
  JsonReadResult result;
  Json parsed;
  Internal::LimitedJsonBuilder<Json> builder(parsed, maxDepth, result);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // The reader reports through parse_error; anything thrown on the way (memory) is damage too.
    if (result.error.empty()) result.error = Internal::Shortened(e.what());
    ok = false;
  }
  if (!ok) {
    if (result.error.empty()) result.error = "not valid JSON";
    out = Json();
    return result;
  }
  out = std::move(parsed);
  result.ok = true;
  return result;
}

// A short rendering of a value for messages: scalars as written (a long text cut short), containers
// by kind only, so that no message walks or copies a large or deep value.
template <class Json>
std::string JsonExcerpt(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  if (value.is_string()) {
    const auto& text = value.template get_ref<const std::string&>();
    if (text.size() > 40) return Json(text.substr(0, 37)).dump(-1, ' ', false, Json::error_handler_t::replace) + "...";
  }
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine

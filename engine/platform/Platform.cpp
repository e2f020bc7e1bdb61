#include "engine/platform/Platform.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/log/Log.hpp"

extern char** environ;

namespace Engine {

namespace {

std::function<bool(const std::string&)> urlOpener;
std::function<bool(const std::string&)> storeOpener;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Starts the desktop's link handler and reaps it in the background, so no zombie stays behind.
bool OpenWithDesktop(const std::string& url) {
#if defined(__EMSCRIPTEN__)  // no processes in a browser: the browser build installs its own opener
  Log::Warn("platform", "no link opener installed for {}", url);
  return false;
#else
  pid_t pid = 0;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Error("platform", "cannot start xdg-open for {}", url);
    return false;
  }
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
#endif
}

struct LanguageCode {
  const char* code;
  const char* name;
};
constexpr LanguageCode Languages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"}};

}  // namespace

const ApplicationInfo& Platform::Application() { return CurrentApplication(); }
void Platform::SetApplicationInfo(ApplicationInfo info) { SetCurrentApplication(std::move(info)); }

std::string Platform::Name() {
#if defined(__EMSCRIPTEN__)
  return "Web";
#elif defined(__ANDROID__)
  return "Android";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "Linux";
#endif
}

std::string Platform::LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const size_t end = locale.find_first_of("_.@-");
  const std::string language = Lower(locale.substr(0, end));
  if (language.empty() || language == "c" || language == "posix") return "English";
  if (language == "zh") {
    const std::string rest = Lower(end == std::string_view::npos ? "" : locale.substr(end + 1));
    const bool traditional =
        rest.rfind("tw", 0) == 0 || rest.rfind("hk", 0) == 0 || rest.rfind("mo", 0) == 0 || rest.rfind("hant", 0) == 0;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const LanguageCode& l : Languages)
    if (language == l.code) return l.name;
  return "Unknown";
}

std::string Platform::LanguageNamed(std::string_view nameCodeOrLocale) {
  const std::string lower = Lower(nameCodeOrLocale);
  for (const LanguageCode& l : Languages)
    if (lower == Lower(l.name)) return l.name;
  for (const char* chinese : {"ChineseSimplified", "ChineseTraditional"})
    if (lower == Lower(chinese)) return chinese;
  const size_t end = lower.find_first_of("_.@-");
  const std::string code = lower.substr(0, end);
  if (code.empty() || code == "c" || code == "posix") return "";
  const std::string name = LanguageOfLocale(nameCodeOrLocale);
  return name == "Unknown" ? "" : name;
}

std::string Platform::DeviceLanguage() {
  const char* locale = nullptr;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      locale = v;
      break;
    }
  if (!locale) return "English";
  const std::string lower = Lower(locale);
  if (lower == "c" || lower == "posix" || lower.rfind("c.", 0) == 0) return "English";
  // As for messages: GNU's LANGUAGE list, when set, comes before the locale (never under plain C).
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    const std::string_view first = std::string_view(list).substr(0, std::string_view(list).find(':'));
    if (!first.empty()) return LanguageOfLocale(first);
  }
  return LanguageOfLocale(locale);
}

std::string Platform::EscapeURL(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

bool Platform::IsOpenableURL(std::string_view url) {
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  const std::string lower = Lower(url.substr(0, 8));
  if (lower.rfind("https://", 0) == 0) return url.size() > 8;
  if (lower.rfind("mailto:", 0) == 0) return url.size() > 7;
  return false;
}

bool Platform::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown)  // never echo control characters to a terminal
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    Log::Warn("platform", "not opening '{}' (only https and mailto links open here)", shown);
    return false;
  }
  return urlOpener ? urlOpener(url) : OpenWithDesktop(url);
}

void Platform::SetURLOpener(std::function<bool(const std::string&)> opener) { urlOpener = std::move(opener); }

namespace {
bool HasStoreAppLink(std::string_view platformName, std::string_view identifier) {
  return platformName == "Android" && !identifier.empty();
}
}  // namespace

std::string Platform::StorePageURL(std::string_view platformName, std::string_view identifier,
                                   const std::string& webStorePage) {
  if (HasStoreAppLink(platformName, identifier)) return "market://details?id=" + EscapeURL(identifier);
  return webStorePage;
}

// Decided by the platform, never by the link: a web page from the settings that names another scheme
// stays under OpenURL's rule and is refused there.
bool Platform::OpenStorePage(const std::string& webStorePage) {
  if (!HasStoreAppLink(Name(), Identifier())) return OpenURL(webStorePage);
  if (!storeOpener) {
    Log::Warn("platform", "no store opener installed for the store page");
    return false;
  }
  return storeOpener(StorePageURL(Name(), Identifier(), webStorePage));
}

void Platform::SetStoreOpener(std::function<bool(const std::string&)> opener) { storeOpener = std::move(opener); }

}  // namespace Engine
